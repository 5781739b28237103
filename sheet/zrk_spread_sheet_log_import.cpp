// Log import: a logging file's records become hits, each written into the cell nearest to its
// axis position; the hits stay with the sheet for the imported-data view of the cursor cell.
#include "zrk_spread_sheet.h"

#include "log_file_dialog.h"

#include "api/zrk_interfaces.h"
#include "log/log_file.h"
#include "log/zrk_log_reader.h"
#include "model/zrk_data_parameter.h"
#include "platform/codes.h"
#include "platform/control_site.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <tuple>

namespace zrk {

namespace {

void ShowLogFileDialog(platform::ControlSite* site, CLogFileDialog::Kind kind) {
    if (!site)
        return;
    CLogFileDialog dialog(kind);
    dialog.DoModal(*site);
}

// What the map calls its own parameters, for the roles of the logged ones: the map, its trim
// (the mapped value) and the inputs of its axes. The horizontal axis is axis 1 of a two-axis
// map and axis 0 of a one-axis map.
LogRoleNames RoleNamesOf(const CZRKData_Parameter& map, bool map2D) {
    auto entry = [](const std::vector<const char16_t*>& entries, size_t axis) {
        return axis < entries.size() ? entries[axis] : nullptr;
    };
    LogRoleNames names;
    names.mapClass = map.pclass;
    names.mapTitle = map.title;
    names.valueClass = map.trimclass;
    names.valueTitle = map.trimtitle;
    names.xClass = entry(map.axispclass, map2D ? 1 : 0);
    names.xTitle = entry(map.axistitle, map2D ? 1 : 0);
    if (map2D) {
        names.yClass = entry(map.axispclass, 0);
        names.yTitle = entry(map.axistitle, 0);
    }
    names.twoDimensional = map2D;
    return names;
}

// A double rounded to single precision; beyond the float range it becomes an infinity, as
// IEEE rounding gives, without the conversion that the language leaves undefined.
float ToSingle(double value) {
    if (value > double(FLT_MAX))
        return std::numeric_limits<float>::infinity();
    if (value < -double(FLT_MAX))
        return -std::numeric_limits<float>::infinity();
    return float(value); // NaN stays NaN
}

// The line (column or row) of `count` lines that a logged axis value falls on, when the axis
// scale runs from *lo to *hi: g = (value - lo) / (hi - lo) * count, truncated, and rounded up
// when its fraction is a half or more (but never past the last line).
//
// A value at or beyond the top of the range, or a whole line's width or more below its bottom,
// lies outside the map: such a hit is skipped, not moved to the edge, so samples from operating
// points the map does not cover never overwrite its edge cells. A NaN position (a host range
// of infinities) is outside too.
std::optional<uint32_t> HitLine(float value, const float* lo, const float* hi, uint32_t count) {
    if (!lo || !hi || *hi == *lo)
        return std::nullopt;
    const float f = ToSingle((double(value) - double(*lo)) / (double(*hi) - double(*lo)));
    const float g = ToSingle(double(f) * double(count));
    if (!(g > -1.0f && g < float(count)))
        return std::nullopt;
    auto line = uint32_t(std::trunc(g < 0.0f ? 0.0f : g)); // -1 < g < 0 truncates to line 0
    if (double(g) - double(line) >= 0.5 && uint64_t(line) + 1 < count)
        ++line;
    return line;
}

} // namespace

bool CZRKSpreadSheet::ImportLogFile(std::u16string_view path) {
    if (m_loadingLog)
        return false;
    if (!CLogFile().Open(path)) {
        ShowLogFileDialog(m_owner.Site(), CLogFileDialog::Kind::BadLogFile);
        return false;
    }
    m_lastLogPath = path;
    SaveWholeMapUndo();
    bool result = LoadLogFile(path);
    if (result)
        result = ApplyLogHits(path);
    if (result && m_outInterface)
        m_outInterface->FireDataChanged(1);
    return result;
}

// The undo record of an import covers the whole map; the selection is put back afterwards.
void CZRKSpreadSheet::SaveWholeMapUndo() {
    const auto selection = std::tuple(selX1, selY1, selX2, selY2);
    const uint32_t columns = ColumnCount();
    const uint32_t rows = RowCount();
    selX1 = 0;
    selX2 = columns > 0 ? columns - 1 : 0;
    if (m_map2D) {
        selY1 = 0;
        selY2 = rows > 0 ? rows - 1 : 0;
    }
    SaveUndo();
    std::tie(selX1, selY1, selX2, selY2) = selection;
}

bool CZRKSpreadSheet::LoadLogFile(std::u16string_view path) {
    if (!m_map || m_loadingLog)
        return false;
    m_loadingLog = true;
    platform::ControlSite* site = m_owner.Site();
    CZRKLogReader reader(m_hitList);
    LogReadResult read = LogReadResult::CannotOpen;
    if (site) {
        // A progress step runs the event loop, in which the host may destroy the window: its
        // site is then detached, and the read is abandoned without touching the old one.
        auto siteStillThere = [this, site] { return m_owner.Site() == site; };
        site->BeginProgress(u"Import Log File", path);
        read = reader.Read(path, [&](uint64_t done, uint64_t total) {
            return siteStillThere() && site->StepProgress(done, total);
        });
        if (siteStillThere())
            site->EndProgress();
    } else {
        read = reader.Read(path);
    }
    m_loadingLog = false;
    if (read == LogReadResult::Version4)
        ShowLogFileDialog(m_owner.Site(), CLogFileDialog::Kind::Version4LogFile);
    // The map is looked at again: the event loop may have run while the file was read.
    if (read != LogReadResult::ReadComplete || !m_map)
        return false;
    return reader.Finish(RoleNamesOf(*m_map, m_map2D));
}

bool CZRKSpreadSheet::ApplyLogHits(std::u16string_view path) {
    if (!m_map)
        return false;
    for (size_t i = 0; i < m_hitList.Count(); ++i) {
        if (m_hitList.FileOf(i) != path)
            continue;
        std::optional<LogHitCell> cell = HitCellIndex(m_hitList.X(i), m_hitList.Y(i));
        if (!cell)
            continue;
        // Clipping is silent: a value beyond the scale is written at its limit.
        m_map->SetCellValue(cell->index, m_hitList.Value(i), true);
        RawValue flags = 0;
        if (m_map->ReadShadowCell(cell->index, flags))
            m_map->WriteShadowCell(cell->index, flags | CellFlag::LogHit);
    }
    return true;
}

std::optional<CZRKSpreadSheet::LogHitCell> CZRKSpreadSheet::HitCellIndex(float x, float y) const {
    if (!m_map)
        return std::nullopt;
    auto entry = [](const std::vector<const float*>& entries, size_t axis) {
        return axis < entries.size() ? entries[axis] : nullptr;
    };
    const size_t xAxis = m_map2D ? 1 : 0;
    std::optional<uint32_t> column = HitLine(x, entry(m_map->axisscalemin, xAxis),
                                             entry(m_map->axisscalemax, xAxis), ColumnCount());
    if (!column)
        return std::nullopt;
    uint32_t row = 0;
    if (m_map2D) {
        std::optional<uint32_t> line =
            HitLine(y, entry(m_map->axisscalemin, 0), entry(m_map->axisscalemax, 0), RowCount());
        if (!line)
            return std::nullopt;
        row = *line;
    }
    return LogHitCell{*column, row, IndexOf(*column, row)};
}

bool CZRKSpreadSheet::ShowImportedData() {
    platform::ControlSite* site = m_owner.Site();
    if (!m_map || !site)
        return false;
    for (size_t i = 0; i < m_hitList.Count(); ++i) {
        std::optional<LogHitCell> cell = HitCellIndex(m_hitList.X(i), m_hitList.Y(i));
        if (!cell || cell->x != cursorX || (m_map2D && cell->y != cursorY))
            continue;
        site->MessageBox(CZRKLogHit::FormatHitText(m_hitList.Hit(i)), u"Imported Data",
                         platform::MessageBoxStyle::IconInformation |
                             platform::MessageBoxStyle::Ok);
    }
    return true;
}

void CZRKSpreadSheet::ClearLogHits() {
    m_hitList.Clear();
}

} // namespace zrk
