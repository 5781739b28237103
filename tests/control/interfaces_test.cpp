// The host interfaces as a host compiled elsewhere sees them: slot positions in the function
// table, argument widths, and calls made through the table.
#include "api/zrk_interfaces.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using platform::HRESULT;
using zrk::BSTR;
using zrk::IZRKDisplayIN1;
using zrk::IZRKDisplayOUT1;
using zrk::IZRKParameterExchange;

// --- Slot positions -------------------------------------------------------------------------

// On the Itanium C++ ABI (x86-64) a pointer to a virtual member function holds 1 + the byte
// offset of its slot in the function table, and a this-adjustment of 0 for a single base.
static_assert(sizeof(void*) == 8, "the slot arithmetic below is that of x86-64");

// One probed member function: the name is only for the failure trace, and slot and adjustment are
// decoded from the raw member-pointer bytes by Probe.
struct SlotProbe {
    std::string_view name;
    // A probe whose pointer has the low bit clear keeps -1, so ExpectSlotsInOrder fails it at any
    // position, including 0.
    std::ptrdiff_t slot = -1; // -1: not a virtual function
    std::ptrdiff_t adjustment = 0;
};

// Copies the member pointer's two words into a plain struct and reads the slot from the first
// word. For SetMapPointers the word holds 1 + 3 × 8 = 25; it is odd, so the slot is (25 - 1) / 8 =
// 3.
template <typename F> SlotProbe Probe(std::string_view name, F member) {
    static_assert(std::is_member_function_pointer_v<F>);
    // Mirrors the two-word Itanium layout of a member function pointer: function word first,
    // this-adjustment second.
    struct {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } raw;
    // Stops the build if member pointers are not two words on this compiler, since the memcpy
    // would then read the wrong bytes.
    static_assert(sizeof raw == sizeof member);
    // memcpy rather than a cast, because a member function pointer cannot be converted to integers
    // directly.
    std::memcpy(&raw, &member, sizeof raw);
    SlotProbe probe{name};
    probe.adjustment = raw.adjustment;
    // Under this ABI an odd first word marks a virtual function; a non-virtual function's address
    // has the low bit clear and leaves slot at -1.
    if (raw.pointer & 1)
        probe.slot = std::ptrdiff_t((raw.pointer - 1) / sizeof(void*));
    return probe;
}

// Stringizes the operation for the trace name and takes its member pointer from the named
// interface, so one spelling serves both.
#define ZRK_PROBE(Interface, Operation) Probe(#Operation, &Interface::Operation)

// Every probe must sit in the slot of its position in the list, the list being the host
// protocol's slot order.
void ExpectSlotsInOrder(const std::vector<SlotProbe>& probes) {
    // The list index is the expected slot, so inserting or reordering an entry in the header
    // shifts every later probe and fails each of them.
    for (size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(probes[i].name);
        // Compared as ptrdiff_t so that an unvirtual -1 shows as a mismatch rather than wrapping.
        EXPECT_EQ(probes[i].slot, std::ptrdiff_t(i));
        // A nonzero adjustment would mean the member came through a secondary base, which the
        // single-base table layout does not allow.
        EXPECT_EQ(probes[i].adjustment, 0);
    }
}

// One virtual function added by an implementation lands right after the interface's last
// slot: no hidden entry (a virtual destructor takes two) sits at the end of the table.
template <typename Interface> struct Extended : Interface { virtual void Extra() = 0; };

