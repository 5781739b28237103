// The state string: the text a control writes, the reader's quirks that stored texts rely on,
// the values it refuses, and a round trip into a second control.
#include "control_host.h"

#include "control/state_string.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace zrk::test {
namespace {

TEST(StateString, ANewControlWritesItsStartValues) {
    ControlHost host;
    platform::BSTR text = nullptr;
    host.display->GetStateString(&text);
    EXPECT_EQ(std::u16string(text),
              u"h1:0.000000;h2:0.000000;v1:0.000000;v2:0.000000;d1:0.000000;d2:0.000000;"
              u"3d:0;lm:0;sp:0.520000;mf:0;md:0;bm:0;dh:1;dv:0;");
    platform::SysFreeString(text);
}

TEST(StateString, WritesTheCurrentLimitsAndEveryField) {
    ViewState view;
    view.graph3D = 7; // any non-zero flag writes 1
    view.displayLines = 2;
    view.splitFraction = 0.3f;
    view.sheetFormat = 3;
    view.layoutPosition = 1;
    view.bigMap = 1;
    view.horizontalIndexed = 0;
    view.verticalIndexed = 1;
    GraphViewingLimits limits{6500.0f, 100.0f, 250.5f, 500.0f, -20.0f, -1.25f};
    EXPECT_EQ(WriteStateString(view, &limits),
              u"h1:500.000000;h2:6500.000000;v1:-20.000000;v2:100.000000;d1:-1.250000;"
              u"d2:250.500000;3d:1;lm:2;sp:0.300000;mf:3;md:1;bm:1;dh:0;dv:1;");
    // Without a graph there are no limits to write.
    EXPECT_EQ(WriteStateString(view, nullptr), u"3d:1;lm:2;sp:0.300000;mf:3;md:1;bm:1;dh:0;dv:1;");
}

struct ReadCase {
    const char* name;
    std::u16string text;
    ViewState expected; // from a fresh ViewState
};

ViewState With(void (*change)(ViewState&)) {
    ViewState v;
    change(v);
    return v;
}

class StateStringReading : public testing::TestWithParam<ReadCase> {};

TEST_P(StateStringReading, ChangesOnlyWhatTheTextNames) {
    const ReadCase& c = GetParam();
    ViewState view;
    GraphViewingLimits limits;
    ApplyStateString(c.text, view, &limits);
    EXPECT_EQ(view.layoutPosition, c.expected.layoutPosition);
    EXPECT_EQ(view.graph3D, c.expected.graph3D);
    EXPECT_EQ(view.displayLines, c.expected.displayLines);
    EXPECT_EQ(view.sheetFormat, c.expected.sheetFormat);
    EXPECT_EQ(view.splitFraction, c.expected.splitFraction);
    EXPECT_EQ(view.bigMap, c.expected.bigMap);
    EXPECT_EQ(view.horizontalIndexed, c.expected.horizontalIndexed);
    EXPECT_EQ(view.verticalIndexed, c.expected.verticalIndexed);
    EXPECT_EQ(limits, GraphViewingLimits{});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StateStringReading,
    testing::Values(
        ReadCase{"NoFinalSemicolon", u"md:2;3d:1", With([](ViewState& v) {
                     v.layoutPosition = 2;
                     v.graph3D = 1;
                 })},
        ReadCase{"FlagIsOnlyTheTextOne", u"3d:true;bm:11;dh: 1;",
                 With([](ViewState& v) { v.horizontalIndexed = 0; })},
        ReadCase{"KeysAreCaseSensitive", u"MD:2;3D:1;", ViewState{}},
        ReadCase{"EmptyTokensAreSkipped", u";;md:1;;",
                 With([](ViewState& v) { v.layoutPosition = 1; })},
        ReadCase{"WindowPositionsAreReadAndDropped", u"x1:5;y1:7;x2:9;y2:11;", ViewState{}},
        // The line feed ends a token and stays in its value.
        ReadCase{"LineFeedStaysInTheValue", u"bm:1\nmd:2\ndv:1;", With([](ViewState& v) {
                     v.layoutPosition = 2;
                     v.verticalIndexed = 1;
                 })},
        ReadCase{"LineFeedBeforeTheSemicolon", u"lm:3\n;sp:0.25", With([](ViewState& v) {
                     v.displayLines = 3;
                     v.splitFraction = 0.25f;
                 })},
        ReadCase{"RepeatedKeyTakesItsLastValue", u"md:1;md:3;",
                 With([](ViewState& v) { v.layoutPosition = 3; })},
        ReadCase{"ValueThatDoesNotConvertIsZero", u"lm:2;lm:x;sp:abc;",
                 With([](ViewState& v) { v.splitFraction = 0.0f; })},
        ReadCase{"ShortTokensAreSkipped", u"md:;bm;lm:", ViewState{}},
        // Integers keep their low 8 bits: 258 is 2.
        ReadCase{"LowEightBits", u"mf:258;md:-253;", With([](ViewState& v) {
                     v.sheetFormat = 2;
                     v.layoutPosition = 3;
                 })},
        // Values that would break the layout leave their fields as they were.
        ReadCase{"ModesOutsideTheirRange", u"md:4;lm:255;mf:-1;", ViewState{}},
        ReadCase{"SplitOutsideZeroToOne", u"sp:1.5;sp:-0.01;sp:1e999;", ViewState{}},
        ReadCase{"SplitAtItsEnds", u"sp:1;", With([](ViewState& v) { v.splitFraction = 1.0f; })}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(StateString, LimitsAreReadInSinglePrecisionWhenThereIsAGraph) {
    ViewState view;
    GraphViewingLimits limits;
    ApplyStateString(u"h1:0.1;h2: 6500.25xyz;v1:-3;v2:1e999;d1:;d2:12.5;", view, &limits);
    EXPECT_EQ(limits.horizontalMinimum, 0.1f);
    EXPECT_EQ(limits.horizontalMaximum, 6500.25f);
    EXPECT_EQ(limits.verticalMinimum, -3.0f);
    EXPECT_EQ(limits.verticalMaximum, FLT_MAX); // beyond single precision: the largest float
    EXPECT_EQ(limits.depthMinimum, 0.0f);       // a token of three characters is skipped
    EXPECT_EQ(limits.depthMaximum, 12.5f);
    ApplyStateString(u"h1:7;", view, nullptr); // without a graph, nothing to store into
}

// A host hands back whatever it stored: a text of a few hundred thousand entries, separated by
// ';' or by line feeds, reads in one pass to its last entry (a reader that searched ahead from
// every token for the next separator would never finish it).
TEST(StateString, AVeryLongTextReadsToItsLastEntry) {
    for (const std::u16string_view separator : {u";", u"\n"}) {
        std::u16string text;
        for (int i = 0; i < 300000; ++i)
            text += std::u16string(u"zz:1") + std::u16string(separator);
        text += u"md:2;bm:1;";
        ViewState view;
        ApplyStateString(text, view, nullptr);
        EXPECT_EQ(view.layoutPosition, 2);
        EXPECT_EQ(view.bigMap, 1);
    }
}

// A host saves the text of one control and gives it to a new one after that one's first paint.
TEST(StateString, RoundTripIntoASecondControl) {
    ControlHost first;
    first.DescribeMap(16, 12);
    first.Paint({0, 0, 800, 400});
    first.display->SetStateString(u"h1:1.5;h2:14.25;v1:0.5;v2:10;d1:-5;d2:300;3d:1;lm:2;"
                                  u"sp:0.35;mf:1;md:2;bm:1;dh:0;dv:1;");
    platform::BSTR saved = nullptr;
    first.display->GetStateString(&saved);

    ControlHost second;
    second.DescribeMap(16, 12);
    second.Paint({0, 0, 800, 400});
    second.display->SetStateString(saved);
    platform::BSTR again = nullptr;
    second.display->GetStateString(&again);
    EXPECT_EQ(std::u16string(again), std::u16string(saved));
    EXPECT_EQ(second.control->Graph().CurrentLimits(), first.control->Graph().CurrentLimits());
    EXPECT_EQ(second.View().splitFraction, 0.35f);
    EXPECT_EQ(second.View().layoutPosition, 2);
    platform::SysFreeString(saved);
    platform::SysFreeString(again);
}

} // namespace
} // namespace zrk::test
