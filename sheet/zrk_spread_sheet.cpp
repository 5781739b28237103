/*
 * Builds the sheet, stores what the control binds, and answers grid-size and cell-index questions
 * from the host's axis counts. The view fields are bound by reference at construction, so the
 * ViewState must outlive the sheet. The setters keep only pointers, which later calls read again.
 */
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"

#include <algorithm>
#include <limits>

namespace zrk {

const platform::Font CZRKSpreadSheet::kCellFont{u"Arial", 90, false};
const platform::Font CZRKSpreadSheet::kHeaderFont{u"Arial", 85, false};
const platform::Font CZRKSpreadSheet::kSmallCellFont{u"Arial", 80, false};
const platform::Font CZRKSpreadSheet::kBigMapFont{u"Arial", 180, false};
const platform::Font CZRKSpreadSheet::kEditFont{u"Arial bold", 90, true};

CZRKSpreadSheet::CZRKSpreadSheet(ViewState& view, CSheetOwner& owner)
    : cursorX(view.cursorX), cursorY(view.cursorY), cursor2X(view.cursor2X),
      cursor2Y(view.cursor2Y), rowColumnView(view.rowColumnView), selX1(view.selX1),
      selY1(view.selY1), selX2(view.selX2), selY2(view.selY2), graph3D(view.graph3D),
      displayLines(view.displayLines), sheetFormat(view.sheetFormat), mappingMode(view.mappingMode),
      bigMap(view.bigMap), horizontalIndexed(view.horizontalIndexed),
      verticalIndexed(view.verticalIndexed), m_owner(owner), m_colours(SheetColours::Initial()) {}

CZRKSpreadSheet::~CZRKSpreadSheet() {
    ClearUndo();
    ClearLogHits();
}

void CZRKSpreadSheet::SetMap(CZRKData_Parameter* map, bool map2D) {
    m_map = map;
    m_map2D = map2D;
}

void CZRKSpreadSheet::SetColumnAxis(const SheetAxis& axis) {
    m_columnAxis = axis;
}

void CZRKSpreadSheet::SetRowAxis(const SheetAxis& axis) {
    m_rowAxis = axis;
}

// Sets only the first visible column and row; the other scroll fields are left as they are.
void CZRKSpreadSheet::SetFirstVisible(uint32_t column, uint32_t row) {
    m_scroll.firstVisibleColumn = column;
    m_scroll.firstVisibleRow = row;
}

namespace {

// A host count that is absent, zero or negative gives an empty axis.
uint32_t PositiveCount(const int32_t* count) {
    // The null check comes first so that an absent count is never read.
    return count && *count > 0 ? uint32_t(*count) : 0;
}

} // namespace

uint32_t CZRKSpreadSheet::ColumnCount() const {
    return PositiveCount(m_columnAxis.count);
}

// A one-axis map is one row whatever the row axis holds, so an empty SheetAxis is enough there.
uint32_t CZRKSpreadSheet::RowCount() const {
    if (!m_map2D)
        return 1;
    return PositiveCount(m_rowAxis.count);
}

// With 4 rows, column 2 and row 3 give 2 * 4 + 3 = 11; in a one-axis map the column itself is the
// index.
CellIndex CZRKSpreadSheet::IndexOf(uint32_t column, uint32_t row) const {
    if (!m_map2D)
        return column;
    // Only absurd host counts overflow 32 bits; the index then saturates and the codec, which
    // checks it against the map's cell count, finds no cell there.
    uint64_t index = uint64_t(column) * RowCount() + row;
    return CellIndex(std::min<uint64_t>(index, std::numeric_limits<CellIndex>::max()));
}

} // namespace zrk