// The list has 21 interface entries, slots 0 to 20, so Extra must land at 21; a virtual destructor
// would push it to 23.
TEST(InterfaceLayout, ParameterExchangeSlots) {
    using I = IZRKParameterExchange;
    // The first three entries are the IUnknown operations, so the interface's own operations start
    // at slot 3.
    ExpectSlotsInOrder({
        ZRK_PROBE(I, QueryInterface),
        ZRK_PROBE(I, AddRef),
        ZRK_PROBE(I, Release),
        ZRK_PROBE(I, SetMapPointers),
        ZRK_PROBE(I, SetHeaderInfo),
        ZRK_PROBE(I, SetAddressInfo),
        ZRK_PROBE(I, SetDataInfo),
        ZRK_PROBE(I, SetPreScaleInfo),
        ZRK_PROBE(I, SetScaleInfo_General),
        ZRK_PROBE(I, SetScaleInfo_Scaling),
        ZRK_PROBE(I, SetScaleInfo_Display),
        ZRK_PROBE(I, SetStringInfo),
        ZRK_PROBE(I, SetStringColourInfo),
        ZRK_PROBE(I, SetTrimInfo),
        ZRK_PROBE(I, SetAxisInfo),
        ZRK_PROBE(I, SetAxisHeaderInfo),
        ZRK_PROBE(I, SetAxisScaleInfo_General),
        ZRK_PROBE(I, SetAxisScaleInfo_Scaling),
        ZRK_PROBE(I, SetAxisScaleInfo_Display),
        ZRK_PROBE(I, SetAxisStringInfo),
        ZRK_PROBE(I, SetAxisStringColourInfo),
        ZRK_PROBE(Extended<I>, Extra),
    });
}

// Fifteen interface entries, slots 0 to 14, put Extra at 15.
TEST(InterfaceLayout, DisplayIn1Slots) {
    using I = IZRKDisplayIN1;
    ExpectSlotsInOrder({
        ZRK_PROBE(I, QueryInterface),
        ZRK_PROBE(I, AddRef),
        ZRK_PROBE(I, Release),
        ZRK_PROBE(I, SetOutInterface),
        ZRK_PROBE(I, Redisplay),
        ZRK_PROBE(I, GetZRKInterfaceSupportCode),
        ZRK_PROBE(I, GetDataFormatSupportCode),
        ZRK_PROBE(I, GetDescription),
        ZRK_PROBE(I, GetStateString),
        ZRK_PROBE(I, SetStateString),
        ZRK_PROBE(I, SetFocusState),
        ZRK_PROBE(I, SetLanguageFolder),
        ZRK_PROBE(I, ExecuteCommand),
        ZRK_PROBE(I, GetMinimumDimensions),
        ZRK_PROBE(I, GetOptimalDimensions),
        ZRK_PROBE(Extended<I>, Extra),
    });
}

// Fourteen interface entries, slots 0 to 13, put Extra at 14. The plain-table test below relies on
// these numbers.
TEST(InterfaceLayout, DisplayOut1Slots) {
    using I = IZRKDisplayOUT1;
    ExpectSlotsInOrder({
        ZRK_PROBE(I, QueryInterface),
        ZRK_PROBE(I, AddRef),
        ZRK_PROBE(I, Release),
        ZRK_PROBE(I, FireUnusedLeftButtonDown),
        ZRK_PROBE(I, FireUnusedLeftButtonUp),
        ZRK_PROBE(I, FireUnusedRightButtonDown),
        ZRK_PROBE(I, FireUnusedRightButtonUp),
        ZRK_PROBE(I, FireUnusedChar),
        ZRK_PROBE(I, FireUnusedKeyDown),
        ZRK_PROBE(I, FireUnusedKeyUp),
        ZRK_PROBE(I, FireDataChanged),
        ZRK_PROBE(I, FireCellAltered),
        ZRK_PROBE(I, FireIndexAltered),
        ZRK_PROBE(I, FireFormatAltered),
        ZRK_PROBE(Extended<I>, Extra),
    });
}

// Ten interface entries, slots 0 to 9, put Extra at 10.
TEST(InterfaceLayout, ControlWindowSlots) {
    using I = zrk::IZRKControlWindow;
    ExpectSlotsInOrder({
        ZRK_PROBE(I, QueryInterface),
        ZRK_PROBE(I, AddRef),
        ZRK_PROBE(I, Release),
        ZRK_PROBE(I, CreateControlWindow),
        ZRK_PROBE(I, GetControlWidget),
        ZRK_PROBE(I, SetControlBounds),
        ZRK_PROBE(I, DestroyControlWindow),
        ZRK_PROBE(I, RenderToImage),
        ZRK_PROBE(I, AboutBox),
        ZRK_PROBE(I, ShowProperties),
        ZRK_PROBE(Extended<I>, Extra),
    });
}

