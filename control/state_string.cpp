#include "state_string.h"

#include "platform/text_convert.h"
#include "platform/text_format.h"

#include <cmath>

namespace zrk {

namespace {

std::u16string Flag(std::u16string_view key, uint8_t value) {
    return std::u16string(key) + (value ? u"1;" : u"0;");
}

// A field that only 0..3 makes sense for (layout position, display lines, sheet format).
constexpr uint8_t kLastMode = 3;

void StoreMode(std::u16string_view value, uint8_t& field) {
    const auto low8 = uint8_t(platform::wtoi(value)); // the stored texts keep the low 8 bits
    if (low8 <= kLastMode)
        field = low8;
}

void StoreSplit(std::u16string_view value, float& field) {
    const float split = platform::NarrowToFloat(platform::wtof(value));
    if (split >= 0.0f && split <= 1.0f)
        field = split;
}

void StoreLimit(std::u16string_view value, float& field) {
    field = platform::NarrowToFloat(platform::wtof(value));
}

void ApplyEntry(std::u16string_view key, std::u16string_view value, ViewState& view,
                GraphViewingLimits* limits) {
    if (key == u"x1:" || key == u"y1:" || key == u"x2:" || key == u"y2:") {
        (void)platform::wtoi(value); // an old window position, read and not used
        return;
    }
    struct LimitKey {
        std::u16string_view key;
        float GraphViewingLimits::*field;
    };
    static constexpr LimitKey kLimitKeys[] = {
        {u"h1:", &GraphViewingLimits::horizontalMinimum},
        {u"h2:", &GraphViewingLimits::horizontalMaximum},
        {u"v1:", &GraphViewingLimits::verticalMinimum},
        {u"v2:", &GraphViewingLimits::verticalMaximum},
        {u"d1:", &GraphViewingLimits::depthMinimum},
        {u"d2:", &GraphViewingLimits::depthMaximum},
    };
    for (const auto& limit : kLimitKeys) {
        if (key != limit.key)
            continue;
        if (limits)
            StoreLimit(value, limits->*limit.field);
        return;
    }
    struct FlagKey {
        std::u16string_view key;
        uint8_t ViewState::*field;
    };
    static constexpr FlagKey kFlagKeys[] = {
        {u"3d:", &ViewState::graph3D},
        {u"bm:", &ViewState::bigMap},
        {u"dh:", &ViewState::horizontalIndexed},
        {u"dv:", &ViewState::verticalIndexed},
    };
    for (const auto& flag : kFlagKeys) {
        if (key == flag.key) {
            view.*flag.field = value == u"1" ? 1 : 0;
            return;
        }
    }
    if (key == u"lm:")
        StoreMode(value, view.displayLines);
    else if (key == u"mf:")
        StoreMode(value, view.sheetFormat);
    else if (key == u"md:")
        StoreMode(value, view.layoutPosition);
    else if (key == u"sp:")
        StoreSplit(value, view.splitFraction);
}

} // namespace

std::u16string WriteStateString(const ViewState& view, const GraphViewingLimits* limits) {
    using platform::Format;
    std::u16string text;
    if (limits) {
        text += Format(u"h1:%f;", {limits->horizontalMinimum});
        text += Format(u"h2:%f;", {limits->horizontalMaximum});
        text += Format(u"v1:%f;", {limits->verticalMinimum});
        text += Format(u"v2:%f;", {limits->verticalMaximum});
        text += Format(u"d1:%f;", {limits->depthMinimum});
        text += Format(u"d2:%f;", {limits->depthMaximum});
    }
    text += Flag(u"3d:", view.graph3D);
    text += Format(u"lm:%d;", {view.displayLines});
    text += Format(u"sp:%f;", {view.splitFraction});
    text += Format(u"mf:%d;", {view.sheetFormat});
    text += Format(u"md:%d;", {view.layoutPosition});
    text += Flag(u"bm:", view.bigMap);
    text += Flag(u"dh:", view.horizontalIndexed);
    text += Flag(u"dv:", view.verticalIndexed);
    return text;
}

void ApplyStateString(std::u16string_view text, ViewState& view, GraphViewingLimits* limits) {
    // One pass: a token ends before the next ';', or with the line feed when one comes first
    // (the line feed stays in the token), or at the end of the text. Each character is looked
    // at once, so a long stored text reads in time proportional to its length.
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const bool lineFeed = !atEnd && text[i] == u'\n';
        if (!atEnd && !lineFeed && text[i] != u';')
            continue;
        const size_t end = lineFeed ? i + 1 : i;
        const std::u16string_view token = text.substr(start, end - start);
        start = i + 1;
        if (token.size() >= 4)
            ApplyEntry(token.substr(0, 3), token.substr(3), view, limits);
    }
}

} // namespace zrk
