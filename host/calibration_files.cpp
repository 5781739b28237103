#include "calibration_files.h"

#include "calibration_json.h"
#include "calibration_validation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zrkhost {

namespace {

constexpr size_t kErrorsListed = 20;

std::string Listed(const std::string& heading, const std::vector<std::string>& errors) {
    std::string text = heading;
    for (size_t i = 0; i < errors.size() && i < kErrorsListed; ++i)
        text += "\n- " + errors[i];
    if (errors.size() > kErrorsListed)
        text += "\n- and " + std::to_string(errors.size() - kErrorsListed) + " more";
    return text;
}

std::optional<QByteArray> ReadBounded(const std::string& path, uint64_t maxBytes,
                                      std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!QFileInfo(file).isFile()) {
        error = path + " is not a file";
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    if (uint64_t(file.size()) > maxBytes) {
        error = path + " has " + std::to_string(file.size()) + " bytes; at most " +
                std::to_string(maxBytes) + " are accepted";
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = "cannot read " + path + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    return bytes;
}

bool WriteWhole(const std::string& path, const char* data, qint64 size, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(data, size) != size || !file.commit()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace

std::optional<Calibration> OpenCalibration(const std::string& descriptionPath, std::string& error) {
    const std::string heading = "The calibration " + descriptionPath + " cannot be opened:";
    std::string readError;
    const auto json = ReadBounded(descriptionPath, kMaxDescriptionBytes, readError);
    if (!json) {
        error = Listed(heading, {readError});
        return std::nullopt;
    }
    std::vector<std::string> errors;
    std::optional<CalibrationDescription> description = ParseCalibrationDescription(*json, errors);
    if (!description) {
        error = Listed(heading, errors);
        return std::nullopt;
    }
    Calibration calibration;
    calibration.description = std::move(*description);
    calibration.descriptionPath = descriptionPath;
    const auto image = ReadBounded(calibration.ImagePath(), kMaxImageBytes, readError);
    if (!image) {
        error = Listed(heading, {readError});
        return std::nullopt;
    }
    errors = ValidateAgainstImage(calibration.description, uint64_t(image->size()));
    if (!errors.empty()) {
        error = Listed(heading, errors);
        return std::nullopt;
    }
    calibration.image = CalibrationImage(std::vector<uint8_t>(image->begin(), image->end()));
    return calibration;
}

bool SaveImage(Calibration& calibration, std::string& error) {
    if (!calibration.HasFile()) {
        error = "the calibration has no file yet: save it under a name first";
        return false;
    }
    const CalibrationImage& image = calibration.image;
    if (!WriteWhole(calibration.ImagePath(), reinterpret_cast<const char*>(image.Data()),
                    qint64(image.Size()), error))
        return false;
    calibration.image.MarkSaved();
    return true;
}

bool SaveCalibrationAs(Calibration& calibration, const std::string& descriptionPath,
                       std::string& error) {
    const QFileInfo info(QString::fromStdString(descriptionPath));
    CalibrationDescription description = calibration.description;
    description.imageFile = info.completeBaseName().toStdString() + ".bin";
    description.imageSize = calibration.image.Size();
    const std::string imagePath =
        (info.dir().filePath(QString::fromStdString(description.imageFile))).toStdString();
    // The image first: a description is never left naming an image that was not written.
    const CalibrationImage& image = calibration.image;
    if (!WriteWhole(imagePath, reinterpret_cast<const char*>(image.Data()), qint64(image.Size()),
                    error))
        return false;
    const QByteArray json = CalibrationDescriptionToJson(description);
    if (!WriteWhole(descriptionPath, json.constData(), json.size(), error))
        return false;
    calibration.description = std::move(description);
    calibration.descriptionPath = descriptionPath;
    calibration.image.MarkSaved();
    return true;
}

} // namespace zrkhost