// An interface is its table pointer and nothing else, with no destructor in the table.
template <typename I>
constexpr bool kIsPlainComInterface =
    sizeof(I) == sizeof(void*) && std::is_abstract_v<I> &&
    !std::has_virtual_destructor_v<I> && std::is_base_of_v<platform::IUnknown, I>;
// IUnknown itself has to meet the same rule, since every interface below inherits its table
// prefix.
static_assert(kIsPlainComInterface<platform::IUnknown>);
static_assert(kIsPlainComInterface<IZRKParameterExchange>);
static_assert(kIsPlainComInterface<IZRKDisplayIN1>);
static_assert(kIsPlainComInterface<IZRKDisplayOUT1>);
static_assert(kIsPlainComInterface<zrk::IZRKControlWindow>);

// --- Argument widths ------------------------------------------------------------------------

// One letter for each argument, by what the host protocol fixes:
//   h  16-bit signed value         i  32-bit signed value       f  32-bit float value
//   H  const 16-bit integer        I  const 32-bit integer      F  const 32-bit float
//   W  writable 16-bit integer     N  writable 32-bit integer
//   s  string                      l  string list               b  string the control replaces
//   o  the host's event interface  ?  anything else
template <typename T> constexpr char ArgCode() {
    // The exact-type checks come before the generic pointer branch. char16_t is a 2-byte integral
    // type, so const char16_t* would otherwise code as 'H', and BSTR* or the event interface
    // pointer would fall to '?' or another letter.
    if constexpr (std::is_same_v<T, int16_t>)
        return 'h';
    else if constexpr (std::is_same_v<T, int32_t>)
        return 'i';
    else if constexpr (std::is_same_v<T, float>)
        return 'f';
    else if constexpr (std::is_same_v<T, const char16_t*>)
        return 's';
    else if constexpr (std::is_same_v<T, const char16_t* const*>)
        return 'l';
    else if constexpr (std::is_same_v<T, BSTR*>)
        return 'b';
    else if constexpr (std::is_same_v<T, IZRKDisplayOUT1*>)
        return 'o';
    else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_pointer_t<T>;
        using Value = std::remove_const_t<Pointee>;
        // Constness is read from the pointee, so const int32_t* gives 'I' while int32_t* gives
        // 'N'.
        constexpr bool isConst = std::is_const_v<Pointee>;
        // A writable float pointer gets '?' because no protocol argument takes one, so such a
        // parameter cannot match any expected string.
        if constexpr (std::is_same_v<Value, float>)
            return isConst ? 'F' : '?';
        else if constexpr (std::is_integral_v<Value> && sizeof(Value) == 2)
            return isConst ? 'H' : 'W';
        else if constexpr (std::is_integral_v<Value> && sizeof(Value) == 4)
            return isConst ? 'I' : 'N';
        else
            return '?';
    } else
        return '?';
}

// Deduces the parameter pack from the member pointer itself. Only HRESULT-returning members match,
// and being constexpr it works inside static_assert.
template <typename C, typename... Args>
constexpr bool Takes(HRESULT (C::*)(Args...), std::string_view expected) {
    // One code per parameter in declaration order. An operation with no parameters yields an empty
    // array and so matches only "".
    constexpr std::array<char, sizeof...(Args)> codes{ArgCode<Args>()...};
    // The string_view comparison checks length as well, so an extra or missing argument fails even
    // when the shared prefix agrees.
    return std::string_view(codes.data(), codes.size()) == expected;
}

