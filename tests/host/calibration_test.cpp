// The calibration: the sample's maps, the JSON form read and written, every malformed
// description refused with a message that names the fault, and the files opened and saved.
#include "host_test_support.h"

#include "host/calibration_files.h"
#include "host/calibration_json.h"
#include "host/calibration_validation.h"
#include "host/cell_codec.h"
#include "host/sample_calibration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <variant>

namespace zrkhost::test {
namespace {

namespace fs = std::filesystem;

// The sample must pass the same image check a loaded calibration faces, and must offer one map of
// each kind checked below: two-byte, signed one-byte, single-axis, string-valued and four-byte.
TEST(SampleCalibration, HoldsEveryKindOfMapTheWorkbenchShows) {
    const Calibration sample = SampleCalibration();
    const CalibrationDescription& d = sample.description;
    EXPECT_TRUE(ValidateAgainstImage(d, sample.image.Size()).empty());
    // ASSERT rather than EXPECT, so the indexing of maps[0] to maps[4] below never runs past the
    // end.
    ASSERT_EQ(d.maps.size(), 5u);

    const MapDescription& fuel = d.maps[0];
    EXPECT_EQ(fuel.encoding.bytes, 2);
    // Columns and Rows come from the described axes, so 16 by 16 means both axes describe 16
    // points.
    EXPECT_EQ(d.Columns(fuel), 16);
    EXPECT_EQ(d.Rows(fuel), 16);
    EXPECT_EQ(d.FindAxis(fuel.xAxis)->input, "rpm");
    EXPECT_EQ(d.FindAxis(fuel.yAxis)->input, "load");
    EXPECT_TRUE(d.maps[1].encoding.isSigned);
    EXPECT_EQ(d.maps[1].encoding.bytes, 1);
    // Map 2 has a single axis, so TwoAxes is false for it.
    EXPECT_FALSE(d.maps[2].TwoAxes());
    EXPECT_EQ(d.maps[3].format, CellFormat::Strings);
    EXPECT_EQ(d.maps[3].strings.size(), 4u);
    EXPECT_EQ(d.maps[4].encoding.bytes, 4);

    // The break-point tables hold their evenly spaced values; the image is big-endian.
    const AxisDescription& rpm = *d.FindAxis("rpm");
    // Evenly spaced from 500 to 8000 over 16 points means steps of (8000 - 500) / 15 = 500, so
    // index 0 holds 500 and index 15 holds 8000.
    EXPECT_EQ(Cell16(sample.image.Bytes(), rpm.offset, 0), 500u);
    EXPECT_EQ(Cell16(sample.image.Bytes(), rpm.offset, 15), 8000u);
    // A signed cell below zero: the ignition map's corner at full load and low speed.
    const MapDescription& ignition = d.maps[1];
    // The ignition cells are one byte each, so byte offset + 15 is cell 15.
    const uint8_t corner = sample.image.Bytes()[ignition.offset + 15];
    // The encoding is signed, so RawToValue reads the byte as two's complement and the value comes
    // out below zero.
    EXPECT_LT(RawToValue(ignition.encoding, corner), 0.0);
}

// Writing the sample, reading it back and writing again must give the same bytes.
TEST(CalibrationJson, WritesWhatItReads) {
    const Calibration sample = SampleCalibration();
    const QByteArray json = CalibrationDescriptionToJson(sample.description);
    std::vector<std::string> errors;
    const auto read = ParseCalibrationDescription(json, errors);
    // On failure, the first parse error is shown.
    ASSERT_TRUE(read) << (errors.empty() ? "" : errors.front());
    // Byte-for-byte equality means the reader keeps every field the writer emits, and the writer's
    // output depends only on the description.
    EXPECT_EQ(CalibrationDescriptionToJson(*read), json);
    // An exact float comparison: the value written as 65.535 must read back as the very same
    // float.
    EXPECT_EQ(read->maps[0].encoding.scaleMax, 65.535f);
    // The colour is compared with the sample's own value, so the test does not depend on how the
    // colour is stored.
    EXPECT_EQ(read->maps[3].strings[1].colour, sample.description.maps[3].strings[1].colour);
    EXPECT_EQ(read->maps[3].strings[1].text, "Single");
    // Floats are written as their shortest decimals.
    EXPECT_TRUE(json.contains("65.535")) << json.toStdString();
}

// The errors of a description (read, then checked against an image of the sample's size).
std::string Problems(const QJsonObject& root) {
    std::vector<std::string> errors;
    // The object is serialised and parsed as text, so these checks go through the same reader as a
    // description read from a file.
    const auto description = ParseCalibrationDescription(QJsonDocument(root).toJson(), errors);
    // When parsing fails, its errors are returned and the image check is skipped. Otherwise, the
    // list is replaced by the errors of the check against the sample's image size, which is 2048
    // bytes according to the messages expected below.
    if (description)
        errors = ValidateAgainstImage(*description, SampleCalibration().image.Size());
    // The messages are joined with newlines, so callers can search the whole text for a substring,
    // and an empty string means no problem at all.
    std::string text;
    for (const std::string& error : errors)
        text += error + "\n";
    return text;
}

// Changes the value at a path of keys and indices, e.g. {"maps", 0, "cell", "bytes"}.
void Set(QJsonObject& root, const std::vector<std::variant<const char*, int>>& path,
         const QJsonValue& value) {
    // Qt's JSON containers hold their children as values, so each level is copied, changed and
    // returned. The whole root is rebuilt from the changed leaf upwards.
    std::function<QJsonValue(QJsonValue, size_t)> set = [&](QJsonValue node, size_t i) {
        if (i == path.size())
            return value;
        // When a key is missing, value() gives an undefined value, and toObject of that is an
        // empty object. This lets a path add keys that were never there, such as "ofset" or
        // "live".
        if (const auto* key = std::get_if<const char*>(&path[i])) {
            QJsonObject object = node.toObject();
            object[QLatin1String(*key)] = set(object.value(QLatin1String(*key)), i + 1);
            return QJsonValue(object);
        }
        // An integer step treats the node as an array and replaces the element at that index.
        QJsonArray array = node.toArray();
        const int index = std::get<int>(path[i]);
        array[index] = set(array.at(index), i + 1);
        return QJsonValue(array);
    };
    // The rebuilt root replaces the caller's object.
    root = set(root, 0).toObject();
}

// A map of the longest title the reader takes: the default title of its measured channel, the
// title and " measured", is longer still, and must still be written so that it reads back.
TEST(CalibrationJson, WritesBackDefaultsLongerThanAnyTextItReads) {
    // The test starts from the sample's own written form, so only the fields set below differ from
    // a valid description.
    QJsonObject root =
        QJsonDocument::fromJson(CalibrationDescriptionToJson(SampleCalibration().description))
            .object();
    // The title is exactly kMaxTextLength characters long.
    Set(root, {"maps", 0, "title"}, QString(int(kMaxTextLength), u't'));
    // An empty "live" object names no channel title, so the reader fills in the default.
    Set(root, {"maps", 0, "live"}, QJsonObject{});
    std::vector<std::string> errors;
    const auto read = ParseCalibrationDescription(QJsonDocument(root).toJson(), errors);
    ASSERT_TRUE(read) << (errors.empty() ? "" : errors.front());
    // " measured" is 9 characters, so the default title is kMaxTextLength + 9 characters long, 9
    // more than any title the reader takes.
    ASSERT_EQ(read->maps[0].liveTitle.size(), kMaxTextLength + 9);

    // The written form carries that longer default title, and the reader must still take it on a
    // second pass.
    const auto reread = ParseCalibrationDescription(CalibrationDescriptionToJson(*read), errors);
    ASSERT_TRUE(reread) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(reread->maps[0].liveTitle, read->maps[0].liveTitle);
    // The live class default, "LIVE", must also survive the second round.
    EXPECT_EQ(reread->maps[0].liveClass, "LIVE");
}

TEST(CalibrationJson, RefusesMalformedDescriptionsSayingWhatIsWrong) {
    // Every case below starts from this parsed sample object.
    const QJsonObject sample =
        QJsonDocument::fromJson(CalibrationDescriptionToJson(SampleCalibration().description))
            .object();
    // The baseline is clean, so whatever a case reports comes from the one value it changes.
    ASSERT_EQ(Problems(sample), "");
    // Placing the 512-byte fuel map (16 by 16 cells of 2 bytes) at 2048 - 1 = 0x7FF gives the
    // range 0x7FF to 0x9FF, past the image's end.
    const double imageSize = double(SampleCalibration().image.Size());
    using Path = std::vector<std::variant<const char*, int>>;
    // Each case changes one value, and the expected text only needs to appear somewhere in the
    // output. Some cases therefore give only the key path instead of the whole message.
    const struct {
        const char* name;
        Path path;
        QJsonValue value;
        const char* expected;
    } cases[] = {
        {"five bytes a cell",
         {"maps", 0, "cell", "bytes"},
         5,
         "maps[0].cell.bytes: must be an integer from 1 to 4"},
        {"an axis without points", {"axes", 0, "points"}, 0, "axes[0].points: must be an integer"},
        {"an axis of 5000 points", {"axes", 1, "points"}, 5000, "axes[1].points"},
        {"a misspelt key", {"maps", 1, "ofset"}, 4, "maps[1].ofset: unknown key"},
        {"an offset that is no number", {"maps", 0, "offset"}, "0xZZ", "maps[0].offset"},
        {"a negative offset", {"maps", 0, "offset"}, -2, "maps[0].offset"},
        {"an offset beyond any image", {"maps", 0, "offset"}, 1.0e15, "maps[0].offset"},
        {"a map ending beyond the image",
         {"maps", 0, "offset"},
         imageSize - 1,
         "map \"Fuel base\" (0x7FF to 0x9FF) reaches beyond the image of 2048 bytes"},
        {"a table beyond the image",
         {"axes", 2, "offset"},
         "0x10000000",
         "axis \"coolant\" (0x10000000 to 0x1000000C) reaches beyond the image"},
        {"two maps sharing bytes",
         {"maps", 1, "offset"},
         "0x0102",
         "overlaps map \"Fuel base\" at 0x102"},
        {"an axis not described",
         {"maps", 0, "y"},
         "boost",
         "names the axis \"boost\", which is not described"},
        {"one axis twice", {"maps", 0, "y"}, "rpm", "uses the axis \"rpm\" twice"},
        {"an image outside the folder", {"image"}, "../other/image.bin", "image: must be a file"},
        {"an image at an absolute path", {"image"}, "/etc/passwd", "image: must be a file"},
        {"two maps of one name",
         {"maps", 1, "name"},
         "Fuel base",
         "a second map named \"Fuel base\""},
        {"a string map without strings", {"maps", 0, "format"}, "strings", "needs its string list"},
        {"an unknown format", {"maps", 0, "format"}, "float", "maps[0].format"},
        {"the image's size differs", {"imageSize"}, 4096, "the description expects 4096"},
        {"a colour without #", {"maps", 3, "strings", 0, "colour"}, "red", "#RRGGBB"},
        {"a mask wider than the cell",
         {"maps", 3, "strings", 0, "mask"},
         "0x1FF",
         "maps[3].strings[0].mask"},
        {"a scale of no width", {"maps", 0, "cell", "scale", "max"}, 0, "must differ from min"},
        {"falling break-points", {"axes", 0, "last"}, 100, "axes[0].last: must be above first"},
        {"an unknown engine input", {"axes", 0, "input"}, "boost", "axes[0].input"},
        {"another format version", {"version"}, 2, "version"},
        {"a title that is no text", {"maps", 0, "title"}, 12, "maps[0].title: must be a string"},
    };
    // A fresh copy of the sample is taken for each case, so faults never pile up from one case to
    // the next.
    for (const auto& c : cases) {
        QJsonObject root = sample;
        Set(root, c.path, c.value);
        // Problems is called a second time only to print the full output when the substring is
        // missing.
        EXPECT_NE(Problems(root).find(c.expected), std::string::npos)
            << c.name << ": " << Problems(root);
    }

    // Pre-scaling is taken on an unsigned table and refused on a signed one.
    QJsonObject prescaled = sample;
    // A pre-scaled range of 0 to 60000 on the unsigned rpm table is accepted on its own.
    Set(prescaled, {"axes", 0, "cell", "prescale"}, QJsonObject{{"min", 0}, {"max", 60000}});
    EXPECT_EQ(Problems(prescaled), "");
    // Keeping the pre-scale and adding signed makes the two settings clash.
    Set(prescaled, {"axes", 0, "cell", "signed"}, true);
    EXPECT_NE(Problems(prescaled).find("a pre-scaled cell must be unsigned"), std::string::npos);

    std::vector<std::string> errors;
    // Text cut off mid-array gives no description at all, and the first error says it is not JSON.
    EXPECT_FALSE(ParseCalibrationDescription("{\"maps\": [", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("not JSON"), std::string::npos);
    errors.clear();
    // Valid JSON that is not an object yields exactly one error and nothing more.
    EXPECT_FALSE(ParseCalibrationDescription("[1, 2]", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"the description must be a JSON object"});
}

TEST(CalibrationFiles, SavesBothFilesAndReopensThemAsSaved) {
    // Each test gets its own scratch folder.
    ScratchFolder folder;
    Calibration calibration = SampleCalibration();
    // The sample is built in memory, so it has no file yet.
    EXPECT_FALSE(calibration.HasFile());
    std::string error;
    // Here the image is named after the description: saving as engine.json writes engine.bin
    // beside it.
    ASSERT_TRUE(SaveCalibrationAs(calibration, folder.Path("engine.json"), error)) << error;
    EXPECT_EQ(calibration.description.imageFile, "engine.bin");
    // ImagePath places the image file in the description's folder.
    EXPECT_EQ(calibration.ImagePath(), folder.Path("engine.bin"));
    // The image file holds exactly the in-memory bytes.
    EXPECT_EQ(ReadBytes(folder.Path("engine.bin")), calibration.image.Bytes());

    std::optional<Calibration> reopened = OpenCalibration(folder.Path("engine.json"), error);
    ASSERT_TRUE(reopened) << error;
    // Comparing the written forms of both descriptions checks every field in one go.
    EXPECT_EQ(CalibrationDescriptionToJson(reopened->description),
              CalibrationDescriptionToJson(calibration.description));
    EXPECT_EQ(reopened->image.Bytes(), calibration.image.Bytes());
    // A freshly opened image counts as unmodified.
    EXPECT_FALSE(reopened->image.IsModified());

    // An edit, then undone by hand: modified only while the bytes differ.
    reopened->image.Data()[0x100] ^= 0x01;
    EXPECT_TRUE(reopened->image.IsModified());
    reopened->image.Data()[0x100] ^= 0x01;
    // Flipping the same bit twice restores the opened bytes, so the image is no longer modified.
    EXPECT_FALSE(reopened->image.IsModified());

    reopened->image.Data()[0x101] = 0x42;
    // SaveImage writes the image to the path the calibration already has.
    ASSERT_TRUE(SaveImage(*reopened, error)) << error;
    // After a save, the saved bytes become the new state the image is compared against.
    EXPECT_FALSE(reopened->image.IsModified());
    const std::vector<uint8_t> saved = ReadBytes(folder.Path("engine.bin"));
    // The saved file keeps the image's size, and the edited byte is in place.
    ASSERT_EQ(saved.size(), calibration.image.Size());
    EXPECT_EQ(saved[0x101], 0x42);
}

TEST(CalibrationFiles, RefusesFilesItCannotUseAndKeepsUnsavedEdits) {
    ScratchFolder folder;
    Calibration calibration = SampleCalibration();
    std::string error;
    ASSERT_TRUE(SaveCalibrationAs(calibration, folder.Path("engine.json"), error)) << error;
    // These bytes are kept to restore the image file before each case.
    const std::vector<uint8_t> image = calibration.image.Bytes();

    // Each case spoils one of the two files after both have been rewritten whole.
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* expected;
    } cases[] = {
        {"no description",
         [&] { QFile::remove(QString::fromStdString(folder.Path("engine.json"))); },
         "engine.json: No such file or directory"},
        {"a description that is no JSON",
         [&] { WriteBytes(folder.Path("engine.json"), "calibration"); }, "not JSON"},
        {"no image", [&] { QFile::remove(QString::fromStdString(folder.Path("engine.bin"))); },
         "engine.bin: No such file or directory"},
        {"a cut-off image",
         [&] { WriteBytes(folder.Path("engine.bin"), QByteArray(0x200, '\xFF')); },
         "reaches beyond the image of 512 bytes"},
    };
    const QByteArray json = CalibrationDescriptionToJson(calibration.description);
    for (const auto& c : cases) {
        // Both files are restored first, so each case meets exactly one fault.
        WriteBytes(folder.Path("engine.json"), json);
        WriteBytes(
            folder.Path("engine.bin"),
            QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size())));
        c.spoil();
        error.clear();
        EXPECT_FALSE(OpenCalibration(folder.Path("engine.json"), error)) << c.name;
        // Every refusal carries the general "cannot be opened" prefix as well as its specific
        // cause. For the cut-off image, 0x200 bytes is the 512 in the expected message.
        EXPECT_NE(error.find("cannot be opened"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    // A folder given as the description.
    EXPECT_FALSE(OpenCalibration(folder.Root().toStdString(), error));

    // Saving where nothing can be written leaves the calibration as it was, edits unsaved.
    calibration.image.Data()[0x300] = 0x12;
    // The description path is remembered to show that a failed save leaves it unchanged.
    const std::string before = calibration.descriptionPath;
    // The target's parent folders do not exist, so nothing can be written there.
    EXPECT_FALSE(SaveCalibrationAs(calibration, folder.Path("no/such/folder/x.json"), error));
    EXPECT_EQ(calibration.descriptionPath, before);
    // The edit at 0x300 is still counted as unsaved.
    EXPECT_TRUE(calibration.image.IsModified());
    // A description named as its image would be would write over the image it names.
    const std::vector<uint8_t> onDisk = ReadBytes(folder.Path("engine.bin"));
    // The target is the very file this description names as its image.
    EXPECT_FALSE(SaveCalibrationAs(calibration, folder.Path("engine.bin"), error));
    EXPECT_NE(error.find("would replace its own image"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(folder.Path("engine.bin")), onDisk);
    EXPECT_EQ(calibration.descriptionPath, before);
    Calibration unsavedSample = SampleCalibration();
    // A calibration that was never saved has no path, so SaveImage refuses with advice instead of
    // writing.
    EXPECT_FALSE(SaveImage(unsavedSample, error));
    EXPECT_NE(error.find("save it under a name first"), std::string::npos);
}

// A calibration folder `cal/` with the sample's description and image, and beside it a folder
// `outside/` whose file `secret.bin` holds a valid image too: only where a file lies can keep
// the workbench from using it.
class CalibrationFolderTest : public ::testing::Test {
protected:
    // Each test begins with both folders in their starting state.
    void SetUp() override { Reset(); }

    // The two folders as they start.
    void Reset() {
        // Only cal is emptied, so links, FIFOs and folders from a previous case go away. Removing
        // a directory link removes the link, not outside's contents.
        fs::remove_all(cal);
        fs::create_directories(cal);
        fs::create_directories(outside);
        std::string error;
        // This writes engine.json and engine.bin into cal.
        ASSERT_TRUE(SaveCalibrationAs(sample, (cal / "engine.json").string(), error)) << error;
        // The secret image holds the sample's own bytes, so following a link to it would succeed.
        // Only a check on where the file really lies can refuse it.
        WriteBytes(secret.string(), Bytes(sample.image.Bytes()));
    }

    // The description naming `image` as its image file.
    void Describe(const std::string& image) const {
        // The description is the sample's, with only the image file name changed.
        CalibrationDescription description = sample.description;
        description.imageFile = image;
        WriteBytes((cal / "engine.json").string(), CalibrationDescriptionToJson(description));
    }
    static QByteArray Bytes(const std::vector<uint8_t>& bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    // The names are sorted because directory_iterator yields entries in no set order.
    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are initialised in declaration order, so scratch must come before the paths built
    // from it.
    ScratchFolder scratch;
    const fs::path cal = fs::path(scratch.Path("cal"));
    const fs::path outside = fs::path(scratch.Path("outside"));
    const fs::path secret = outside / "secret.bin";
    // The sample is both the content written by Reset and the reference the opened bytes are
    // compared with.
    Calibration sample = SampleCalibration();
};

TEST_F(CalibrationFolderTest, OpensOnlyAnImageWhoseRealPathLiesInsideTheFolder) {
    const struct {
        const char* name;
        std::string image;
        std::function<void()> prepare;
        const char* expected; // empty: opens
    } cases[] = {
        {"a link out of the folder", "engine.bin",
         [&] {
             fs::remove(cal / "engine.bin");
             // A relative link target is resolved from the link's own folder, so this leads from
             // cal into outside.
             fs::create_symlink("../outside/secret.bin", cal / "engine.bin");
         },
         "engine.bin leads outside the calibration's folder"},
        {"an absolute link out of the folder", "secret.bin",
         [&] { fs::create_symlink(secret, cal / "secret.bin"); },
         "secret.bin leads outside the calibration's folder"},
        {"a file in a linked folder", "linked/secret.bin",
         [&] { fs::create_directory_symlink(outside, cal / "linked"); },
         "linked/secret.bin leads outside the calibration's folder"},
        {"a link loop", "loop.bin", [&] { fs::create_symlink("loop.bin", cal / "loop.bin"); },
         "loop.bin"},
        {"a FIFO (refused at once, never waited on)", "fifo.bin",
         [&] { ASSERT_EQ(::mkfifo((cal / "fifo.bin").c_str(), 0644), 0); },
         "fifo.bin is not a file"},
        {"a folder", "data", [&] { fs::create_directory(cal / "data"); }, "data is not a file"},
        {"a link to a file inside the folder", "inside.bin",
         [&] { fs::create_symlink("engine.bin", cal / "inside.bin"); }, ""},
        {"a file in a subfolder", "data/engine.bin",
         [&] {
             fs::create_directory(cal / "data");
             fs::copy_file(cal / "engine.bin", cal / "data/engine.bin");
         },
         ""},
    };
    // Each case resets the folders, prepares the file, points the description at it and opens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.prepare();
        // Describe runs after prepare and rewrites only engine.json, leaving the prepared entries
        // in place.
        Describe(c.image);
        std::string error;
        const std::optional<Calibration> opened =
            OpenCalibration((cal / "engine.json").string(), error);
        // An empty expected text means the file must open. Both accepted cases end at a copy of
        // the sample's image, so the bytes must match it.
        if (*c.expected == '\0') {
            ASSERT_TRUE(opened) << error;
            EXPECT_EQ(opened->image.Bytes(), sample.image.Bytes());
            continue;
        }
        // A refused file yields no calibration, and the error names the path as written in the
        // description.
        EXPECT_FALSE(opened);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(CalibrationFolderTest, SavesNothingOutsideTheFolder) {
    std::string error;
    std::optional<Calibration> opened = OpenCalibration((cal / "engine.json").string(), error);
    ASSERT_TRUE(opened) << error;
    // An unsaved edit is made so that its survival can be checked after the refused saves.
    opened->image.Data()[0x100] ^= 0xFF;

    // The image was swapped for a link out of the folder after it was opened.
    fs::remove(cal / "engine.bin");
    // The image file is swapped, after opening, for an absolute link to the secret file.
    fs::create_symlink(secret, cal / "engine.bin");
    EXPECT_FALSE(SaveImage(*opened, error));
    EXPECT_NE(error.find("leads outside the calibration's folder"), std::string::npos) << error;
    // A refused save leaves the edit counted as unsaved.
    EXPECT_TRUE(opened->image.IsModified());

    // Saved under another name, whose image name is taken by a link out of the folder.
    fs::create_symlink(secret, cal / "other.bin");
    // Saving as other.json would write its image as other.bin, and that name is already a link out
    // of the folder.
    EXPECT_FALSE(SaveCalibrationAs(*opened, (cal / "other.json").string(), error));
    EXPECT_NE(error.find("other.bin leads outside"), std::string::npos) << error;
    // The refusal comes before anything is written, so no other.json appears either.
    EXPECT_FALSE(fs::exists(cal / "other.json"));
    EXPECT_EQ(opened->descriptionPath, (cal / "engine.json").string());
    EXPECT_TRUE(opened->image.IsModified());

    // Neither refused save touched the outside file, nor left anything else in outside.
    EXPECT_EQ(ReadBytes(secret.string()), sample.image.Bytes());
    EXPECT_EQ(FilesIn(outside), std::vector<std::string>{"secret.bin"});
}

TEST_F(CalibrationFolderTest, SaveRewritesTheFileALinkInsideNamesAndOnlyIt) {
    fs::create_directory(cal / "data");
    // The real image moves into data/, and engine.bin becomes a relative link to it.
    fs::rename(cal / "engine.bin", cal / "data/engine.bin");
    fs::create_symlink("data/engine.bin", cal / "engine.bin");
    // The file is given an unusual mode, so the test can see that a save keeps the replaced file's
    // permissions.
    fs::permissions(cal / "data/engine.bin",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Another name of the same file, elsewhere: a save replaces the folder's entry and never
    // writes into the file itself.
    fs::create_hard_link(cal / "data/engine.bin", outside / "hard.bin");

    std::string error;
    std::optional<Calibration> opened = OpenCalibration((cal / "engine.json").string(), error);
    ASSERT_TRUE(opened) << error;
    opened->image.Data()[0x100] ^= 0xFF;
    // Saving through the link must succeed, since its target lies inside the folder.
    ASSERT_TRUE(SaveImage(*opened, error)) << error;

    EXPECT_FALSE(opened->image.IsModified());
    // The link itself stays a link; only the file it names is rewritten.
    EXPECT_TRUE(fs::is_symlink(cal / "engine.bin"));
    EXPECT_EQ(ReadBytes((cal / "data/engine.bin").string()), opened->image.Bytes());
    // The rewritten file keeps the mode it had before the save.
    EXPECT_EQ(fs::status(cal / "data/engine.bin").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The hard link still holds the old bytes, so the save replaced the folder's entry with a new
    // file instead of writing into the shared one.
    EXPECT_EQ(ReadBytes((outside / "hard.bin").string()), sample.image.Bytes());
    EXPECT_EQ(FilesIn(cal / "data"), std::vector<std::string>{"engine.bin"}); // no temporary left
}

} // namespace
} // namespace zrkhost::test
