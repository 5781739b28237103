/*
 * Reads and writes files confined to one calibration folder. Holding resolves the description's
 * folder to a real path once; Resolve canonicalises each name against that path and refuses any
 * result outside it. Read opens the resolved path without following a link and accepts only a
 * regular file under a byte cap. Write creates a hidden temporary beside the target, copies the
 * old permissions, writes, syncs and closes it, renames it over the target and then syncs the
 * folder. The folder as given is kept only for messages.
 */
#include "calibration_folder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zrkhost {

namespace {

namespace fs = std::filesystem;

// The read buffer is a local array of this size on the stack.
constexpr size_t kReadChunk = 64 * 1024;
// How many hidden names CreateTemporary tries before giving up with EEXIST.
constexpr int kTemporaryAttempts = 100;

// Owns an open file descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // Closes it now: false when the close reports an error (data that never reached the file).
    bool Close() {
        // The stored descriptor becomes -1 before closing, so the destructor does not close it a
        // second time.
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::string Failure(const char* what, const std::string& shown) {
    // Reads errno when called, so it must come straight after the failing system call.
    return std::string(what) + " " + shown + ": " + std::strerror(errno);
}

// `openFlags` adds to a non-blocking read-only open: a FIFO without a writer would otherwise
// wait in open, and one with a writer in read.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, const std::string& shown,
                                             int openFlags, uint64_t maxBytes, std::string& error) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | openFlags));
    if (file.Get() < 0) {
        error = Failure("cannot read", shown);
        return std::nullopt;
    }
    // fstat on the open descriptor checks the file that was actually opened, not whatever the path
    // names by then.
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        error = Failure("cannot read", shown);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = shown + " is not a file";
        return std::nullopt;
    }
    const std::string tooLarge =
        shown + " has more than " + std::to_string(maxBytes) + " bytes, the most that is accepted";
    // Refuses a file that is already over the cap before reading any of it; st_size also sizes the
    // reservation.
    if (uint64_t(status.st_size) > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(status.st_size));
    uint8_t chunk[kReadChunk];
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        // A read interrupted by a signal is retried instead of failing.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = Failure("cannot read", shown);
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        // The file may grow while it is read.
        if (bytes.size() + size_t(got) > maxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // Loops because a write may take only part of the bytes. A zero return counts as failure
        // so the loop cannot spin forever.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(size_t(written));
    }
    return true;
}

// A new file beside `target`, under a hidden name of its own; `path` receives its name. Created
// with 0666, so that the umask decides a new file's permissions as it would for any other.
int CreateTemporary(const fs::path& target, std::string& path) {
    // Shared by all calls and threads. Together with the pid it gives names like
    // ".engine.bin.zrk-<pid>-0", a new one on each try.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        path = (target.parent_path() /
                ("." + target.filename().string() + ".zrk-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter.fetch_add(1))))
                   .string();
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // O_EXCL fails on a name that already exists, which moves on to the next number; any other
        // error is returned at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a rename inside `folder` durable.
void SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened, or an fsync error, is ignored: the rename has already
    // happened.
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

// True when `path` names something below `folder` (both real paths).
bool IsInside(const fs::path& path, const fs::path& folder) {
    // Compares path components, not characters. With folder /a/b, /a/b/c.bin is inside; /a/bc is
    // not, because component "bc" differs from "b"; /a/b itself is not, because nothing follows
    // the folder.
    const auto [inFolder, inPath] =
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end() && inPath != path.end() && path.has_filename();
}

} // namespace

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, uint64_t maxBytes,
                                                    std::string& error) {
    return ReadFile(path, path, 0, maxBytes, error);
}

std::optional<CalibrationFolder> CalibrationFolder::Holding(const std::string& descriptionPath,
                                                            std::string& error) {
    const fs::path given = fs::path(descriptionPath).parent_path();
    std::error_code code;
    // A bare file name has an empty parent, so "engine.json" resolves the current directory.
    const fs::path real = fs::canonical(given.empty() ? fs::path(".") : given, code);
    if (code || !fs::is_directory(real, code)) {
        error = "the folder of " + descriptionPath +
                " cannot be used: " + (code ? code.message() : "not a folder");
        return std::nullopt;
    }
    // Keeps both forms: the real path for containment checks, the given one for messages.
    return CalibrationFolder(given.string(), real.string());
}

std::string CalibrationFolder::Shown(const std::string& name) const {
    return (fs::path(m_given) / name).string();
}

std::optional<std::string> CalibrationFolder::Resolve(const std::string& name,
                                                      std::string& error) const {
    std::error_code code;
    // weakly_canonical lets the last parts not exist yet, as for a file written for the first
    // time, while links in existing parts are still resolved.
    const fs::path real = fs::weakly_canonical(fs::path(m_real) / name, code);
    if (code) {
        error = "cannot resolve " + Shown(name) + ": " + code.message();
        return std::nullopt;
    }
    if (!IsInside(real, m_real)) {
        error = Shown(name) + " leads outside the calibration's folder " + m_real + " (to " +
                real.string() + ")";
        return std::nullopt;
    }
    return real.string();
}

std::optional<std::vector<uint8_t>>
CalibrationFolder::Read(const std::string& name, uint64_t maxBytes, std::string& error) const {
    const std::optional<std::string> real = Resolve(name, error);
    if (!real)
        return std::nullopt;
    // The resolved path holds no link; O_NOFOLLOW refuses one put in its place since.
    return ReadFile(*real, Shown(name), O_NOFOLLOW, maxBytes, error);
}

bool CalibrationFolder::Write(const std::string& name, std::span<const uint8_t> bytes,
                              std::string& error) const {
    const std::optional<std::string> real = Resolve(name, error);
    if (!real)
        return false;
    const std::string shown = Shown(name);
    struct stat existing {};
    // lstat does not follow a link, so a link or other non-regular file at the target is refused
    // rather than written through.
    const bool exists = ::lstat(real->c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        error = Failure("cannot write", shown);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        error = shown + " is not a file";
        return false;
    }
    const fs::path target(*real);
    std::string temporary;
    Descriptor file(CreateTemporary(target, temporary));
    if (file.Get() < 0) {
        error = Failure("cannot write", shown);
        return false;
    }
    // An existing file's permission bits are copied to the temporary; a new file keeps the
    // umask-derived mode. The steps short-circuit in order, so a failed fchmod skips the write.
    const bool written = (!exists || ::fchmod(file.Get(), existing.st_mode & 07777) == 0) &&
                         WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    // Close is checked first because it can report data that never reached the file. On any
    // failure the temporary is removed and the target is left as it was.
    if (!file.Close() || !written || ::rename(temporary.c_str(), real->c_str()) != 0) {
        error = Failure("cannot write", shown);
        ::unlink(temporary.c_str());
        return false;
    }
    // Syncs the folder so the rename itself persists.
    SyncFolder(target.parent_path());
    return true;
}

} // namespace zrkhost