// Operations 1-18; pnumber first, anumber second on the axis operations.
using PX = IZRKParameterExchange;
static_assert(Takes(&PX::SetMapPointers, "hWWIIs"));
static_assert(Takes(&PX::SetHeaderInfo, "hssssIII"));
static_assert(Takes(&PX::SetAddressInfo, "hHHI"));
static_assert(Takes(&PX::SetDataInfo, "hIHHIIHHHH"));
static_assert(Takes(&PX::SetPreScaleInfo, "hIII"));
static_assert(Takes(&PX::SetScaleInfo_General, "hsH"));
static_assert(Takes(&PX::SetScaleInfo_Scaling, "hFFFI"));
static_assert(Takes(&PX::SetScaleInfo_Display, "hFFFI"));
static_assert(Takes(&PX::SetStringInfo, "hHlII"));
static_assert(Takes(&PX::SetStringColourInfo, "hII"));
static_assert(Takes(&PX::SetTrimInfo, "hFFssss"));
static_assert(Takes(&PX::SetAxisInfo, "hH"));
static_assert(Takes(&PX::SetAxisHeaderInfo, "hhsss"));
static_assert(Takes(&PX::SetAxisScaleInfo_General, "hhsH"));
static_assert(Takes(&PX::SetAxisScaleInfo_Scaling, "hhFFFI"));
static_assert(Takes(&PX::SetAxisScaleInfo_Display, "hhFFFI"));
static_assert(Takes(&PX::SetAxisStringInfo, "hhHlII"));
static_assert(Takes(&PX::SetAxisStringColourInfo, "hhII"));
// Cells and flag words are written through 16-bit unsigned pointers.
static_assert(std::is_same_v<decltype(&PX::SetMapPointers),
                             HRESULT (PX::*)(int16_t, uint16_t*, uint16_t*, const int32_t*,
                                             const int32_t*, const char16_t*)>);

using DI = IZRKDisplayIN1;
// A class pointer other than IZRKDisplayOUT1* would code as '?', so this pins the exact event
// interface type.
static_assert(Takes(&DI::SetOutInterface, "o"));
static_assert(Takes(&DI::Redisplay, "i"));
static_assert(Takes(&DI::GetZRKInterfaceSupportCode, "N"));
static_assert(Takes(&DI::GetDataFormatSupportCode, "N"));
static_assert(Takes(&DI::GetDescription, "b"));
static_assert(Takes(&DI::GetStateString, "b"));
static_assert(Takes(&DI::SetStateString, "s"));
static_assert(Takes(&DI::SetFocusState, "i"));
static_assert(Takes(&DI::SetLanguageFolder, "s"));
// The result pointer codes 'W' whatever its signedness; the check after this group pins int16_t.
static_assert(Takes(&DI::ExecuteCommand, "ssW"));
static_assert(Takes(&DI::GetMinimumDimensions, "NNNN"));
static_assert(Takes(&DI::GetOptimalDimensions, "NNNN"));
// The command result is a signed 16-bit code.
static_assert(std::is_same_v<decltype(&DI::ExecuteCommand),
                             HRESULT (DI::*)(const char16_t*, const char16_t*, int16_t*)>);

using DO = IZRKDisplayOUT1;
// Mouse events take three 32-bit signed values; keyboard events take four.
static_assert(Takes(&DO::FireUnusedLeftButtonDown, "iii"));
static_assert(Takes(&DO::FireUnusedLeftButtonUp, "iii"));
static_assert(Takes(&DO::FireUnusedRightButtonDown, "iii"));
static_assert(Takes(&DO::FireUnusedRightButtonUp, "iii"));
static_assert(Takes(&DO::FireUnusedChar, "iiii"));
static_assert(Takes(&DO::FireUnusedKeyDown, "iiii"));
static_assert(Takes(&DO::FireUnusedKeyUp, "iiii"));
static_assert(Takes(&DO::FireDataChanged, "i"));
static_assert(Takes(&DO::FireCellAltered, "iii"));
static_assert(Takes(&DO::FireIndexAltered, "ii"));
// The only event with a 16-bit first argument and a float last. The plain-table call below must
// use this exact order of types.
static_assert(Takes(&DO::FireFormatAltered, "hiif"));

// The embedding interface: widgets untyped, so that a host needs no Qt to include the header.
using CW = zrk::IZRKControlWindow;
// Parent and widget cross this interface as void*, so the header pulls in no widget types.
static_assert(std::is_same_v<decltype(&CW::CreateControlWindow),
                             HRESULT (CW::*)(void*, int32_t, int32_t, int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&CW::GetControlWidget), HRESULT (CW::*)(void**)>);
static_assert(std::is_same_v<decltype(&CW::SetControlBounds),
                             HRESULT (CW::*)(int32_t, int32_t, int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&CW::DestroyControlWindow), HRESULT (CW::*)()>);
static_assert(std::is_same_v<decltype(&CW::RenderToImage),
                             HRESULT (CW::*)(uint32_t*, int32_t, int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&CW::AboutBox), HRESULT (CW::*)()>);
