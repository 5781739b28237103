// The parameter model's parsers of typed and pasted cell text, over fuzzed UTF-16 text, checked
// against their definitions: binary and hexadecimal digits placed by position (a foreign
// character gives 0 and false; shifts of 64 bits or more add nothing), decimal text read as
// wtoi64 does, real text read as wtof does and narrowed to single precision.
#include "model/zrk_data_parameter.h"

#include "platform/text_convert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using zrk::CZRKData_Parameter;
using zrk::RawValue;

[[noreturn]] void Fail(const char* what, const std::u16string& text) {
    std::fprintf(stderr, "value text fuzz: %s for \"%s\"\n", what, platform::Narrow(text).c_str());
    std::abort();
}

int DigitValue(char16_t c, int base) {
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    return digit < base ? digit : -1;
}

// `bitsPerDigit` 1 for binary, 4 for hexadecimal.
bool ExpectedPositional(const std::u16string& text, int bitsPerDigit, RawValue& raw) {
    raw = 0;
    size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        int digit = DigitValue(text[i], 1 << bitsPerDigit);
        if (digit < 0) {
            raw = 0;
            return false;
        }
        size_t shift = size_t(bitsPerDigit) * (length - 1 - i);
        if (shift < 64)
            raw += RawValue(digit) << shift;
    }
    return true;
}

void CheckPositional(const std::u16string& text, int bitsPerDigit) {
    RawValue expected = 0;
    bool expectedOk = ExpectedPositional(text, bitsPerDigit, expected);
    RawValue raw = 12345;
    bool ok = bitsPerDigit == 1 ? CZRKData_Parameter::ParseBinaryText(text, raw)
                                : CZRKData_Parameter::ParseHexText(text, raw);
    if (ok != expectedOk || raw != expected)
        Fail(bitsPerDigit == 1 ? "ParseBinaryText" : "ParseHexText", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));

    CheckPositional(text, 1);
    CheckPositional(text, 4);

    RawValue raw = 0;
    if (!CZRKData_Parameter::ParseDecimalText(text, raw) || raw != RawValue(platform::wtoi64(text)))
        Fail("ParseDecimalText", text);

    float value = 1.0f;
    float expected = platform::NarrowToFloat(platform::wtof(text));
    if (!CZRKData_Parameter::ParseValueText(text, value) ||
        std::memcmp(&value, &expected, sizeof value) != 0)
        Fail("ParseValueText", text);
    return 0;
}
