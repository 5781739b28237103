/*
 * Reads the parameters text of the host's commands as integers, colours, reals, paging modifiers
 * and format-operation fields. Each reader works on a view of the text and leaves number
 * conversion to the platform's wide-character routines.
 */
#include "command_parameters.h"

#include "platform/text_convert.h"

namespace zrk {

int32_t ReadIntegerParameter(std::u16string_view text) {
    return platform::wtoi(text);
}

platform::Colour ReadColourParameter(std::u16string_view text) {
    return platform::Colour(uint32_t(platform::wtoi(text)));
}

float ReadRealParameter(std::u16string_view text) {
    return platform::NarrowToFloat(platform::wtof(text));
}

std::optional<PageModifiers> ReadPageModifiers(std::u16string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    return PageModifiers{text[0] == u'1', text[1] == u'1'};
}

FormatOperationFields ReadFormatOperation(std::u16string_view text) {
    FormatOperationFields fields;
    size_t start = 0;
    size_t comma = text.find(u',');
    // A leading comma leaves the type field empty, so nothing is read and fieldsRead stays 0.
    if (comma == 0)
        return fields;
    // Each pass converts the text from start up to the next comma, so text after the last comma is
    // never read: "0,3,5" gives fieldsRead 2, while "0,3,5," gives 3.
    for (; comma != std::u16string_view::npos; comma = text.find(u',', start)) {
        const std::u16string_view field = text.substr(start, comma - start);
        switch (fields.fieldsRead) {
        case 0:
            fields.type = int16_t(ReadIntegerParameter(field)); // the low 16 bits
            break;
        case 1:
            fields.insertLine = ReadIntegerParameter(field);
            break;
        case 2:
            fields.deleteLine = ReadIntegerParameter(field);
            break;
        case 3:
            fields.scaling = ReadRealParameter(field);
            break;
        // A fifth field ends the reading, so fieldsRead never passes 4.
        default:
            return fields;
        }
        ++fields.fieldsRead;
        start = comma + 1;
    }
    return fields;
}

} // namespace zrk
