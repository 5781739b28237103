/*
 * Reads and writes the JSON form of a calibration description. ParseCalibrationDescription walks
 * the document from the top down. Each object is wrapped in an ObjectReader that records every key
 * it asks for, and ReadAxis, ReadMap, ReadEncoding and ReadStrings each open a child reader under
 * the parent's JSON path, so every error names the exact value. Each reader's Finish then reports
 * the keys nobody asked for. Errors are collected rather than stopping the parse, so one pass
 * reports them all, and a description is returned only if none were added. Writing goes the other
 * way through AxisToJson and MapToJson, in the forms the reader takes: offsets, masks and compares
 * as "0x" strings, floats as their shortest decimal, colours as #RRGGBB.
 */
#include "calibration_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

namespace zrkhost {

namespace {

// The only value the root "format" key may have, and the only version accepted;
// CalibrationDescriptionToJson writes both back.
constexpr const char* kFormatName = "zrk-calibration";
constexpr int kFormatVersion = 1;
// Offsets are bounded far beyond any image the workbench opens (see calibration_files.h), so
// that offset + size never overflows.
constexpr uint64_t kMaxOffset = uint64_t(1) << 40;

// Pairs each CellFormat with its JSON word. ReadMap searches the table by word and MapToJson by
// format, so a format missing from the table is neither read nor written.
struct FormatName {
    CellFormat format;
    const char* name;
};
constexpr FormatName kFormatNames[] = {
    {CellFormat::Value, "value"},     {CellFormat::Strings, "strings"},
    {CellFormat::Decimal, "decimal"}, {CellFormat::Hex, "hex"},
    {CellFormat::Binary, "binary"},
};

// Reads the keys of one JSON object, collecting errors under the object's path; every key not
// read is reported as unknown by Finish.
class ObjectReader {
public:
    // m_errors is held by reference, so the caller's vector must outlive the reader; every reader
    // of one parse appends to the same vector.
    ObjectReader(QJsonObject object, std::string path, std::vector<std::string>& errors)
        : m_object(std::move(object)), m_path(std::move(path)), m_errors(errors) {}

    void Error(const std::string& key, const std::string& message) {
        m_errors.push_back(Path(key) + ": " + message);
    }

    // The root reader has an empty path, so its keys appear bare ("maps"), while a nested key
    // reads like "maps[2].cell.bytes".
    std::string Path(const std::string& key) const {
        return m_path.empty() ? key : m_path + "." + key;
    }

    // Marks the key as read even when it is absent, so asking for an optional key never makes
    // Finish call it unknown. Calling it again is harmless, which is how callers test presence
    // after reading a value.
    bool Has(const char* key) {
        m_read.insert(key);
        return m_object.contains(QLatin1String(key));
    }

    // A string; `required` reports its absence, otherwise it defaults to `fallback`.
    std::string Text(const char* key, bool required, std::string fallback = {}) {
        // Each typed getter records its error and returns the fallback on failure, so parsing goes
        // on and later checks still see a usable value.
        if (!Has(key)) {
            if (required)
                Error(key, "missing");
            return fallback;
        }
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isString()) {
            Error(key, "must be a string");
            return fallback;
        }
        // The limit counts UTF-8 bytes, not characters, since toStdString yields UTF-8.
        std::string text = value.toString().toStdString();
        if (text.size() > kMaxTextLength) {
            Error(key, "longer than " + std::to_string(kMaxTextLength) + " bytes");
            return fallback;
        }
        return text;
    }

    // An integer in min..max, written as a JSON number or as a string in decimal or "0x" hex.
    uint64_t Integer(const char* key, bool required, uint64_t min, uint64_t max,
                     uint64_t fallback = 0) {
        if (!Has(key)) {
            if (required)
                Error(key, "missing");
            return fallback;
        }
        // The range is inclusive at both ends; with min equal to max (as for "version") only that
        // one value passes.
        const std::optional<uint64_t> value = ToInteger(m_object.value(QLatin1String(key)));
        if (!value || *value < min || *value > max) {
            Error(key,
                  "must be an integer from " + std::to_string(min) + " to " + std::to_string(max));
            return fallback;
        }
        return *value;
    }