static_assert(std::is_same_v<decltype(&CW::ShowProperties), HRESULT (CW::*)()>);
// Takes and the function-pointer types above spell HRESULT, so its width has to be fixed
// separately as 32 bits.
static_assert(std::is_same_v<HRESULT, int32_t>);

// --- Identifiers --------------------------------------------------------------------------

TEST(InterfaceIdentifiers, AreThoseOfTheHostProtocol) {
    // The identifiers are compared in their braced text form, so a change to any field, or to how
    // ToString formats them, fails here.
    EXPECT_EQ(zrk::IID_IZRKParameterExchange.ToString(), "{8D483AC0-18D8-11D3-9CE8-00104BB660C3}");
    EXPECT_EQ(zrk::IID_IZRKDisplayIN1.ToString(), "{C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}");
    EXPECT_EQ(zrk::IID_IZRKDisplayOUT1.ToString(), "{C0EB3E20-C4B6-11D2-9CE8-00104BB660C3}");
    EXPECT_EQ(zrk::IID_IZRKControlWindow.ToString(), "{881AA6B4-B72C-4BB1-98A2-C629E6B73C33}");
}

// --- Calls through the table ----------------------------------------------------------------

// A host's event sink that writes every event it receives as text.
class EventLog : public IZRKDisplayOUT1 {
public:
    // Refuses every identifier, IUnknown included, and nulls the out pointer first. The tests
    // never query the log.
    HRESULT QueryInterface(platform::REFIID, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    // AddRef and Release count nothing and free nothing: the log lives on the test's stack, so a
    // release through the table cannot delete it.
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }

    HRESULT FireUnusedLeftButtonDown(int32_t a, int32_t b, int32_t c) override {
        return Log("LeftButtonDown", {a, b, c});
    }
    HRESULT FireUnusedLeftButtonUp(int32_t a, int32_t b, int32_t c) override {
        return Log("LeftButtonUp", {a, b, c});
    }
    HRESULT FireUnusedRightButtonDown(int32_t a, int32_t b, int32_t c) override {
        return Log("RightButtonDown", {a, b, c});
    }
    HRESULT FireUnusedRightButtonUp(int32_t a, int32_t b, int32_t c) override {
        return Log("RightButtonUp", {a, b, c});
    }
    HRESULT FireUnusedChar(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) override {
        return Log("Char", {shift, ctrl, alt, value});
    }
    HRESULT FireUnusedKeyDown(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) override {
        return Log("KeyDown", {shift, ctrl, alt, value});
    }
    HRESULT FireUnusedKeyUp(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) override {
        return Log("KeyUp", {shift, ctrl, alt, value});
    }
    // Each handler reports S_OK through Log, so the tests can check the value returned through the
    // table as well as the logged line.
    HRESULT FireDataChanged(int32_t changed) override { return Log("DataChanged", {changed}); }
    HRESULT FireCellAltered(int32_t pnumber, int32_t cellhigh, int32_t celllow) override {
        return Log("CellAltered", {pnumber, cellhigh, celllow});
    }
    HRESULT FireIndexAltered(int32_t pnumber, int32_t cell) override {
        return Log("IndexAltered", {pnumber, cell});
    }
    // The 16-bit type widens to int32_t for Log; the float cannot go into the int32_t list, so it
    // is appended separately.
    HRESULT FireFormatAltered(int16_t type, int32_t insertline, int32_t deleteline,
                              float scaling) override {
        // Log's return is dropped here because this handler returns S_OK itself after appending
        // the float.
        Log("FormatAltered", {type, insertline, deleteline});
        // Depends on Log having just pushed this event's line. std::to_string prints a float with
        // six decimals, so 0.5f becomes "0.500000".
        events.back() += " " + std::to_string(scaling);
        return platform::S_OK;
    }

    // Public so tests can compare the whole sequence, in arrival order, in one expectation.
    std::vector<std::string> events;

private:
    // Builds "name a b c", each argument preceded by one space; an empty list leaves the bare
    // name.
    HRESULT Log(const char* name, std::initializer_list<int32_t> args) {
        std::string line = name;
        for (int32_t a : args)
            line += " " + std::to_string(a);
        events.push_back(line);
        return platform::S_OK;
    }
};

