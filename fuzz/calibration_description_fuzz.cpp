// Reads arbitrary bytes as a calibration description (the workbench's JSON reader) and checks
// what the workbench relies on: a refusal always says why; an accepted description names its
// image inside its folder, writes back to JSON that reads again as the same description, and,
// once it fits an image, keeps every table and map inside that image and apart from the others
// (computed here on its own, from the description, not from the validation's own regions).
#include "host/calibration_json.h"
#include "host/calibration_validation.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace zrkhost;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "calibration description fuzz: %s\n", what.c_str());
    std::abort();
}

uint64_t Cells(const CalibrationDescription& d, const MapDescription& map) {
    return uint64_t(d.Columns(map)) * uint64_t(d.Rows(map));
}

struct Span {
    uint64_t begin, end;
};

// Every table and map must lie inside the image and share no byte with another: checked pair
// by pair, as plainly as it can be said.
void CheckInsideImage(const CalibrationDescription& d, uint64_t imageSize) {
    std::vector<Span> spans;
    for (const AxisDescription& axis : d.axes)
        spans.push_back({axis.offset, axis.offset + uint64_t(axis.points) * axis.encoding.bytes});
    for (const MapDescription& map : d.maps) {
        if (Cells(d, map) == 0)
            Fail("a map without cells fits an image");
        spans.push_back({map.offset, map.offset + Cells(d, map) * map.encoding.bytes});
    }
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].end > imageSize)
            Fail("a table or map reaches beyond an image it was found to fit");
        for (size_t j = i + 1; j < spans.size(); ++j)
            if (spans[i].begin < spans[j].end && spans[j].begin < spans[i].end)
                Fail("two tables or maps that share bytes fit an image");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    const auto description = ParseCalibrationDescription(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), errors);
    if (!description) {
        if (errors.empty())
            Fail("a description refused without a reason");
        return 0;
    }
    if (!errors.empty())
        Fail("a description accepted with errors");
    if (!IsSafeImageName(description->imageFile))
        Fail("an image name that leaves the folder accepted");

    const QByteArray json = CalibrationDescriptionToJson(*description);
    std::vector<std::string> again;
    const auto reread = ParseCalibrationDescription(json, again);
    if (!reread)
        Fail("a description written back is refused: " + again.front());
    if (CalibrationDescriptionToJson(*reread) != json)
        Fail("a description changes when written back and read again");

    // The image sizes a description is likely to meet: its own, and a few around the tables.
    std::vector<uint64_t> sizes = {0, 1, 256, 2048, uint64_t(1) << 20};
    if (description->imageSize)
        sizes.push_back(*description->imageSize);
    for (const MapDescription& map : description->maps)
        sizes.push_back(map.offset + Cells(*description, map) * map.encoding.bytes);
    for (const uint64_t imageSize : sizes)
        if (ValidateAgainstImage(*description, imageSize).empty())
            CheckInsideImage(*description, imageSize);
    return 0;
}