    // A finite number.
    float Real(const char* key, bool required, float fallback = 0.0f) {
        if (!Has(key)) {
            if (required)
                Error(key, "missing");
            return fallback;
        }
        const QJsonValue value = m_object.value(QLatin1String(key));
        const double number = value.toDouble(NAN);
        if (!value.isDouble() || !std::isfinite(number) || std::fabs(number) > 3.0e38) {
            Error(key, "must be a finite number");
            return fallback;
        }
        return float(number);
    }

    // Takes no required flag: an absent boolean is never an error.
    bool Bool(const char* key, bool fallback) {
        if (!Has(key))
            return fallback;
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isBool()) {
            Error(key, "must be true or false");
            return fallback;
        }
        return value.toBool();
    }

    std::optional<QJsonObject> Object(const char* key, bool required) {
        if (!Has(key)) {
            if (required)
                Error(key, "missing");
            return std::nullopt;
        }
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isObject()) {
            Error(key, "must be an object");
            return std::nullopt;
        }
        return value.toObject();
    }

    std::optional<QJsonArray> Array(const char* key, bool required) {
        if (!Has(key)) {
            if (required)
                Error(key, "missing");
            return std::nullopt;
        }
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isArray()) {
            Error(key, "must be an array");
            return std::nullopt;
        }
        return value.toArray();
    }

    // Must run after every getter. A key counts as unknown only if no Has call named it before
    // this point, so calling Finish early would flag keys that are read later.
    void Finish() {
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            const std::string key = it.key().toStdString();
            if (!m_read.count(key))
                Error(key, "unknown key");
        }
    }

    // Accepts either a whole JSON number from 0 to 2^53 (the range where a double holds every
    // integer) or a trimmed string. For example, "42" gives 42, and both " 0x1F " and "0X1f" give
    // 31. The values 4.5 and -1, and a bare "0x", give no value.
    static std::optional<uint64_t> ToInteger(const QJsonValue& value) {
        if (value.isDouble()) {
            const double number = value.toDouble();
            if (number < 0 || number > 9007199254740992.0 || number != std::floor(number))
                return std::nullopt;
            return uint64_t(number);
        }
        if (!value.isString())
            return std::nullopt;
        const QString text = value.toString().trimmed();
        const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        bool ok = false;
        const qulonglong number =
            hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
        if (!ok || (hex && text.size() == 2))
            return std::nullopt;
        return uint64_t(number);
    }

private:
    QJsonObject m_object;
    std::string m_path;
    std::vector<std::string>& m_errors;
    std::set<std::string> m_read;
};

// The logged channel that measures a map, unless its description names another. The default
// title may be longer than any text the reader takes, so it is written only when it is not the
// default.
constexpr const char* kDefaultLiveClass = "LIVE";
std::string DefaultLiveTitle(const MapDescription& map) {
    return map.title + " measured";
}

// Indexed("maps", 2) gives "maps[2]".
std::string Indexed(const std::string& path, qsizetype index) {
    return path + "[" + std::to_string(index) + "]";
}

// Only "#" followed by six characters is considered, and those six must parse as hex.
std::optional<uint32_t> ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    bool ok = false;
    // "#FF8000" gives rgb 0xFF8000; the swap below turns it into 0x000080FF.
    const uint32_t rgb = QString::fromStdString(text.substr(1)).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // 0xRRGGBB as written to 0x00BBGGRR as the control takes it.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The cell is required. If it is missing or not an object, the default CellEncoding is returned