// Every event goes through the interface pointer, so each call dispatches through the table slot
// rather than straight to EventLog.
TEST(InterfaceCalls, EveryEventReachesItsHandlerWithItsArguments) {
    EventLog log;
    IZRKDisplayOUT1* out = &log;
    EXPECT_EQ(out->FireUnusedLeftButtonDown(1, 2, 3), platform::S_OK);
    out->FireUnusedLeftButtonUp(4, 5, 6);
    out->FireUnusedRightButtonDown(7, 8, 9);
    out->FireUnusedRightButtonUp(-1, -2, -3);
    // The character goes as int32_t, so 'A' is logged as 65.
    out->FireUnusedChar(0, 1, 0, 'A');
    out->FireUnusedKeyDown(1, 0, 0, 33);
    out->FireUnusedKeyUp(0, 0, 1, 34);
    out->FireDataChanged(1);
    // INT32_MAX and -1 show that all 32 bits and the sign arrive intact.
    out->FireCellAltered(-1, 0, 2147483647);
    out->FireIndexAltered(1, 7);
    // A negative 16-bit value checks that the short argument is passed and widened with its sign.
    out->FireFormatAltered(int16_t(-2), 3, -1, 0.5f);
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "LeftButtonDown 1 2 3",
                              "LeftButtonUp 4 5 6",
                              "RightButtonDown 7 8 9",
                              "RightButtonUp -1 -2 -3",
                              "Char 0 1 0 65",
                              "KeyDown 1 0 0 33",
                              "KeyUp 0 0 1 34",
                              "DataChanged 1",
                              "CellAltered -1 0 2147483647",
                              "IndexAltered 1 7",
                              "FormatAltered -2 3 -1 0.500000",
                          }));
}

// A host written against the plain table (in C, say) reads entry n of the table the object
// points to and calls it with the object as the first argument.
template <typename Fn> Fn TableEntry(const void* object, size_t slot) {
    using Entry = void (*)();
    // Reads the object's first word as the table pointer, the layout kIsPlainComInterface asserts:
    // one pointer and no data before it.
    const Entry* table = *static_cast<const Entry* const*>(object);
    // The caller must choose an Fn matching the slot's signature with the object as an explicit
    // first parameter; under x86-64 this is passed exactly like that first argument.
    return reinterpret_cast<Fn>(table[slot]);
}

// Indices are written as 3 + n to count past the three IUnknown entries. They must agree with the
// order in DisplayOut1Slots.
TEST(InterfaceCalls, PlainTableEntriesAreTheProtocolsEvents) {
    EventLog log;
    IZRKDisplayOUT1* out = &log;
    using KeyEvent = HRESULT (*)(IZRKDisplayOUT1*, int32_t, int32_t, int32_t, int32_t);
    using DataEvent = HRESULT (*)(IZRKDisplayOUT1*, int32_t);
    using CellEvent = HRESULT (*)(IZRKDisplayOUT1*, int32_t, int32_t, int32_t);
    using FormatEvent = HRESULT (*)(IZRKDisplayOUT1*, int16_t, int32_t, int32_t, float);
    // 3 + 6 = 9 is FireUnusedKeyUp, the seventh event after IUnknown, so the log shows "KeyUp",
    // not KeyDown.
    EXPECT_EQ(TableEntry<KeyEvent>(out, 3 + 6)(out, 1, 0, 1, 122), platform::S_OK);
    // 3 + 7 = 10 is FireDataChanged.
    TableEntry<DataEvent>(out, 3 + 7)(out, 1);
    // 3 + 8 = 11 is FireCellAltered; IndexAltered at 12 is skipped.
    TableEntry<CellEvent>(out, 3 + 8)(out, 0, 0, 17);
    // 3 + 10 = 13 is FireFormatAltered. Its int16_t and float arguments check the mixed-width call
    // through a plain pointer; 1.25f logs as "1.250000".
    TableEntry<FormatEvent>(out, 3 + 10)(out, int16_t(1), -1, 4, 1.25f);
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "KeyUp 1 0 1 122",
                              "DataChanged 1",
                              "CellAltered 0 0 17",
                              "FormatAltered 1 -1 4 1.250000",
                          }));
}

} // namespace
