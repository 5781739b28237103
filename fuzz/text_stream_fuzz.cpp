// Reads fuzzed UTF-16 text into a structured text stream (the clipboard grid codec) and checks
// the shape of what it read: only row items, every row closed by a last field, fields without
// line ends, TABs, control characters or surrounding blanks; every unit outside Latin-1 kept, in
// order (reading works on whole units); writing the rows out and reading them back gives the
// same rows.
#include "textstream/text_stream.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using zrk::CTextStream;
using zrk::CTextStreamItem;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "text stream fuzz: %s\n", what);
    std::abort();
}

bool IsBlankEnd(char16_t c) {
    return c == u' ' || c == u'\t';
}

void CheckShape(const CTextStream& stream) {
    for (const auto& item : stream) {
        if (item.kind != CTextStreamItem::listITEM && item.kind != CTextStreamItem::listENDITEM)
            Fail("an item that is no field");
        if (item.extra != 0)
            Fail("an item with extra data");
        if (!item.text.empty() && (IsBlankEnd(item.text.front()) || IsBlankEnd(item.text.back())))
            Fail("a field with surrounding blanks");
        for (char16_t c : item.text) {
            if (c == u'\t' || c == u'\r' || c == u'\n')
                Fail("a field holding a TAB or a line end");
            if (c < 32)
                Fail("a field holding a control character, which reading drops");
        }
    }
    if (stream.GetCount() > 0 &&
        stream.GetAt(stream.GetCount() - 1).kind != CTextStreamItem::listENDITEM)
        Fail("the last row is not closed");
}

// Reading drops or trims only units below 0x100 (controls, line ends, TABs, blanks).
std::u16string BeyondLatinOne(std::u16string_view text) {
    std::u16string kept;
    for (char16_t c : text)
        if (c >= 0x100)
            kept += c;
    return kept;
}

void CheckUnitsKept(std::u16string_view text, const CTextStream& stream) {
    std::u16string fields;
    for (const auto& item : stream)
        fields += item.text;
    if (BeyondLatinOne(fields) != BeyondLatinOne(text))
        Fail("a unit outside Latin-1 changed, moved or went missing");
}

bool SameItems(const CTextStream& a, const CTextStream& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (size_t i = 0; i < a.GetCount(); ++i)
        if (a.GetAt(i).kind != b.GetAt(i).kind || a.GetAt(i).text != b.GetAt(i).text)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    CTextStream stream;
    if (!stream.LoadFromString(text))
        Fail("LoadFromString returned false");
    CheckShape(stream);
    CheckUnitsKept(text, stream);

    std::u16string written;
    if (!stream.SaveToString(written))
        Fail("SaveToString returned false");
    CTextStream again;
    again.LoadFromString(written);
    if (!SameItems(stream, again))
        Fail("rows read back from their own text differ");
    return 0;
}
