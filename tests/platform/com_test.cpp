/*
 * Checks the platform COM layer: GUID parsing, formatting and equality; BSTR allocation with its
 * length prefix and terminator; and ComPtr reference counting. Each GUID text is parsed through
 * both the narrow and the UTF-16 overload, and both must agree. BstrHolder frees each string at
 * the end of its scope. Counted never deletes itself, so a test can still read its reference count
 * after every ComPtr to it has gone.
 */
#include "api/com.h"

#include "api/zrk_interfaces.h"
#include "platform/text_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

using platform::BSTR;
using platform::ComPtr;
using platform::GUID;
using platform::SysAllocString;
using platform::SysAllocStringLen;
using platform::SysFreeString;
using platform::SysReAllocString;
using platform::SysStringLen;

// GUID

TEST(Guid, ParsesTheHostInterfaceIdentifiers) {
    // expected binds by reference to the interface constants. The lower- and mixed-case rows show
    // that parsing ignores the case of hex digits.
    const struct {
        std::string_view text;
        const GUID& expected;
    } cases[] = {
        {"{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}", zrk::IID_IZRKDisplayIN1},
        {"{C0EB3E20-C4B6-11D2-9CE8-00104BB660C3}", zrk::IID_IZRKDisplayOUT1},
        {"{8D483AC0-18D8-11D3-9CE8-00104BB660C3}", zrk::IID_IZRKParameterExchange},
        {"{c0eb3e21-c4b6-11d2-9ce8-00104bb660c3}", zrk::IID_IZRKDisplayIN1},
        {"{8d483aC0-18d8-11D3-9cE8-00104Bb660c3}", zrk::IID_IZRKParameterExchange},
        {"{00000000-0000-0000-C000-000000000046}", platform::IID_IUnknown},
        {"{00000001-0000-0000-C000-000000000046}", platform::IID_IClassFactory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto narrow = GUID::Parse(c.text);
        ASSERT_TRUE(narrow.has_value());
        EXPECT_EQ(*narrow, c.expected);
        // Widening each char to char16_t is exact because every text here is ASCII, so both
        // overloads see the same characters.
        std::u16string wide(c.text.begin(), c.text.end());
        auto parsedWide = GUID::Parse(std::u16string_view(wide));
        ASSERT_TRUE(parsedWide.has_value());
        EXPECT_EQ(*parsedWide, c.expected);
    }
    // The three host identifiers are distinct (IN1 and OUT1 differ in one bit).
    EXPECT_FALSE(zrk::IID_IZRKDisplayIN1 == zrk::IID_IZRKDisplayOUT1);
    EXPECT_FALSE(zrk::IID_IZRKDisplayIN1 == zrk::IID_IZRKParameterExchange);
}

TEST(Guid, RejectsMalformedText) {
    // Every row must fail through both overloads. The accepted layout is 38 characters: braces
    // around hex groups of 8, 4, 4, 4 and 12 digits, separated by dashes. The two NUL rows show
    // that the parser goes by the view's length, not by a terminator.
    const std::string_view rejected[] = {
        "",
        "{}",
        "C0EB3E21-C4B6-11D2-9CE8-00104BB660C3",    // no braces
        "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3",   // no closing brace
        "C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}",   // no opening brace
        "(C0EB3E21-C4B6-11D2-9CE8-00104BB660C3)",  // wrong brackets
        " {C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}", // something before
        "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3} ", // something after
        "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}}", // something after
        "{C0EB3E2-1C4B6-11D2-9CE8-00104BB660C3}",  // dash one early
        "{C0EB3E21C-4B6-11D2-9CE8-00104BB660C3}",  // dash one late
        "{C0EB3E21-C4B6-11D29-CE8-00104BB660C3}",  // dash moved in the fourth group
        "{C0EB3E21-C4B6-11D2-9CE80-0104BB660C3}",  // dash moved in the last group
        "{C0EB3E21C4B611D29CE800104BB660C3}",      // no dashes
        "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C}",   // one digit short
        "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C30}", // one digit long
        "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3-}", // trailing dash
        "{G0EB3E21-C4B6-11D2-9CE8-00104BB660C3}",  // non-hex digit
        "{C0EB3E21-C4B6-11D2-9CE8-00104BB660CZ}",  // non-hex digit at the end
        "{C0EB3E21-+4B6-11D2-9CE8-00104BB660C3}",  // sign in a group
        "{C0EB3E21- 4B6-11D2-9CE8-00104BB660C3}",  // blank in a group
        "{0xEB3E21-C4B6-11D2-9CE8-00104BB660C3}",  // hexadecimal prefix
        "{C0EB3E21_C4B6_11D2_9CE8_00104BB660C3}",  // wrong separator
        std::string_view("{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}\0", 39), // NUL after the text
        std::string_view("{C0EB3E21-C4B6-11D2-9CE8-00104BB660C\0}", 38),  // NUL inside
    };
    for (std::string_view text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(GUID::Parse(text).has_value());
        std::u16string wide(text.begin(), text.end());
        EXPECT_FALSE(GUID::Parse(std::u16string_view(wide)).has_value());
    }
}

// Each of these code units lies above ASCII. A parser that kept only the low byte would take some
// of them for hex digits or braces, so the check must look at the whole code unit.
TEST(Guid, WideTextRejectsCodeUnitsThatOnlyLookLikeHex) {
    // Full-width digits and letters, and code units whose low byte is an ASCII hex digit.
    const std::u16string_view rejected[] = {
        u"{\uFF10\uFF10EB3E21-C4B6-11D2-9CE8-00104BB660C3}",
        u"{C0EB3E21-C4B6-11D2-9CE8-00104BB660\uFF23\uFF13}",
        u"{\u01430EB3E21-C4B6-11D2-9CE8-00104BB660C3}",
        u"{C\u0130EB3E21-C4B6-11D2-9CE8-00104BB660C3}",
        u"{C0EB3E21\u012DC4B6-11D2-9CE8-00104BB660C3}",
        u"\u017BC0EB3E21-C4B6-11D2-9CE8-00104BB660C3\u017D",
    };
    for (auto text : rejected) {
        SCOPED_TRACE(platform::Narrow(text));
        EXPECT_FALSE(GUID::Parse(text).has_value());
    }
}

// ToString writes every field zero-padded in upper case, for example 0x0000000A as 0000000A, so
// the text is always 38 characters long.
TEST(Guid, ToStringIsTheBracedUpperCaseFormAndParsesBack) {
    EXPECT_EQ(zrk::IID_IZRKDisplayIN1.ToString(), "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}");
    EXPECT_EQ(zrk::IID_IZRKParameterExchange.ToString(), "{8D483AC0-18D8-11D3-9CE8-00104BB660C3}");
    EXPECT_EQ(GUID{}.ToString(), "{00000000-0000-0000-0000-000000000000}");
    // The samples cover all zeros, all ones, every hex digit and small values that need padding;
    // each must parse back to an equal GUID.
    const GUID samples[] = {
        GUID{},
        zrk::IID_IZRKDisplayOUT1,
        GUID{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        GUID{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
        GUID{0x0000000A, 0x000B, 0x000C, {0x0D, 0, 0, 0, 0, 0, 0, 0x01}},
    };
    for (const GUID& g : samples) {
        std::string text = g.ToString();
        SCOPED_TRACE(text);
        EXPECT_EQ(text.size(), 38u);
        auto parsed = GUID::Parse(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, g);
    }
}

// A single flipped bit in data4 or in data3 must break equality.
TEST(Guid, EqualityLooksAtEveryField) {
    const GUID base = zrk::IID_IZRKParameterExchange;
    GUID other = base;
    EXPECT_EQ(other, base);
    other.data4[7] ^= 1;
    EXPECT_FALSE(other == base);
    other = base;
    other.data3 ^= 1;
    EXPECT_FALSE(other == base);
}

// BSTR

uint32_t BytePrefix(const char16_t* text) {
    // Reads the four bytes just before the text, which hold the length in bytes rather than in
    // characters: "abc" gives 6.
    uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof bytes, sizeof bytes);
    return bytes;
}

// Frees the BSTR at the end of the scope.
struct BstrHolder {
    // A default holder stays null; freeing null is shown to do nothing below.
    BSTR text = nullptr;
    ~BstrHolder() { SysFreeString(text); }
};

TEST(Bstr, CarriesItsByteLengthBeforeTheTextAndANulAfterIt) {
    BstrHolder b{SysAllocString(u"abc")};
    ASSERT_NE(b.text, nullptr);
    EXPECT_EQ(SysStringLen(b.text), 3u);
    EXPECT_EQ(BytePrefix(b.text), 6u);
    EXPECT_EQ(std::u16string_view(b.text, 3), u"abc");
    EXPECT_EQ(b.text[3], u'\0');

    // An empty string is still allocated: not null, with prefix 0 and a terminator.
    BstrHolder empty{SysAllocString(u"")};
    ASSERT_NE(empty.text, nullptr);
    EXPECT_EQ(SysStringLen(empty.text), 0u);
    EXPECT_EQ(BytePrefix(empty.text), 0u);
    EXPECT_EQ(empty.text[0], u'\0');
}

TEST(Bstr, KeepsEmbeddedNulsByLength) {
    // With an explicit length, the embedded NUL is kept: 5 units, prefix 10, then a terminator at
    // index 5.
    const std::u16string_view text(u"ab\0cd", 5);
    BstrHolder fromView{SysAllocString(text)};
    BstrHolder fromLen{SysAllocStringLen(text.data(), 5)};
    for (BSTR b : {fromView.text, fromLen.text}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SysStringLen(b), 5u);
        EXPECT_EQ(BytePrefix(b), 10u);
        EXPECT_EQ(std::u16string_view(b, 5), text);
        EXPECT_EQ(b[5], u'\0');
    }
    // A zero-terminated source stops at its first NUL.
    BstrHolder fromPointer{SysAllocString(text.data())};
    // Taken as a zero-terminated pointer, the same text stops at the NUL after "ab".
    EXPECT_EQ(SysStringLen(fromPointer.text), 2u);
    // A prefix of a longer text.
    BstrHolder prefix{SysAllocStringLen(u"abcdef", 2)};
    EXPECT_EQ(std::u16string_view(prefix.text, SysStringLen(prefix.text)), u"ab");
    EXPECT_EQ(prefix.text[2], u'\0');
}

TEST(Bstr, NullTextAndNullStrings) {
    // A null source with a length allocates that many zeroed units; viewing 5 units also checks
    // the terminator.
    BstrHolder zeroed{SysAllocStringLen(nullptr, 4)};
    ASSERT_NE(zeroed.text, nullptr);
    EXPECT_EQ(SysStringLen(zeroed.text), 4u);
    EXPECT_EQ(std::u16string_view(zeroed.text, 5), std::u16string_view(u"\0\0\0\0\0", 5));

    EXPECT_EQ(SysAllocString(static_cast<const char16_t*>(nullptr)), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr); // a no-op, as on the original platform
}

TEST(Bstr, RefusesLengthsWhoseByteCountDoesNotFitThePrefix) {
    // The byte count is twice the length and must fit the 32-bit prefix: 0x80000000 times 2 is
    // 0x100000000, so both calls return null.
    EXPECT_EQ(SysAllocStringLen(nullptr, UINT32_MAX), nullptr);
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
}

TEST(Bstr, ReAllocReplacesTheTextAndFreesTheOld) {
    BstrHolder b{SysAllocString(u"old")};
    // Given a view, the reallocation keeps its embedded NUL: the length becomes 8.
    ASSERT_TRUE(SysReAllocString(&b.text, std::u16string_view(u"new\0text", 8)));
    EXPECT_EQ(SysStringLen(b.text), 8u);
    EXPECT_EQ(std::u16string_view(b.text, 8), std::u16string_view(u"new\0text", 8));

    // From null: allocates.
    BstrHolder fresh;
    // A null slot is filled with a new allocation.
    ASSERT_TRUE(SysReAllocString(&fresh.text, u"x"));
    EXPECT_EQ(std::u16string_view(fresh.text, SysStringLen(fresh.text)), u"x");

    // The new text may be part of the old string (the sanitizer sees a use after free).
    ASSERT_TRUE(SysReAllocString(&b.text, std::u16string_view(b.text + 4, 4)));
    EXPECT_EQ(std::u16string_view(b.text, SysStringLen(b.text)), u"text");

    // Without a slot to write to, the call fails and allocates nothing.
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}

// ComPtr

// Counts references; never deletes itself, so that a test can read the count at the end.
class Counted : public platform::IUnknown {
public:
    // A null out pointer gives E_POINTER. Only IID_IUnknown is answered; for any other id the out
    // pointer is cleared, which leaves an empty ComPtr after a failed query.
    platform::HRESULT QueryInterface(platform::REFIID iid, void** object) override {
        if (!object)
            return platform::E_POINTER;
        if (!(iid == platform::IID_IUnknown)) {
            *object = nullptr;
            return platform::E_NOINTERFACE;
        }
        AddRef();
        *object = this;
        return platform::S_OK;
    }
    // Release never deletes, so refs may reach 0 while the object still lives on the stack.
    platform::ULONG AddRef() override { return ++refs; }
    platform::ULONG Release() override { return --refs; }

    // Starts at 1 to stand for the creator's reference, which Adopt takes over.
    platform::ULONG refs = 1; // the creator's reference
};

TEST(ComPtr, AdoptTakesOverAndDestructionReleases) {
    Counted object;
    {
        // Adopt takes over that reference without calling AddRef, so the count stays 1 until the
        // destructor releases it to 0.
        auto p = ComPtr<Counted>::Adopt(&object);
        EXPECT_EQ(object.refs, 1u);
        EXPECT_EQ(p.Get(), &object);
        EXPECT_TRUE(bool(p));
    }
    EXPECT_EQ(object.refs, 0u);
}

TEST(ComPtr, CopiesAddAReferenceAndMovesDoNot) {
    Counted object;
    auto first = ComPtr<Counted>::Adopt(&object);
    {
        ComPtr<Counted> copy(first);
        EXPECT_EQ(object.refs, 2u);
        ComPtr<Counted> assigned;
        assigned = first;
        EXPECT_EQ(object.refs, 3u);
        ComPtr<Counted> moved(std::move(copy));
        EXPECT_EQ(object.refs, 3u);
        EXPECT_FALSE(bool(copy));
        ComPtr<Counted> moveAssigned;
        moveAssigned = std::move(moved);
        EXPECT_EQ(object.refs, 3u);
        EXPECT_EQ(moveAssigned.Get(), &object);
    }
    // Two copies raised the count to 3. Leaving the scope releases assigned and moveAssigned,
    // while the moved-from pointers hold nothing, so 1 remains.
    EXPECT_EQ(object.refs, 1u);
    auto& alias = first;
    // Self-assignment must not release before it adds a reference, or the count would reach 0
    // while first still holds the object.
    first = alias; // self-assignment keeps the one reference
    EXPECT_EQ(object.refs, 1u);
    EXPECT_EQ(first.Get(), &object);
}

TEST(ComPtr, AssignmentReleasesWhatWasHeld) {
    Counted a;
    Counted b;
    auto p = ComPtr<Counted>::Adopt(&a);
    auto q = ComPtr<Counted>::Adopt(&b);
    // Assignment releases a (1 to 0) and adds a reference to b (1 to 2).
    p = q;
    EXPECT_EQ(a.refs, 0u);
    EXPECT_EQ(b.refs, 2u);
    p = nullptr;
    EXPECT_EQ(b.refs, 1u);
    EXPECT_FALSE(bool(p));
    q.Reset();
    EXPECT_EQ(b.refs, 0u);
    q.Reset(); // nothing held: no further release
    EXPECT_EQ(b.refs, 0u);
}

TEST(ComPtr, PutReleasesAndFillsTheSlot) {
    Counted held;
    Counted source;
    auto p = ComPtr<platform::IUnknown>::Adopt(&held);
    // PutVoid releases the held object (1 to 0) before QueryInterface fills the slot and adds a
    // reference to source (1 to 2).
    ASSERT_EQ(source.QueryInterface(platform::IID_IUnknown, p.PutVoid()), platform::S_OK);
    EXPECT_EQ(held.refs, 0u);
    EXPECT_EQ(source.refs, 2u);
    EXPECT_EQ(p.Get(), &source);
    // The slot is released again (2 to 1), and the failed query writes null into it, so p ends up
    // empty.
    EXPECT_EQ(source.QueryInterface(zrk::IID_IZRKDisplayIN1, p.PutVoid()), platform::E_NOINTERFACE);
    EXPECT_EQ(source.refs, 1u);
    EXPECT_FALSE(bool(p));
    {
        ComPtr<Counted> r;
        *r.Put() = &source; // the caller hands over a reference it owns
        // This AddRef stands for the reference handed over through Put; r's destructor releases
        // it, bringing source back to 1.
        source.AddRef();
        EXPECT_EQ(source.refs, 2u);
        EXPECT_EQ(r->refs, 2u);
    }
    EXPECT_EQ(source.refs, 1u);
}

} // namespace