// and the error is already recorded.
CellEncoding ReadEncoding(ObjectReader& parent, std::vector<std::string>& errors) {
    CellEncoding encoding;
    const auto object = parent.Object("cell", true);
    if (!object)
        return encoding;
    ObjectReader cell(*object, parent.Path("cell"), errors);
    // The fallback 2 keeps bytes inside 1..4 even when the key is missing or out of range.
    encoding.bytes = uint16_t(cell.Integer("bytes", true, 1, 4, 2));
    encoding.isSigned = cell.Bool("signed", false);
    // Prescale is optional, and it is read before scale because the default scale resolution
    // counts the prescale steps.
    if (const auto prescale = cell.Object("prescale", false)) {
        ObjectReader range(*prescale, cell.Path("prescale"), errors);
        encoding.prescaled = true;
        encoding.prescaleMin = uint32_t(range.Integer("min", true, 0, encoding.RawMax()));
        encoding.prescaleMax = uint32_t(range.Integer("max", true, 0, encoding.RawMax()));
        if (encoding.prescaleMin >= encoding.prescaleMax)
            range.Error("max", "must be above min");
        // The control reads a signed pre-scaled cell in another order than it writes one, so
        // its values would not come back as written.
        if (encoding.isSigned)
            range.Error("min", "a pre-scaled cell must be unsigned");
        range.Finish();
    }
    if (const auto scale = cell.Object("scale", true)) {
        ObjectReader range(*scale, cell.Path("scale"), errors);
        encoding.scaleMin = range.Real("min", true);
        encoding.scaleMax = range.Real("max", true);
        // The default res is one step across the scale: scale 0..100 over prescale 0..1000 gives
        // 100 / 1000 = 0.1. Without prescale, the span is divided by RawMax instead.
        const uint64_t steps =
            encoding.prescaled ? encoding.prescaleMax - encoding.prescaleMin : encoding.RawMax();
        const float oneStep = std::fabs(encoding.scaleMax - encoding.scaleMin) / float(steps);
        encoding.scaleRes = range.Real("res", false, oneStep);
        if (encoding.scaleMin == encoding.scaleMax)
            range.Error("max", "must differ from min");
        // Catches zero and negative values, including the default res of 0 that results when min
        // equals max.
        if (!(encoding.scaleRes > 0))
            range.Error("res", "must be above 0");
        range.Finish();
    }
    // Reports the unknown keys directly under "cell"; the nested readers have already reported
    // their own.
    cell.Finish();
    return encoding;
}

// A non-object axis yields a default AxisDescription and one error. The caller still keeps it, but
// the recorded error makes the whole parse fail.
AxisDescription ReadAxis(const QJsonValue& value, const std::string& path,
                         std::vector<std::string>& errors) {
    AxisDescription axis;
    if (!value.isObject()) {
        errors.push_back(path + ": must be an object");
        return axis;
    }
    ObjectReader reader(value.toObject(), path, errors);
    axis.id = reader.Text("id", true);
    // A missing id is already reported by Text, so only an empty string that is present adds this
    // error.
    if (reader.Has("id") && axis.id.empty())
        reader.Error("id", "must not be empty");
    axis.pclass = reader.Text("class", false);
    axis.title = reader.Text("title", true);
    // The legend defaults to the title just read, so these two reads must stay in this order.
    axis.legend = reader.Text("legend", false, axis.title);
    axis.units = reader.Text("units", false);
    axis.precision = uint16_t(reader.Integer("precision", false, 0, kMaxPrecision, 0));
    axis.offset = reader.Integer("offset", true, 0, kMaxOffset);
    // At least two points are required; the fallback 2 keeps points inside that range after an
    // error.
    axis.points = int32_t(reader.Integer("points", true, 2, kMaxAxisPoints, 2));
    axis.encoding = ReadEncoding(reader, errors);
    axis.first = reader.Real("first", true);
    axis.last = reader.Real("last", true);
    // The two values are compared only when both keys exist, so a missing key does not also draw
    // this error.
    if (reader.Has("first") && reader.Has("last") && !(axis.first < axis.last))
        reader.Error("last", "must be above first (break-points rise)");
    axis.input = reader.Text("input", false);
    // An absent or empty input is allowed; otherwise only the three listed names pass.
    if (!axis.input.empty() && axis.input != "rpm" && axis.input != "load" &&
        axis.input != "coolant")
        reader.Error("input", "must be \"rpm\", \"load\" or \"coolant\"");
    reader.Finish();
    return axis;
}

// rawMax bounds each entry's mask and compare. A list over kMaxStrings is refused whole without
// reading any entry, and a non-object entry is reported and skipped, so later entries keep their
// own index in messages.
std::vector<StringEntry> ReadStrings(const QJsonArray& array, const std::string& path,
                                     uint64_t rawMax, std::vector<std::string>& errors) {
    std::vector<StringEntry> strings;
    if (size_t(array.size()) > kMaxStrings) {
        errors.push_back(path + ": more than " + std::to_string(kMaxStrings) + " entries");
        return strings;
    }
    for (qsizetype i = 0; i < array.size(); ++i) {
        const std::string at = Indexed(path, i);
        if (!array[i].isObject()) {
            errors.push_back(at + ": must be an object");
            continue;
        }
        ObjectReader reader(array[i].toObject(), at, errors);
        StringEntry entry;
        entry.text = reader.Text("text", true);
        // An absent mask defaults to rawMax.
        entry.mask = reader.Integer("mask", false, 0, rawMax, rawMax);
        entry.compare = reader.Integer("compare", true, 0, rawMax);
        // An absent colour is black.
        const std::string colour = reader.Text("colour", false, "#000000");
        if (const auto parsed = ParseColour(colour))
            entry.colour = *parsed;
        else
            reader.Error("colour", "must be written #RRGGBB");
        reader.Finish();
        strings.push_back(std::move(entry));
    }
    return strings;
}

