#include "view_settings.h"

#include <QSettings>

namespace zrkhost {

namespace {

QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope,
                     QLatin1String(ViewSettings::kOrganisation),
                     QLatin1String(ViewSettings::kApplication));
}

// One group per calibration and a key per map; names are percent-encoded, since QSettings
// gives '/' and '\' a meaning of their own.
QString Key(const std::string& calibration, const std::string& map) {
    const auto encoded = [](const std::string& name) {
        return QString::fromLatin1(QByteArray::fromStdString(name).toPercentEncoding());
    };
    return QStringLiteral("views/") + encoded(calibration) + QLatin1Char('/') + encoded(map);
}

} // namespace

std::optional<std::u16string> ViewSettings::Load(const std::string& calibration,
                                                 const std::string& map) const {
    const QVariant value = Settings().value(Key(calibration, map));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdU16String();
}

void ViewSettings::Store(const std::string& calibration, const std::string& map,
                         const std::u16string& state) {
    Settings().setValue(Key(calibration, map), QString::fromStdU16String(state));
}

} // namespace zrkhost
