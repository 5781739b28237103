// The commands the workbench sends: the answers to the keys of mapping mode 1, the axis-line
// move passed between maps, and the mapping commands.
#include "host/mapping_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace zrkhost {
namespace {

using Kind = ControlEvent::Kind;

// The field between ctrl and key is always 0 in these events.
ControlEvent Key(Kind kind, int32_t shift, int32_t ctrl, int32_t key) {
    return ControlEvent{kind, shift, ctrl, 0, key};
}

// The key numbers are the Windows virtual-key codes: 33 is Page Up, 34 Page Down, 115 F4, 122 F11
// and 123 F12. The answer's two digits are shift, then ctrl. F12 always answers a plain "00" Page
// Up, whatever the modifiers. Only key downs and ups are answered, so a Char event with code 33
// gets nothing.
TEST(MappingCommands, AnswerTheKeysOfModeOneAsTheControlWouldNudge) {
    const struct {
        const char* name;
        ControlEvent event;
        std::optional<HostCommand> answer;
    } cases[] = {
        {"Page Up", Key(Kind::KeyDown, 0, 0, 33), HostCommand{u"page up", u"00"}},
        {"Shift+Page Up", Key(Kind::KeyDown, 1, 0, 33), HostCommand{u"page up", u"10"}},
        {"Ctrl+Page Down", Key(Kind::KeyDown, 0, 1, 34), HostCommand{u"page down", u"01"}},
        {"Page Down released", Key(Kind::KeyUp, 1, 1, 34),
         HostCommand{u"page down release", u"11"}},
        {"F12 with Shift is a plain Page Up", Key(Kind::KeyDown, 1, 1, 123),
         HostCommand{u"page up", u"00"}},
        {"F11 released", Key(Kind::KeyUp, 0, 0, 122), HostCommand{u"page down release", u"00"}},
        {"F4 gets no answer", Key(Kind::KeyDown, 0, 0, 115), std::nullopt},
        {"a character gets no answer", Key(Kind::Char, 0, 0, 33), std::nullopt},
        {"a data change gets no answer", ControlEvent{Kind::DataChanged, 1}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerToMappingKey(c.event), c.answer) << c.name;
}

TEST(MappingCommands, PassAnAxisLineMoveWithEveryFieldClosed) {
    // Each of the four fields is followed by a comma, the last one included.
    EXPECT_EQ(FormatOperation(0, 3, 7, 0.25f), (HostCommand{u"format operation", u"0,3,7,0.25,"}));
    // The scaling reads back as the same float.
    const HostCommand command = FormatOperation(1, 14, 0, 0.1f);
    EXPECT_EQ(command.parameters, u"1,14,0,0.1,");
    // Skipping the 7 characters "1,14,0," and dropping the trailing comma leaves "0.1", which must
    // parse back to exactly 0.1f.
    EXPECT_EQ(std::stof(std::string(command.parameters.begin() + 7, command.parameters.end() - 1)),
              0.1f);
}

TEST(MappingCommands, NumberTheModesFromOne) {
    // Modes are numbered from 1 by the caller but sent from 0: mode 1 sends "0" and mode 4 sends
    // "3".
    EXPECT_EQ(StartMapping(1), (HostCommand{u"start mapping", u"0"}));
    EXPECT_EQ(StartMapping(4), (HostCommand{u"start mapping", u"3"}));
    EXPECT_EQ(StopMapping().command, u"stop mapping");
    EXPECT_EQ(MappingHit().command, u"mapping hit");
    // The path is passed through unchanged, spaces included.
    EXPECT_EQ(ImportData(u"/tmp/a b.log"), (HostCommand{u"import data", u"/tmp/a b.log"}));
}

} // namespace
} // namespace zrkhost
