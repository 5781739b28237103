/*
 * Builds the parameter blocks that describe one map to its control, one slot per block, numbered
 * in the order they are pushed. The first slot is the map itself, pointing into the calibration
 * image and at the host memory's flags for that map. After it come a site block per axis, two
 * live-value blocks and a table block per axis, with y before x on a two-axis map. Site and live
 * blocks point at host memory in the measurement sector, at fixed base addresses plus an index.
 * Map and table blocks use their image offset as address. DescribeTo hands every slot to the
 * exchange with its position as pnumber.
 */
#include "map_parameters.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zrkhost {

namespace {

// The controller's RAM, where the workbench's measured values (sites, live values) live; the
// calibration image is sector 0 and its parameters carry their image offset as address.
constexpr int16_t kMeasurementSector = 1;
// Site cells are addressed from 0x0100 plus the axis index and live cells from 0x1000 plus the map
// index, so the two ranges stay apart while there are fewer than 0x0F00 axes.
constexpr int32_t kSiteAddressBase = 0x0100;
constexpr int32_t kLiveAddressBase = 0x1000;

// The std::string is decoded as UTF-8 by QString and re-encoded as UTF-16.
std::u16string Utf16(const std::string& text) {
    return QString::fromStdString(text).toStdU16String();
}

// The raw steps of an encoding, as a count the control only needs to be present.
int32_t RawSteps(const CellEncoding& encoding) {
    // A prescaled encoding counts prescaleMax minus prescaleMin; for example, 0 to 1000 gives
    // 1000. Otherwise RawMax is used. The count is capped at INT32_MAX so it fits scalepoints.
    const uint64_t steps =
        encoding.prescaled ? encoding.prescaleMax - encoding.prescaleMin : encoding.RawMax();
    return int32_t(std::min<uint64_t>(steps, INT32_MAX));
}

void SetEncoding(ParameterBlock& block, const CellEncoding& encoding) {
    block.bytespercell = encoding.bytes;
    block.psigned = encoding.isSigned ? 1 : 0;
    block.prescale = encoding.prescaled ? 1 : 0;
    block.prescalemin = encoding.prescaleMin;
    block.prescalemax = encoding.prescaleMax;
    block.scale.scalemin = encoding.scaleMin;
    block.scale.scalemax = encoding.scaleMax;
    block.scale.scaleres = encoding.scaleRes;
    block.scale.scalepoints = RawSteps(encoding);
}

// The display range runs from the axis's first to its last point, with the axis step as
// resolution. Entry precision is set equal to display precision.
void SetAxisTexts(ParameterBlock& block, const AxisDescription& axis) {
    block.pclass = Utf16(axis.pclass);
    block.title = Utf16(axis.title);
    block.legend = Utf16(axis.legend);
    block.scale.units = Utf16(axis.units);
    block.scale.precision = axis.precision;
    block.deprecision = axis.precision;
    block.scale.displaymin = axis.first;
    block.scale.displaymax = axis.last;
    block.scale.displayres = axis.Step();
}

// Ticks of a value range; the parser guarantees a resolution above 0.
int32_t TickCount(float min, float max, float res) {
    // For example, min 0, max 100 and res 0.5 give 100 / 0.5 + 1 = 201 ticks. fabs makes a
    // reversed range count the same, and the result is held between 1 and INT32_MAX.
    const double ticks = std::fabs(double(max) - min) / res + 1.0;
    return int32_t(std::clamp(std::round(ticks), 1.0, double(INT32_MAX)));
}

// How the map's values are shown: units, decimals, display range.
void SetValueTexts(ParameterBlock& block, const MapDescription& map) {
    block.scale.units = Utf16(map.units);
    block.scale.precision = map.precision;
    block.deprecision = map.entryPrecision;
    block.scale.displaymin = map.displayMin;
    block.scale.displaymax = map.displayMax;
    block.scale.displayres = map.displayRes;
    block.scale.displaypoints = TickCount(map.displayMin, map.displayMax, map.displayRes);
}

// The id must name an axis, because the index is the found pointer's distance from the start of
// axes.
size_t AxisIndex(const CalibrationDescription& description, const std::string& id) {
    const AxisDescription* axis = description.FindAxis(id);
    return size_t(axis - description.axes.data());
}

} // namespace

// The scale range is the axis's first point plus points steps, while the display range ends at the
// axis's last point.
AxisEntry AxisEntryFor(const AxisDescription& axis) {
    AxisEntry entry;
    entry.pclass = Utf16(axis.pclass);
    entry.title = Utf16(axis.title);
    entry.legend = Utf16(axis.legend);
    entry.scale.units = Utf16(axis.units);
    entry.scale.precision = axis.precision;
    entry.scale.scalemin = axis.first;
    entry.scale.scalemax = axis.first + axis.Step() * float(axis.points);
    entry.scale.scaleres = axis.Step();
    entry.scale.scalepoints = axis.points;
    entry.scale.displaymin = axis.first;
    entry.scale.displaymax = axis.last;
    entry.scale.displayres = axis.Step();
    entry.scale.displaypoints = axis.points;
    return entry;
}

