// Rectangles of cell texts to and from the clipboard's text grid: one line per y, one
// TAB-separated field per x, CR LF line ends (the tab-separated form of CTextStream).
#include "model/zrk_data_parameter.h"

#include "platform/codes.h"
#include "platform/control_site.h"
#include "textstream/text_stream.h"

#include <algorithm>

namespace zrk {

namespace {

// Pads a pasted line that is shorter than the widest one.
constexpr std::u16string_view kMissingField = u"(null)";

constexpr std::u16string_view kClippedWarning =
    u"One or more of the pasted values were clipped to their min/max values.";
constexpr std::u16string_view kPasteCaption = u"Paste";

} // namespace

bool CZRKData_Parameter::ClipboardHasText(const platform::ControlSite& site) {
    return site.ClipboardHasText();
}

bool CZRKData_Parameter::WriteClipboardTable(platform::ControlSite& site, uint32_t cols,
                                             uint32_t rows,
                                             const std::vector<std::u16string>& list) {
    if (cols == 0 || rows == 0 || uint64_t(cols) * rows != list.size())
        return false;
    CTextStream stream;
    for (size_t k = 0; k < list.size(); ++k) {
        const bool endsLine = k % cols == cols - 1;
        stream.AddItem(endsLine ? CTextStreamItem::listENDITEM : CTextStreamItem::listITEM, list[k],
                       0);
    }
    std::u16string text;
    stream.SaveToString(text);
    return site.SetClipboardText(text);
}

bool CZRKData_Parameter::ReadClipboardStream(platform::ControlSite& site, CTextStream& stream,
                                             uint32_t& cols, uint32_t& rows) {
    cols = 0;
    rows = 0;
    if (!site.ClipboardHasText())
        return false;
    const std::optional<std::u16string> block = site.GetClipboardText();
    if (!block)
        return false;
    // The clipboard block is zero-terminated: the text ends at its first NUL.
    std::u16string_view text = *block;
    text = text.substr(0, text.find(u'\0'));
    stream.LoadFromString(text);

    uint32_t fieldsOnLine = 0;
    for (const auto& item : stream) {
        cols = std::max(cols, ++fieldsOnLine);
        if (item.kind == CTextStreamItem::listENDITEM) {
            ++rows;
            fieldsOnLine = 0;
        }
    }
    return true;
}

bool CZRKData_Parameter::ReadClipboardTable(platform::ControlSite& site, uint32_t& cols,
                                            uint32_t& rows, std::vector<std::u16string>& list) {
    list.clear();
    CTextStream stream;
    if (!ReadClipboardStream(site, stream, cols, rows))
        return false;
    list.reserve(size_t(cols) * rows);
    uint32_t fieldsOnLine = 0;
    for (const auto& item : stream) {
        list.push_back(item.text);
        ++fieldsOnLine;
        if (item.kind != CTextStreamItem::listENDITEM)
            continue;
        for (; fieldsOnLine < cols; ++fieldsOnLine)
            list.emplace_back(kMissingField);
        fieldsOnLine = 0;
    }
    return true;
}

// The grid holds the part of the rectangle that lies in the map (see ClampToMap), so its size
// is bounded by the map however far the rectangle reaches; a rectangle with no cell in the map
// copies nothing. Cells of that part beyond ncells show as unreadable ("3rd").
bool CZRKData_Parameter::CopyCellsToClipboard(platform::ControlSite& site, uint32_t x0, uint32_t y0,
                                              uint32_t x1, uint32_t y1) const {
    int64_t nx = 0;
    int64_t ny = 0;
    if (!ndimensions || x1 < x0 || y1 < y0 || !GetMapCounts(nx, ny))
        return false;
    // The clipboard texts use the data-entry format and decimals; without them there is no
    // text to copy.
    if (!deformat || !deprecision)
        return false;
    if (!ClampToMap(x0, y0, x1, y1))
        return false;
    const uint16_t format = *deformat;
    const uint16_t decimals = *deprecision;
    std::vector<std::u16string> list;
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
    for (uint64_t y = y0; y <= y1; ++y) {
        int64_t index = int64_t(x0) * ny + int64_t(y);
        for (uint64_t x = x0; x <= x1; ++x, index += ny) {
            // A cell index beyond 32 bits names no cell: it is shown as unreadable. Every other
            // cell gets FormatCellText's own failure text (a cell beyond ncells is "3rd").
            if (index <= int64_t(UINT32_MAX))
                FormatCellText(CellIndex(index), format, decimals, text, colour, hasColour);
            else
                text = u"3rd";
            list.push_back(text);
        }
    }
    return WriteClipboardTable(site, x1 - x0 + 1, y1 - y0 + 1, list);
}

// The fields are walked as the table lists them, line by line, each line padded to `cols` with
// "(null)"; but only the part of the grid that lands in the map is visited (padding included),
// so a ragged text cannot make the walk or its memory grow with cols x rows.
bool CZRKData_Parameter::PasteCellsFromClipboard(platform::ControlSite& site, uint32_t x0,
                                                 uint32_t y0, uint32_t& x1, uint32_t& y1,
                                                 bool write) {
    if (!ndimensions || x1 < x0 || y1 < y0 || !ClipboardHasText(site))
        return false;
    uint32_t cols = 0;
    uint32_t rows = 0;
    CTextStream stream;
    if (!ReadClipboardStream(site, stream, cols, rows) || cols == 0 || rows == 0)
        return false;
    int64_t nx = 0;
    int64_t ny = 0;
    if (!GetMapCounts(nx, ny))
        return false;
    uint32_t lastX = UINT32_MAX;
    uint32_t lastY = UINT32_MAX;
    const bool anyCell = ClampToMap(x0, y0, lastX, lastY);
    lastX = uint32_t(std::min<uint64_t>(lastX, uint64_t(x0) + cols - 1));

    // With units the fields are numbers; without, string-list texts.
    const bool numeric = units != nullptr;
    int64_t extentX = x0;
    int64_t extentY = y0;
    bool allInRange = true;
    auto place = [&](uint64_t x, uint64_t y, std::u16string_view text) {
        // x and y lie in the map here: the index stays below 2^62.
        const int64_t index = int64_t(x) * ny + int64_t(y);
        if (!IsAddressable(index))
            return;
        float value = 0.0f;
        if (numeric && ParseValueText(text, value) && !SetCellValue(CellIndex(index), value, write))
            allInRange = false;
        if (!numeric)
            SetCellFromStringText(CellIndex(index), text, write);
        extentX = std::max(extentX, int64_t(x));
        extentY = std::max(extentY, int64_t(y));
    };
    uint64_t y = y0;
    uint64_t x = x0;
    for (const auto& item : stream) {
        if (!anyCell || y > lastY)
            break;
        if (x <= lastX)
            place(x, y, item.text);
        ++x;
        if (item.kind != CTextStreamItem::listENDITEM)
            continue;
        for (; x <= lastX; ++x)
            place(x, y, kMissingField);
        x = x0;
        ++y;
    }
    x1 = uint32_t(extentX);
    y1 = uint32_t(extentY);
    if (write && !allInRange)
        site.MessageBox(kClippedWarning, kPasteCaption,
                        platform::MessageBoxStyle::Ok | platform::MessageBoxStyle::IconInformation);
    return allInRange;
}

} // namespace zrk
