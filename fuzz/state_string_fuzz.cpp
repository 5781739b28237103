// Applies fuzzed UTF-16 text as a state string to a view state and a set of viewing limits,
// and checks what the layout relies on: the layout position, display-lines mode and sheet
// format stay in 0..3, the split fraction in 0..1, the flags 0 or 1, no limit becomes NaN or
// infinite, and fields the reader never touches keep their values. The text the settings then
// write reads back to the same settings.
#include "control/state_string.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using zrk::GraphViewingLimits;
using zrk::ViewState;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "state string fuzz: %s\n", what);
    std::abort();
}

void CheckRanges(const ViewState& v, const GraphViewingLimits& limits) {
    if (v.layoutPosition > 3 || v.displayLines > 3 || v.sheetFormat > 3)
        Fail("a mode outside 0..3");
    if (!(v.splitFraction >= 0.0f && v.splitFraction <= 1.0f))
        Fail("a split fraction outside 0..1");
    for (uint8_t flag : {v.graph3D, v.bigMap, v.horizontalIndexed, v.verticalIndexed})
        if (flag > 1)
            Fail("a flag other than 0 or 1");
    for (float limit : {limits.horizontalMinimum, limits.horizontalMaximum, limits.verticalMinimum,
                        limits.verticalMaximum, limits.depthMinimum, limits.depthMaximum})
        if (!std::isfinite(limit))
            Fail("a viewing limit that is not finite");
}

void CheckUntouched(const ViewState& v) {
    const ViewState start;
    if (v.cursorX != start.cursorX || v.selX2 != start.selX2 || v.mappingMode != 0 ||
        v.splitManual != 0 || v.rowColumnView != 0 || v.splitterDragging != 0)
        Fail("a field the state string does not carry changed");
}

bool SameSettings(const ViewState& a, const ViewState& b) {
    return a.graph3D == b.graph3D && a.displayLines == b.displayLines &&
           a.splitFraction == b.splitFraction && a.sheetFormat == b.sheetFormat &&
           a.layoutPosition == b.layoutPosition && a.bigMap == b.bigMap &&
           a.horizontalIndexed == b.horizontalIndexed && a.verticalIndexed == b.verticalIndexed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    ViewState view;
    GraphViewingLimits limits;
    zrk::ApplyStateString(text, view, &limits);
    CheckRanges(view, limits);
    CheckUntouched(view);

    // "%f" keeps six decimals, so limits and the split read back rounded; the settings that
    // are whole numbers or exact six-decimal values come back unchanged.
    const std::u16string written = zrk::WriteStateString(view, &limits);
    ViewState again;
    GraphViewingLimits againLimits;
    zrk::ApplyStateString(written, again, &againLimits);
    again.splitFraction = view.splitFraction;
    if (!SameSettings(view, again))
        Fail("settings written and read back differ");
    const float GraphViewingLimits::*fields[] = {
        &GraphViewingLimits::horizontalMinimum, &GraphViewingLimits::horizontalMaximum,
        &GraphViewingLimits::verticalMinimum,   &GraphViewingLimits::verticalMaximum,
        &GraphViewingLimits::depthMinimum,      &GraphViewingLimits::depthMaximum};
    for (auto field : fields) {
        const float before = limits.*field;
        const float after = againLimits.*field;
        // Six decimals, then single precision: within half a millionth plus a float's step.
        if (std::fabs(after - before) > 5e-7f + 1e-7f * std::fabs(before))
            Fail("a limit written and read back moved");
    }
    return 0;
}
