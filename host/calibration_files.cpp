/*
 * Opens a calibration in a fixed order: read the description with a size cap, parse it, locate its
 * folder, read the image it names inside that folder, then check the description against the image
 * size. Every failure becomes one message that starts with the heading and lists the errors.
 * Saving goes through CalibrationFolder. The calibration's description and path change only after
 * every write succeeds, and only then is the image marked saved.
 */
#include "calibration_files.h"

#include "calibration_folder.h"
#include "calibration_json.h"
#include "calibration_validation.h"

#include <filesystem>

namespace zrkhost {

namespace {

constexpr size_t kErrorsListed = 20;

// Lists at most kErrorsListed errors, one per line, then a count of the rest. For example, 25
// errors give 20 lines and "and 5 more".
std::string Listed(const std::string& heading, const std::vector<std::string>& errors) {
    std::string text = heading;
    for (size_t i = 0; i < errors.size() && i < kErrorsListed; ++i)
        text += "\n- " + errors[i];
    if (errors.size() > kErrorsListed)
        text += "\n- and " + std::to_string(errors.size() - kErrorsListed) + " more";
    return text;
}

} // namespace

std::optional<Calibration> OpenCalibration(const std::string& descriptionPath, std::string& error) {
    const std::string heading = "The calibration " + descriptionPath + " cannot be opened:";
    std::string fault;
    // Sets `error` and yields an empty result, so each failed step returns through the same
    // message format.
    const auto fail = [&](const std::vector<std::string>& errors) {
        error = Listed(heading, errors);
        return std::nullopt;
    };
    const auto json = ReadRegularFile(descriptionPath, kMaxDescriptionBytes, fault);
    if (!json)
        return fail({fault});
    std::vector<std::string> errors;
    std::optional<CalibrationDescription> description = ParseCalibrationDescription(
        QByteArray(reinterpret_cast<const char*>(json->data()), qsizetype(json->size())), errors);
    if (!description)
        return fail(errors);
    const std::optional<CalibrationFolder> folder =
        CalibrationFolder::Holding(descriptionPath, fault);
    if (!folder)
        return fail({fault});
    auto image = folder->Read(description->imageFile, kMaxImageBytes, fault);
    if (!image)
        return fail({fault});
    // Run only once the image is read, since the offsets and sizes are checked against its real
    // length.
    errors = ValidateAgainstImage(*description, uint64_t(image->size()));
    if (!errors.empty())
        return fail(errors);
    // Built only after every check passes. On any failure `error` is set and no calibration is
    // returned.
    Calibration calibration;
    calibration.description = std::move(*description);
    calibration.descriptionPath = descriptionPath;
    calibration.image = CalibrationImage(std::move(*image));
    return calibration;
}

bool SaveImage(Calibration& calibration, std::string& error) {
    if (!calibration.HasFile()) {
        error = "the calibration has no file yet: save it under a name first";
        return false;
    }
    const std::optional<CalibrationFolder> folder =
        CalibrationFolder::Holding(calibration.descriptionPath, error);
    if (!folder ||
        !folder->Write(calibration.description.imageFile, calibration.image.Bytes(), error))
        return false;
    calibration.image.MarkSaved();
    return true;
}

bool SaveCalibrationAs(Calibration& calibration, const std::string& descriptionPath,
                       std::string& error) {
    const std::optional<CalibrationFolder> folder =
        CalibrationFolder::Holding(descriptionPath, error);
    if (!folder)
        return false;
    const std::filesystem::path path(descriptionPath);
    // Works on a copy, so the held calibration keeps its old image name and path if a write fails.
    CalibrationDescription description = calibration.description;
    // The image takes the description's stem: "engine.json" saves its image as "engine.bin".
    description.imageFile = path.stem().string() + ".bin";
    description.imageSize = calibration.image.Size();
    // A description named like "engine.bin" would get the image name "engine.bin" and overwrite
    // it, so that name is refused.
    if (path.filename() == description.imageFile) {
        error = "cannot save " + descriptionPath + ": the description would replace its own image";
        return false;
    }
    // The image first: a description is never left naming an image that was not written.
    if (!folder->Write(description.imageFile, calibration.image.Bytes(), error))
        return false;
    const QByteArray json = CalibrationDescriptionToJson(description);
    if (!folder->Write(
            path.filename().string(),
            std::span(reinterpret_cast<const uint8_t*>(json.constData()), size_t(json.size())),
            error))
        return false;
    calibration.description = std::move(description);
    calibration.descriptionPath = descriptionPath;
    calibration.image.MarkSaved();
    return true;
}

} // namespace zrkhost
