/*
 * Implements the class registry kept in files: naming its folder from the environment, building
 * entry names, checking ProgIDs and module paths, formatting and searching Key=Value text, and
 * writing, removing and reading entry files. FormatValues checks every line by parsing it back
 * with FindValue, so what is written is what a reader will find. Write replaces an entry through a
 * temporary file in the same folder and a rename. Read opens without blocking and refuses anything
 * but a regular file of at most kMaxEntryBytes.
 */
#include "sdk/zrk_registry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zrk::registry {

namespace {

// Read applies this cap twice: to the size fstat reports and to the bytes actually read; its
// refusal text reads "larger than 64 KiB".
constexpr size_t kMaxEntryBytes = 64 * 1024;
constexpr size_t kMaxProgIdBytes = 255;
// What no entry's name or value may hold: a line break ends a line, and a NUL would cut the C
// string the value becomes.
constexpr std::string_view kLineBreaksAndNul("\r\n\0", 3);

// An unset variable and one set to the empty string both give no value, so callers fall through to
// their next choice.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeDirectory() {
    if (auto home = Environment("HOME"))
        return home;
    // sysconf gives -1 when it has no fixed limit, and the buffer then falls back to 16384 bytes;
    // a buffer that is still too small makes getpwuid_r fail, which gives no value.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? size_t(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || *found->pw_dir == '\0')
        return std::nullopt;
    return std::string(found->pw_dir);
}

// Only spaces, tabs and CRs are dropped, so a CRLF line reads the same as an LF line.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int fd;
    // Read keeps one of these as a const local, so each return after a successful open closes the
    // descriptor.
    ~FileDescriptor() { ::close(fd); }
};

// Loops because write may take only part of the content; EINTR retries, while an error or a write
// of zero bytes fails.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(size_t(written));
    }
    return true;
}

} // namespace

// Example: with ZRK_REGISTRY_DIR unset, XDG_DATA_HOME set to the relative "data" and HOME=/home/u,
// the result is /home/u/.local/share/zrk-com. A set XDG_DATA_HOME is never empty here, since
// Environment drops empty values, so front() always has a character to read.
std::optional<std::string> Directory() {
    if (auto dir = Environment("ZRK_REGISTRY_DIR"))
        return dir;
    std::optional<std::string> data = Environment("XDG_DATA_HOME");
    if (!data || data->front() != '/') {
        const std::optional<std::string> home = HomeDirectory();
        if (!home)
            return std::nullopt;
        data = *home + "/.local/share";
    }
    return *data + "/zrk-com";
}

std::string TypeLibEntry(const platform::GUID& libid) {
    return "typelib/" + libid.ToString() + ".ini";
}

std::string ClassEntry(const platform::CLSID& clsid) {
    return "clsid/" + clsid.ToString() + ".ini";
}

// "." and ".." are refused because progid/. and progid/.. would name folders rather than a file
// inside progid/.
bool IsValidProgId(std::string_view progId) {
    if (progId.empty() || progId.size() > kMaxProgIdBytes || progId == "." || progId == "..")
        return false;
    return progId.find('/') == std::string_view::npos &&
           progId.find_first_of(kLineBreaksAndNul) == std::string_view::npos;
}

std::string ProgIdEntry(std::string_view progId) {
    return "progid/" + std::string(progId);
}

// Each line is parsed back before it is kept: for the key " a" the line " a=1" yields nothing
// under " a", because FindValue trims the line's key to "a", so the whole set is refused. A key
// holding '=' is refused the same way, since FindValue splits at the first '='.
std::optional<std::string> FormatValues(const EntryValues& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        const std::string line = key + '=' + value;
        const bool readsBack = line.find_first_of(kLineBreaksAndNul) == std::string::npos &&
                               FindValue(line, key) == value;
        if (!readsBack)
            return std::nullopt;
        text += line + '\n';
    }
    return text;
}

// Returns the first matching line, so a later line with the same key is never seen; a line without
// '=' is skipped.
std::optional<std::string> FindValue(std::string_view text, std::string_view key) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        // With no newline left, end is npos and the whole rest is consumed, so the loop ends after
        // this last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos && Trimmed(line.substr(0, equals)) == key)
            return std::string(Trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

// Only the text before the first CR or LF reaches GUID::Parse, so a trailing line break does not
// stop the parse.
std::optional<platform::CLSID> ParseProgIdEntry(std::string_view text) {
    return platform::GUID::Parse(text.substr(0, text.find_first_of("\r\n")));
}

// The path is walked one component at a time; empty components (from the leading '/' or from "//")
// and "." pass, and only a component that is exactly ".." fails, as in "/opt/a/../b.so".
bool IsValidModulePath(std::string_view path) {
    if (path.empty() || path.front() != '/' ||
        path.find_first_of(kLineBreaksAndNul) != std::string_view::npos)
        return false;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        if (path.substr(0, slash) == "..")
            return false;
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    return true;
}

bool Folder::Write(const std::string& entry, std::string_view content) const {
    const std::filesystem::path target = Full(entry);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return false;
    // The temporary file sits beside the entry (a rename within one folder is atomic) under a
    // name no reader looks for.
    std::string temporary = target.parent_path().string();
    temporary.append("/.").append(target.filename().string()).append(".XXXXXX");
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // mkostemp creates the file with mode 0600, so fchmod widens it before it becomes visible;
    // fsync puts the content on disk before the rename can replace the old entry.
    bool written = WriteAll(fd, content) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close runs even after an earlier failure, and a failing close also fails the write.
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

bool Folder::Remove(const std::string& entry) const {
    if (::unlink(Full(entry).c_str()) == 0)
        return true;
    // ENOTDIR covers a path whose folder part is a plain file; like a missing entry it counts as
    // removed, while any other error gives false.
    return errno == ENOENT || errno == ENOTDIR;
}

EntryText Folder::Read(const std::string& entry) const {
    const auto refused = [](std::string reason) {
        return EntryText{EntryText::Status::Refused, {}, std::move(reason)};
    };
    const std::string tooLarge = "larger than " + std::to_string(kMaxEntryBytes / 1024) + " KiB";
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, and reading it for data.
    const int fd = ::open(Full(entry).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Only ENOENT and ENOTDIR give the default EntryText, whose status is Missing; any other
        // open error is Refused with strerror's text.
        if (errno == ENOENT || errno == ENOTDIR)
            return EntryText{};
        return refused(std::strerror(errno));
    }
    const FileDescriptor closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return refused(std::strerror(errno));
    // O_NONBLOCK lets open succeed at once on a FIFO or device; this check refuses such a file
    // before any read.
    if (!S_ISREG(status.st_mode))
        return refused("not a regular file");
    if (uint64_t(status.st_size) > kMaxEntryBytes)
        return refused(tooLarge);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(std::strerror(errno));
        // End of file returns what was gathered, so an empty file is Read with empty text.
        if (got == 0)
            return EntryText{EntryText::Status::Read, std::move(text), {}};
        // The file may grow while it is read.
        if (text.size() + size_t(got) > kMaxEntryBytes)
            return refused(tooLarge);
        text.append(buffer, size_t(got));
    }
}

} // namespace zrk::registry
