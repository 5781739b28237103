/*
 * Normal is the member defaults; BigMap starts from them and replaces the rest, so the scroll bars
 * and header gaps keep their normal sizes.
 */
#include "sheet_metrics.h"

namespace zrk {

SheetMetrics SheetMetrics::Normal() {
    return SheetMetrics{};
}

SheetMetrics SheetMetrics::BigMap() {
    SheetMetrics m;
    m.cellWidth = 92;
    m.cellHeight = 34;
    m.mappingBarHeight = 40;
    m.columnHeaderHeight = 40;
    m.rowHeaderWidth = 110;
    m.barLabelWidth = 30;
    m.barNameWidth = 92;
    m.barPositionWidth = 64;
    m.barValueWidth = 80;
    m.barWordWidth = 60;
    m.barGapWidth = 12;
    return m;
}

} // namespace zrk