MapDescription ReadMap(const QJsonValue& value, const std::string& path,
                       std::vector<std::string>& errors) {
    MapDescription map;
    if (!value.isObject()) {
        errors.push_back(path + ": must be an object");
        return map;
    }
    ObjectReader reader(value.toObject(), path, errors);
    map.name = reader.Text("name", true);
    if (reader.Has("name") && map.name.empty())
        reader.Error("name", "must not be empty");
    map.pclass = reader.Text("class", false);
    // The title defaults to the name and the legend to the title, so a map giving only "name":
    // "Fuel" gets "Fuel" for all three.
    map.title = reader.Text("title", false, map.name);
    map.legend = reader.Text("legend", false, map.title);
    map.description = reader.Text("description", false);
    map.units = reader.Text("units", false);
    map.offset = reader.Integer("offset", true, 0, kMaxOffset);
    // The encoding is read before "strings" because ReadStrings bounds mask and compare by the
    // encoding's RawMax.
    map.encoding = ReadEncoding(reader, errors);
    if (const auto display = reader.Object("display", true)) {
        ObjectReader range(*display, reader.Path("display"), errors);
        map.displayMin = range.Real("min", true);
        map.displayMax = range.Real("max", true);
        // The default res is a tenth of the display span: min 0 and max 50 give 5.
        map.displayRes = range.Real("res", false, std::fabs(map.displayMax - map.displayMin) / 10);
        if (map.displayMin == map.displayMax)
            range.Error("max", "must differ from min");
        if (!(map.displayRes > 0))
            range.Error("res", "must be above 0");
        range.Finish();
    }
    map.precision = uint16_t(reader.Integer("precision", false, 0, kMaxPrecision, 0));
    // entryPrecision defaults to the precision just read.
    map.entryPrecision =
        uint16_t(reader.Integer("entryPrecision", false, 0, kMaxPrecision, map.precision));
    const std::string format = reader.Text("format", false, "value");
    bool known = false;
    // The loop does not stop at a match; the words are distinct, so at most one entry matches.
    for (const FormatName& entry : kFormatNames)
        if (format == entry.name) {
            map.format = entry.format;
            known = true;
        }
    if (!known)
        reader.Error("format", "must be value, strings, decimal, hex or binary");
    map.xAxis = reader.Text("x", true);
    map.yAxis = reader.Text("y", false);
    if (const auto strings = reader.Array("strings", false))
        map.strings = ReadStrings(*strings, reader.Path("strings"), map.encoding.RawMax(), errors);
    // stringColours defaults to true exactly when a non-empty string list was given.
    map.useStringColours = reader.Bool("stringColours", !map.strings.empty());
    if (map.format == CellFormat::Strings && map.strings.empty())
        reader.Error("strings", "a map of format strings needs its string list");
    // The defaults are set before the optional "live" object is read, so its keys override only
    // what they name. DefaultLiveTitle needs map.title to be read already.
    map.liveClass = kDefaultLiveClass;
    map.liveTitle = DefaultLiveTitle(map);
    if (const auto live = reader.Object("live", false)) {
        ObjectReader liveReader(*live, reader.Path("live"), errors);
        map.liveClass = liveReader.Text("class", false, map.liveClass);
        map.liveTitle = liveReader.Text("title", false, map.liveTitle);
        liveReader.Finish();
    }
    reader.Finish();
    return map;
}

