/*
 * Checks a parsed description against the size of its image. It confirms the size the description
 * expects, that each map's axes are described, that every axis and map lies inside the image, and
 * that no two of them share bytes. All problems are collected and returned; an empty result means
 * the description fits the image.
 */
#include "calibration_validation.h"

#include <algorithm>
#include <cstdio>

namespace zrkhost {

namespace {

// One span of image bytes taken by an axis or a map, with its name for messages.
struct Region {
    std::string name;
    uint64_t begin = 0;
    uint64_t end = 0; // exclusive
};

// Writes upper-case hex without padding: 4096 gives "0x1000".
std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Offsets and counts are bounded by the parser (offsets below 2^40, at most 1024 × 1024
// cells of 4 bytes), so these sums cannot overflow.
void CheckInside(const Region& region, uint64_t imageSize, std::vector<std::string>& errors) {
    // end is exclusive, so a region ending exactly at imageSize fits. A map at 0x100 of 16 × 16
    // two-byte cells ends at 0x300 and needs an image of at least 768 bytes.
    if (region.end <= imageSize)
        return;
    errors.push_back(region.name + " (" + Hex(region.begin) + " to " + Hex(region.end) +
                     ") reaches beyond the image of " + std::to_string(imageSize) + " bytes");
}

} // namespace

std::vector<std::string> ValidateAgainstImage(const CalibrationDescription& description,
                                              uint64_t imageSize) {
    std::vector<std::string> errors;
    if (description.imageSize && *description.imageSize != imageSize)
        errors.push_back("the image has " + std::to_string(imageSize) +
                         " bytes; the description expects " +
                         std::to_string(*description.imageSize));

    std::vector<Region> regions;
    for (const AxisDescription& axis : description.axes) {
        // An axis takes points × bytes: 17 two-byte points take 34 bytes.
        const uint64_t size = uint64_t(axis.points) * axis.encoding.bytes;
        regions.push_back({"axis \"" + axis.id + "\"", axis.offset, axis.offset + size});
    }
    for (const MapDescription& map : description.maps) {
        const std::string name = "map \"" + map.name + "\"";
        const AxisDescription* x = description.FindAxis(map.xAxis);
        const AxisDescription* y = map.TwoAxes() ? description.FindAxis(map.yAxis) : nullptr;
        if (!x)
            errors.push_back(name + " names the axis \"" + map.xAxis +
                             "\", which is not described");
        if (map.TwoAxes() && !y)
            errors.push_back(name + " names the axis \"" + map.yAxis +
                             "\", which is not described");
        if (map.TwoAxes() && map.xAxis == map.yAxis)
            errors.push_back(name + " uses the axis \"" + map.xAxis + "\" twice");
        // A map with a missing axis has no known size and gets no region; a map using the same
        // axis twice still gets one.
        if (!x || (map.TwoAxes() && !y))
            continue;
        const uint64_t cells = uint64_t(x->points) * uint64_t(y ? y->points : 1);
        regions.push_back({name, map.offset, map.offset + cells * map.encoding.bytes});
    }

    for (const Region& region : regions)
        CheckInside(region, imageSize, errors);
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return a.begin < b.begin; });
    // Against the region reaching furthest so far: a long region may cover several short ones.
    const Region* furthest = nullptr;
    // With A at 0x0..0x100, B at 0x10..0x20 and C at 0x30..0x40, furthest stays A after B, so both
    // B and C are reported as overlapping A.
    for (const Region& region : regions) {
        if (furthest && region.begin < furthest->end)
            errors.push_back(region.name + " overlaps " + furthest->name + " at " +
                             Hex(region.begin));
        if (!furthest || region.end > furthest->end)
            furthest = &region;
    }
    return errors;
}

} // namespace zrkhost
