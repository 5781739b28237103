#include "sdk/zrk_registry.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zrk::registry {

namespace {

constexpr size_t kMaxEntryBytes = 64 * 1024;
constexpr size_t kMaxProgIdBytes = 255;

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeDirectory() {
    if (auto home = Environment("HOME"))
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? size_t(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || *found->pw_dir == '\0')
        return std::nullopt;
    return std::string(found->pw_dir);
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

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

bool IsValidProgId(std::string_view progId) {
    if (progId.empty() || progId.size() > kMaxProgIdBytes || progId == "." || progId == "..")
        return false;
    return progId.find_first_of(std::string_view("/\r\n\0", 4)) == std::string_view::npos;
}

std::string ProgIdEntry(std::string_view progId) {
    return "progid/" + std::string(progId);
}

std::optional<std::string> FormatValues(const EntryValues& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        if ((key + value).find_first_of("\r\n") != std::string::npos)
            return std::nullopt;
        text += key + '=' + value + '\n';
    }
    return text;
}

std::optional<std::string> FindValue(std::string_view text, std::string_view key) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos && Trimmed(line.substr(0, equals)) == key)
            return std::string(Trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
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
    bool written = WriteAll(fd, content) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

bool Folder::Remove(const std::string& entry) const {
    if (::unlink(Full(entry).c_str()) == 0)
        return true;
    return errno == ENOENT || errno == ENOTDIR;
}

std::optional<std::string> Folder::Read(const std::string& entry) const {
    const int fd = ::open(Full(entry).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || text.size() + size_t(got) > kMaxEntryBytes) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        text.append(buffer, size_t(got));
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace zrk::registry