// name points to the string member to compare, so one template serves both axes (id) and maps
// (name). The first holder of a name passes and each later one is reported at its own index: ids
// "rpm", "load", "rpm" give axes[2]: a second axis named "rpm".
template <typename Item>
void RequireUniqueNames(const std::vector<Item>& items, std::string Item::*name,
                        const std::string& path, const char* what,
                        std::vector<std::string>& errors) {
    std::set<std::string> seen;
    for (size_t i = 0; i < items.size(); ++i)
        if (!seen.insert(items[i].*name).second)
            errors.push_back(Indexed(path, qsizetype(i)) + ": a second " + what + " named \"" +
                             items[i].*name + "\"");
}

// Writes upper-case hex padded to at least four digits: 26 gives "0x001A", while 0x12345 stays
// "0x12345". ToInteger reads these strings back.
QString Hex(uint64_t value) {
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(4, u'0');
}

// A float as the shortest decimal that reads back as the same float, so that 65.535f is
// written 65.535 and not 65.53500366210938.
double Decimal(float value) {
    // 32 bytes is more than any float's shortest form needs. to_chars picks the shortest digits
    // that round-trip, and from_chars turns them into the nearest double.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double decimal = 0.0;
    std::from_chars(text, end, decimal);
    return decimal;
}

// Reverses the swap in ParseColour: 0x000080FF becomes "#FF8000".
QString ColourText(uint32_t colour) {
    const uint32_t rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QJsonObject EncodingToJson(const CellEncoding& encoding) {
    // The nested objects take the shape ReadEncoding expects. Prescale limits go out as plain
    // numbers, which ToInteger accepts, and res is always written, even when it equals the default
    // of one step.
    QJsonObject cell{{"bytes", encoding.bytes}, {"signed", encoding.isSigned}};
    if (encoding.prescaled)
        cell.insert("prescale", QJsonObject{{"min", double(encoding.prescaleMin)},
                                            {"max", double(encoding.prescaleMax)}});
    cell.insert("scale", QJsonObject{{"min", Decimal(encoding.scaleMin)},
                                     {"max", Decimal(encoding.scaleMax)},
                                     {"res", Decimal(encoding.scaleRes)}});
    return cell;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QJsonObject AxisToJson(const AxisDescription& axis) {
    QJsonObject object{
        {"id", Text(axis.id)},
        {"class", Text(axis.pclass)},
        {"title", Text(axis.title)},
        {"legend", Text(axis.legend)},
        {"units", Text(axis.units)},
        {"precision", axis.precision},
        {"offset", Hex(axis.offset)},
        {"points", axis.points},
        {"cell", EncodingToJson(axis.encoding)},
        {"first", Decimal(axis.first)},
        {"last", Decimal(axis.last)},
    };
    // An empty input is left out; the reader takes absence as no input.
    if (!axis.input.empty())
        object.insert("input", Text(axis.input));
    return object;
}

QJsonObject MapToJson(const MapDescription& map) {
    QJsonObject object{
        {"name", Text(map.name)},
        {"class", Text(map.pclass)},
        {"title", Text(map.title)},
        {"legend", Text(map.legend)},
        {"description", Text(map.description)},
        {"units", Text(map.units)},
        {"offset", Hex(map.offset)},
        {"cell", EncodingToJson(map.encoding)},
        {"display", QJsonObject{{"min", Decimal(map.displayMin)},
                                {"max", Decimal(map.displayMax)},
                                {"res", Decimal(map.displayRes)}}},
        {"precision", map.precision},
        {"entryPrecision", map.entryPrecision},
        {"x", Text(map.xAxis)},
    };
    // Holds only what differs from the defaults and is left out when nothing does, so a map with
    // default live settings gains no "live" key.
    QJsonObject live;
    if (map.liveClass != kDefaultLiveClass)
        live.insert("class", Text(map.liveClass));
    if (map.liveTitle != DefaultLiveTitle(map))
        live.insert("title", Text(map.liveTitle));
    if (!live.isEmpty())
        object.insert("live", live);
    // A format not found in kFormatNames writes no "format" key, which the reader would take as
    // "value".
    for (const FormatName& entry : kFormatNames)
        if (entry.format == map.format)
            object.insert("format", QLatin1String(entry.name));
    if (map.TwoAxes())
        object.insert("y", Text(map.yAxis));
    // strings and stringColours are written only for a non-empty list.
    if (!map.strings.empty()) {
        QJsonArray strings;
        for (const StringEntry& entry : map.strings)
            strings.append(QJsonObject{{"text", Text(entry.text)},
                                       {"mask", Hex(entry.mask)},
                                       {"compare", Hex(entry.compare)},
                                       {"colour", ColourText(entry.colour)}});
        object.insert("strings", strings);
        object.insert("stringColours", map.useStringColours);
    }
    return object;
}

} // namespace

// Checks the shape of the name only. "images/a.bin" passes, while "/a.bin", "a/../b.bin" and
// "dir/" fail, the last because it has no filename part.
bool IsSafeImageName(const std::string& name) {
    if (name.empty())
        return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const auto& part : path)
        if (part == "..")
            return false;
    return path.has_filename();
}

