// COM basics for an in-process module on Linux: HRESULT codes, GUIDs with the {8-4-4-4-12}
// form, IUnknown and IClassFactory with the plain function-table layout (pure virtual
// operations only, no virtual destructor), BSTR and a small owning ComPtr.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using HRESULT = int32_t;
using ULONG = uint32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = int32_t(0x80004001u);
constexpr HRESULT E_NOINTERFACE = int32_t(0x80004002u);
constexpr HRESULT E_POINTER = int32_t(0x80004003u);
constexpr HRESULT E_FAIL = int32_t(0x80004005u);
constexpr HRESULT E_UNEXPECTED = int32_t(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = int32_t(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = int32_t(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = int32_t(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = int32_t(0x80040111u);
constexpr HRESULT SELFREG_E_TYPELIB = int32_t(0x80040200u);
constexpr HRESULT SELFREG_E_CLASS = int32_t(0x80040201u);
// What a host's loader reports when a class cannot be reached (the host SDK's results).
constexpr HRESULT REGDB_E_INVALIDVALUE = int32_t(0x80040153u); // a registry entry is malformed
constexpr HRESULT REGDB_E_CLASSNOTREG = int32_t(0x80040154u);  // no registry entry for the class
constexpr HRESULT CO_E_CLASSSTRING = int32_t(0x800401F3u);     // neither a CLSID nor a ProgID
constexpr HRESULT CO_E_DLLNOTFOUND = int32_t(0x800401F8u);     // the module file is missing
constexpr HRESULT CO_E_ERRORINDLL = int32_t(0x800401F9u);      // the module cannot be loaded
constexpr HRESULT E_PROC_NOT_FOUND = int32_t(0x8007007Fu);     // an entry point is missing

constexpr bool Succeeded(HRESULT hr) {
    return hr >= 0;
}
constexpr bool Failed(HRESULT hr) {
    return hr < 0;
}

struct GUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    constexpr bool operator==(const GUID& o) const {
        if (data1 != o.data1 || data2 != o.data2 || data3 != o.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (data4[i] != o.data4[i])
                return false;
        return true;
    }

    // Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits in either case, braces
    // required, nothing before or after). Anything else gives no value.
    static std::optional<GUID> Parse(std::string_view text);
    static std::optional<GUID> Parse(std::u16string_view text);
    // The braced upper-case form.
    std::string ToString() const;
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(int32_t lock) = 0;
};

// BSTR: UTF-16 text preceded by its length in bytes as a 32-bit value and followed by a NUL;
// the pointer points at the text. Allocated with malloc so that both sides of the module
// boundary free it alike.
using BSTR = char16_t*;
BSTR SysAllocString(const char16_t* text);
BSTR SysAllocStringLen(const char16_t* text, uint32_t length); // text may be null: zero-filled
BSTR SysAllocString(std::u16string_view text);
void SysFreeString(BSTR text);
uint32_t SysStringLen(const char16_t* text); // characters; 0 for null
// Frees *target and replaces it with a copy of `text`. Returns false when out of memory.
bool SysReAllocString(BSTR* target, std::u16string_view text);

// Owns one reference to a COM object.
template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already owns.
    static ComPtr Adopt(T* object) {
        ComPtr p;
        p.m_object = object;
        return p;
    }
    ComPtr(const ComPtr& o) : m_object(o.m_object) {
        if (m_object)
            m_object->AddRef();
    }
    ComPtr(ComPtr&& o) noexcept : m_object(o.m_object) { o.m_object = nullptr; }
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(m_object, o.m_object);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (m_object)
            m_object->Release();
        m_object = nullptr;
    }
    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // For out-parameters: releases what is held and returns the slot to fill.
    T** Put() {
        Reset();
        return &m_object;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

private:
    T* m_object = nullptr;
};

} // namespace platform
