// The readers of the commands' parameters texts: the comma rule of "format operation", the two
// flag characters of the paging commands, and colours and reals as the C library reads them.
#include "control/command_parameters.h"

#include "platform/text_convert.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace zrk {
namespace {

// One format-operation text and what ReadFormatOperation should give for it: the number of
// comma-terminated fields read, then type, insert line, delete line and scaling.
struct FormatCase {
    const char16_t* text;
    int fields;
    int16_t type;
    int32_t insertLine;
    int32_t deleteLine;
    float scaling;
};

// Spaces around a number are accepted, "x3" still counts as a field but reads as 0, 1e999 is held
// to FLT_MAX, and 70000 keeps its low 16 bits (70000 − 65536 = 4464); an empty first field stops
// the read, while empty later fields count with 0.
TEST(CommandParameters, FormatOperationReadsOnlyCommaTerminatedFields) {
    const FormatCase cases[] = {
        {u"1,4,9,0.5,", 4, 1, 4, 9, 0.5f},
        {u"1,4,9,0.5", 3, 1, 4, 9, 0.0f}, // no final comma: scaling stays 0
        {u"0,3,7,0.25,", 4, 0, 3, 7, 0.25f},
        {u" 1 , -2 ,x3,1e999,", 4, 1, -2, 0, FLT_MAX},
        {u"1,4,9,0.5,6,7,", 4, 1, 4, 9, 0.5f}, // later fields are skipped
        {u"70000,1,2,", 3, 4464, 1, 2, 0.0f},  // type keeps its low 16 bits
        {u"1,4,", 2, 1, 4, 0, 0.0f},
        {u"1,4", 1, 1, 0, 0, 0.0f},
        {u",1,2,3,", 0, 0, 0, 0, 0.0f}, // a comma first: nothing is read
        {u"1 4 9 0.5", 0, 0, 0, 0, 0.0f},
        {u"", 0, 0, 0, 0, 0.0f},
        {u",,,,", 0, 0, 0, 0, 0.0f},
        {u"1,,,,", 4, 1, 0, 0, 0.0f},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(platform::Narrow(c.text));
        const FormatOperationFields f = ReadFormatOperation(c.text);
        EXPECT_EQ(f.fieldsRead, c.fields);
        // Type and both lines are enough for a complete request, so the scaling field is optional.
        EXPECT_EQ(f.IsComplete(), c.fields >= 3);
        EXPECT_EQ(f.type, c.type);
        EXPECT_EQ(f.insertLine, c.insertLine);
        EXPECT_EQ(f.deleteLine, c.deleteLine);
        EXPECT_EQ(f.scaling, c.scaling);
    }
}

// Only the first two characters are looked at, and only a '1' sets its flag: "1x9" gives Shift
// alone and "yes" neither, while fewer than two characters give no modifiers at all.
TEST(CommandParameters, PageModifiersNeedTwoFlagCharacters) {
    EXPECT_FALSE(ReadPageModifiers(u"").has_value());
    EXPECT_FALSE(ReadPageModifiers(u"1").has_value());
    const struct {
        const char16_t* text;
        bool shift;
        bool ctrl;
    } cases[] = {{u"00", false, false}, {u"10", true, false},  {u"01", false, true},
                 {u"11", true, true},   {u"1x9", true, false}, {u"yes", false, false}};
    for (const auto& c : cases) {
        const auto modifiers = ReadPageModifiers(c.text);
        ASSERT_TRUE(modifiers.has_value()) << platform::Narrow(c.text);
        EXPECT_EQ(modifiers->shift, c.shift) << platform::Narrow(c.text);
        EXPECT_EQ(modifiers->ctrl, c.ctrl) << platform::Narrow(c.text);
    }
}

// Colours keep the low 24 bits of a decimal integer, so −1 becomes 0xFFFFFF and a hex prefix reads
// as 0; reals are floats held to ±FLT_MAX, and "nan" reads as 0.
TEST(CommandParameters, ColoursAndRealsReadAsTheCLibraryDoes) {
    EXPECT_EQ(ReadColourParameter(u"255").Value(), 0x0000FFu);
    EXPECT_EQ(ReadColourParameter(u"  16711680 blue").Value(), 0xFF0000u);
    EXPECT_EQ(ReadColourParameter(u"-1").Value(), 0xFFFFFFu) << "the top byte is dropped";
    EXPECT_EQ(ReadColourParameter(u"0x00FF00").Value(), 0u) << "decimal only";
    EXPECT_EQ(ReadColourParameter(u"").Value(), 0u);
    EXPECT_EQ(ReadRealParameter(u"1500"), 1500.0f);
    EXPECT_EQ(ReadRealParameter(u" -2.5e1x"), -25.0f);
    // The expected value is the float literal, so the text must round to exactly the
    // single-precision 0.1.
    EXPECT_EQ(ReadRealParameter(u"0.1"), 0.1f) << "held in single precision";
    EXPECT_EQ(ReadRealParameter(u"-1e999"), -FLT_MAX);
    EXPECT_EQ(ReadRealParameter(u"nan"), 0.0f);
    EXPECT_EQ(ReadIntegerParameter(u"\t+42abc"), 42);
}

} // namespace
} // namespace zrk