// A two-axis map gives 0 map, 1 y site, 2 x site, 3 and 4 live, 5 y table, 6 x table. A one-axis
// map gives 0 map, 1 site, 2 and 3 live, 4 table.
MapParameters::MapParameters(Calibration& calibration, HostMemory& memory, size_t mapIndex) {
    const CalibrationDescription& description = calibration.description;
    const MapDescription& map = description.maps[mapIndex];
    const size_t x = AxisIndex(description, map.xAxis);
    m_slots.push_back(MapBlock(calibration, memory, mapIndex));
    if (map.TwoAxes()) {
        const size_t y = AxisIndex(description, map.yAxis);
        m_slots.push_back(SiteBlock(description, memory, y));
        m_slots.push_back(SiteBlock(description, memory, x));
        m_slots.push_back(LiveBlock(map, memory, mapIndex, true));
        m_slots.push_back(LiveBlock(map, memory, mapIndex, false));
        m_slots.push_back(TableBlock(calibration, memory, y));
        m_slots.push_back(TableBlock(calibration, memory, x));
        return;
    }
    m_slots.push_back(SiteBlock(description, memory, x));
    m_slots.push_back(LiveBlock(map, memory, mapIndex, true));
    m_slots.push_back(LiveBlock(map, memory, mapIndex, false));
    m_slots.push_back(TableBlock(calibration, memory, x));
}

void MapParameters::DescribeTo(zrk::IZRKParameterExchange& exchange) const {
    // The slot position becomes the control's pnumber, narrowed to int16_t.
    for (size_t pnumber = 0; pnumber < m_slots.size(); ++pnumber)
        m_slots[pnumber]->DescribeTo(exchange, int16_t(pnumber));
}

std::unique_ptr<ParameterBlock> MapParameters::MapBlock(Calibration& calibration,
                                                        HostMemory& memory, size_t mapIndex) const {
    const CalibrationDescription& description = calibration.description;
    const MapDescription& map = description.maps[mapIndex];
    auto block = std::make_unique<ParameterBlock>();
    // datamap points straight into the image bytes, so the control reads and edits the calibration
    // in place.
    block->datamap = calibration.image.Data() + map.offset;
    block->shadowmap = memory.MapFlags(mapIndex);
    block->pclass = Utf16(map.pclass);
    block->title = Utf16(map.title);
    block->legend = Utf16(map.legend);
    block->description = Utf16(map.description);
    block->address = int32_t(map.offset); // images are at most 256 MiB
    // Cell count is columns times rows of the map.
    block->ncells = description.Columns(map) * description.Rows(map);
    SetEncoding(*block, map.encoding);
    block->deformat = uint16_t(map.format);
    SetValueTexts(*block, map);
    block->trimclass = Utf16(map.liveClass);
    block->trimtitle = Utf16(map.liveTitle);
    block->trimlegend = Utf16(map.liveTitle);
    block->trimunits = Utf16(map.units);
    block->trimmin = map.displayMin;
    block->trimmax = map.displayMax;
    std::vector<StringListEntry> strings;
    for (const StringEntry& entry : map.strings)
        strings.push_back({Utf16(entry.text), entry.mask, entry.compare, entry.colour});
    block->SetStrings(strings, map.useStringColours);
    // Axis entry 0 is the rows' axis of a two-axis map, entry 1 the columns'; a one-axis map
    // has its one axis as entry 0.
    block->ndimensions = map.TwoAxes() ? 3 : 2;
    if (map.TwoAxes())
        block->axes.push_back(AxisEntryFor(*description.FindAxis(map.yAxis)));
    block->axes.push_back(AxisEntryFor(*description.FindAxis(map.xAxis)));
    return block;
}

std::unique_ptr<ParameterBlock> MapParameters::SiteBlock(const CalibrationDescription& description,
                                                         HostMemory& memory, size_t axisIndex) {
    const AxisDescription& axis = description.axes[axisIndex];
    auto block = std::make_unique<ParameterBlock>();
    block->datamap = memory.SiteCell(axisIndex);
    // Every site block of this map shares the flags at the start of m_scalarFlags. Both live
    // blocks share the flags 16 entries in.
    block->shadowmap = m_scalarFlags.data();
    SetAxisTexts(*block, axis);
    block->sectorcode = kMeasurementSector;
    block->address = kSiteAddressBase + int32_t(axisIndex);
    SetEncoding(*block, axis.encoding);
    // SetAxisTexts leaves displaypoints unset, so it is filled here from the axis's point count.
    block->scale.displaypoints = axis.points;
    return block;
}

std::unique_ptr<ParameterBlock> MapParameters::LiveBlock(const MapDescription& map,
                                                         HostMemory& memory, size_t mapIndex,
                                                         bool first) {
    auto block = std::make_unique<ParameterBlock>();
    block->datamap = memory.LiveCell(mapIndex);
    block->shadowmap = m_scalarFlags.data() + 16;
    // The first live block takes the map's own class and title, the second the live ones. The
    // legend repeats the title in both. Both point at the same live cell and address.
    block->pclass = Utf16(first ? map.pclass : map.liveClass);
    block->title = Utf16(first ? map.title : map.liveTitle);
    block->legend = block->title;
    block->sectorcode = kMeasurementSector;
    block->address = kLiveAddressBase + int32_t(mapIndex);
    SetEncoding(*block, map.encoding);
    SetValueTexts(*block, map);
    return block;
}

std::unique_ptr<ParameterBlock>
MapParameters::TableBlock(Calibration& calibration, HostMemory& memory, size_t axisIndex) const {
    const AxisDescription& axis = calibration.description.axes[axisIndex];
    auto block = std::make_unique<ParameterBlock>();
    // The table is the axis's breakpoints in the image at the axis's offset: one cell per point,
    // two dimensions, and the axis itself as its only axis entry.
    block->datamap = calibration.image.Data() + axis.offset;
    block->shadowmap = memory.AxisFlags(axisIndex);
    SetAxisTexts(*block, axis);
    block->address = int32_t(axis.offset);
    block->ncells = axis.points;
    SetEncoding(*block, axis.encoding);
    block->scale.displaypoints = axis.points;
    block->ndimensions = 2;
    block->axes.push_back(AxisEntryFor(axis));
    return block;
}

} // namespace zrkhost
