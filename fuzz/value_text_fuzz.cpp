// The parameter model's parsers of typed and pasted cell text, over fuzzed UTF-16 text, checked
// against their definitions: binary and hexadecimal digits placed by position (a foreign
// character gives 0 and false; shifts of 64 bits or more add nothing), decimal text read as
// wtoi64 does, real text read as wtof does and narrowed to single precision. The decimal number
// then goes into the middle cell of three, signed and unsigned, of one, two and four bytes, as a
// raw entry and as a raw nudge: the entry keeps a number the cell can hold (its bits, or for a
// signed cell a negative number) and otherwise stores the nearer limit; the nudge moves the
// value in the linear (offset-binary) form and stops at its ends; the other cells never change.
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

// Three cells of `width` bytes; the middle one is the cell under test, the others guard it.
struct ThreeCells {
    ThreeCells(uint16_t cellWidth, int32_t isSigned) : width(cellWidth), signedCells(isSigned) {
        map.datamap = words;
        map.bytespercell = &width;
        map.psigned = &signedCells;
        map.prescale = &noPreScale;
        map.ncells = &cells;
    }
    RawValue Cell(int i) const {
        const auto* bytes = reinterpret_cast<const uint8_t*>(words) + i * width;
        RawValue raw = 0;
        for (int b = 0; b < width; ++b)
            raw = (raw << 8) | bytes[b];
        return raw;
    }
    void SetCell(int i, RawValue raw) {
        auto* bytes = reinterpret_cast<uint8_t*>(words) + i * width;
        for (int b = width - 1; b >= 0; --b, raw >>= 8)
            bytes[b] = uint8_t(raw);
    }

    uint16_t words[6] = {0x5A5A, 0x5A5A, 0x5A5A, 0x5A5A, 0x5A5A, 0x5A5A};
    uint16_t width;
    int32_t signedCells;
    int32_t noPreScale = 0;
    int32_t cells = 3;
    CZRKData_Parameter map;
};

void CheckGuards(const ThreeCells& cells, const std::u16string& text) {
    const RawValue guard = cells.width == 1 ? 0x5A : cells.width == 2 ? 0x5A5A : 0x5A5A5A5A;
    if (cells.Cell(0) != guard || cells.Cell(2) != guard)
        Fail("a raw write changed a neighbouring cell", text);
}

void CheckRawEntry(uint16_t width, int32_t isSigned, int64_t number, const std::u16string& text) {
    ThreeCells cells(width, isSigned);
    const RawValue top = (RawValue(1) << (8 * width)) - 1;
    const RawValue half = RawValue(1) << (8 * width - 1);
    RawValue expected = RawValue(number);
    bool fits = expected <= top;
    if (isSigned != 0) {
        fits = number >= -int64_t(half) && (number < 0 || RawValue(number) <= top);
        expected = fits ? RawValue(number) & top : number < 0 ? half : half - 1;
    } else if (!fits) {
        expected = top;
    }
    if (cells.map.SetCellRawClipped(1, RawValue(number), true) != fits || cells.Cell(1) != expected)
        Fail("SetCellRawClipped", text);
    CheckGuards(cells, text);
}

// `start` is the cell's stored value; the nudge is checked in the linear form.
void CheckNudge(uint16_t width, int32_t isSigned, RawValue start, int64_t delta,
                const std::u16string& text) {
    ThreeCells cells(width, isSigned);
    const RawValue top = (RawValue(1) << (8 * width)) - 1;
    const RawValue signFlip = isSigned != 0 ? RawValue(1) << (8 * width - 1) : 0;
    start &= top;
    cells.SetCell(1, start);
    const int64_t linear = int64_t(start ^ signFlip); // 0 .. 2^32 - 1
    int64_t moved = 0;
    bool fits =
        !__builtin_add_overflow(linear, delta, &moved) && moved >= 0 && RawValue(moved) <= top;
    RawValue expected = fits ? RawValue(moved) : delta < 0 ? 0 : top;
    expected ^= signFlip;
    if (cells.map.AddToCellRaw(1, delta, false) != fits || cells.Cell(1) != start)
        Fail("AddToCellRaw dry run", text);
    if (cells.map.AddToCellRaw(1, delta, true) != fits || cells.Cell(1) != expected)
        Fail("AddToCellRaw", text);
    CheckGuards(cells, text);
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

    const int64_t number = int64_t(raw);
    // The cell's start value comes from the text's first units.
    const RawValue start =
        text.empty() ? 0 : RawValue(text[0]) | (RawValue(text.size() > 1 ? text[1] : 0) << 16);
    for (uint16_t width : {uint16_t(1), uint16_t(2), uint16_t(4)}) {
        for (int32_t isSigned : {0, 1}) {
            CheckRawEntry(width, isSigned, number, text);
            CheckNudge(width, isSigned, start, number, text);
        }
    }

    float value = 1.0f;
    float expected = platform::NarrowToFloat(platform::wtof(text));
    if (!CZRKData_Parameter::ParseValueText(text, value) ||
        std::memcmp(&value, &expected, sizeof value) != 0)
        Fail("ParseValueText", text);
    return 0;
}