std::optional<CalibrationDescription>
ParseCalibrationDescription(const QByteArray& json, std::vector<std::string>& errors) {
    // A syntax error stops the parse at once, with Qt's message and the byte offset, since there
    // is no object to walk.
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        errors.push_back("not JSON: " + parseError.errorString().toStdString() + " at byte " +
                         std::to_string(parseError.offset));
        return std::nullopt;
    }
    if (!document.isObject()) {
        errors.push_back("the description must be a JSON object");
        return std::nullopt;
    }
    // The caller's vector may already hold errors, so success is judged by whether this call added
    // any.
    const size_t errorsBefore = errors.size();
    CalibrationDescription description;
    ObjectReader reader(document.object(), "", errors);
    // Text already reports a missing format; the Has test keeps that case from also getting the
    // "must be" error.
    if (reader.Text("format", true) != kFormatName && reader.Has("format"))
        reader.Error("format", std::string("must be \"") + kFormatName + "\"");
    // The value is not kept: with both min and max set to kFormatVersion, any other version is an
    // error.
    reader.Integer("version", true, kFormatVersion, kFormatVersion);
    description.name = reader.Text("name", true);
    description.imageFile = reader.Text("image", true);
    if (reader.Has("image") && !IsSafeImageName(description.imageFile))
        reader.Error("image", "must be a file name relative to the description's folder, "
                              "without \"..\"");
    // imageSize is optional and stays unset when absent; ValidateAgainstImage compares it with the
    // real image.
    if (reader.Has("imageSize"))
        description.imageSize = reader.Integer("imageSize", false, 1, kMaxOffset);
    if (const auto axes = reader.Array("axes", true)) {
        // Too many axes are reported without reading any of them. An empty axes array is allowed,
        // while maps need at least one entry.
        if (size_t(axes->size()) > kMaxAxes)
            reader.Error("axes", "more than " + std::to_string(kMaxAxes) + " axes");
        else
            for (qsizetype i = 0; i < axes->size(); ++i)
                description.axes.push_back(ReadAxis((*axes)[i], Indexed("axes", i), errors));
    }
    if (const auto maps = reader.Array("maps", true)) {
        if (maps->isEmpty() || size_t(maps->size()) > kMaxMaps)
            reader.Error("maps", "must hold 1 to " + std::to_string(kMaxMaps) + " maps");
        else
            for (qsizetype i = 0; i < maps->size(); ++i)
                description.maps.push_back(ReadMap((*maps)[i], Indexed("maps", i), errors));
    }
    // Runs after all root keys are read, so only keys truly never asked for are flagged.
    reader.Finish();
    // Duplicates are checked last, over everything read, including entries that carried errors.
    RequireUniqueNames(description.axes, &AxisDescription::id, "axes", "axis", errors);
    RequireUniqueNames(description.maps, &MapDescription::name, "maps", "map", errors);
    // Any new error discards the whole description, so callers never receive one partly filled
    // from fallbacks.
    if (errors.size() != errorsBefore)
        return std::nullopt;
    return description;
}

QByteArray CalibrationDescriptionToJson(const CalibrationDescription& description) {
    QJsonArray axes;
    for (const AxisDescription& axis : description.axes)
        axes.append(AxisToJson(axis));
    QJsonArray maps;
    for (const MapDescription& map : description.maps)
        maps.append(MapToJson(map));
    QJsonObject root{{"format", QLatin1String(kFormatName)},
                     {"version", kFormatVersion},
                     {"name", Text(description.name)},
                     {"image", Text(description.imageFile)},
                     {"axes", axes},
                     {"maps", maps}};
    // imageSize is written only when set, as a plain number.
    if (description.imageSize)
        root.insert("imageSize", double(*description.imageSize));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace zrkhost
