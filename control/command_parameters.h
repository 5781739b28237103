// Readers of the parameters text of the host's commands. Numbers are read as the C library's
// wide-character conversions read them (platform::wtoi, platform::wtof): leading white space,
// an optional sign, digits up to the first other character, 0 when there are none.
#pragma once

#include "platform/colour.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zrk {

int32_t ReadIntegerParameter(std::u16string_view text);
// An integer taken as a 0x00BBGGRR colour (red in the low byte; the top byte is dropped).
platform::Colour ReadColourParameter(std::u16string_view text);
// A real, held in single precision (out-of-range values saturate, never infinite).
float ReadRealParameter(std::u16string_view text);

// The modifiers of the paging commands: two flag characters, each '1' for held; none when the
// text is shorter than two characters.
struct PageModifiers {
    bool shift = false;
    bool ctrl = false;
};
std::optional<PageModifiers> ReadPageModifiers(std::u16string_view text);

// "format operation": the axis-line move passed on from another control, as comma-terminated
// fields type, insertline, deleteline, scaling. A field counts only when a comma follows it
// (the text "1,4,9,0.5" leaves scaling at 0); nothing is read when the text has no comma or
// starts with one; fields after the fourth are skipped.
struct FormatOperationFields {
    int16_t type = 0; // 0 columns (the horizontal axis), 1 rows (the vertical axis)
    int32_t insertLine = 0;
    int32_t deleteLine = 0;
    float scaling = 0.0f;
    int fieldsRead = 0; // 0..4

    // Type, insert line and delete line were all given; scaling may default to 0.
    bool IsComplete() const { return fieldsRead >= 3; }
};
FormatOperationFields ReadFormatOperation(std::u16string_view text);

} // namespace zrk
