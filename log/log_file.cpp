/*
 * Opens a logging file with POSIX calls, keeps its descriptor and size, and reads it in full
 * requested blocks.
 */
#include "log/log_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zrk {

bool CLogFile::Open(std::u16string_view path) {
    // Any file already open is closed first, so a failed Open leaves none open.
    Close();
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos)
        return false;
    std::filesystem::path native;
    // Converting a path that has no native form throws, and that becomes a plain false.
    try {
        native = std::filesystem::path(std::u16string(path));
    } catch (...) {
        return false;
    }
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_size = uint64_t(info.st_size);
    return true;
}

size_t CLogFile::Read(char* buffer, size_t bytes) {
    if (m_fd < 0)
        return 0;
    size_t total = 0;
    // One read may return fewer bytes than asked. The loop reads on, retries after a signal, and
    // stops at the end of the file or on an error with what it has.
    while (total < bytes) {
        ssize_t got = ::read(m_fd, buffer + total, bytes - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += size_t(got);
    }
    return total;
}

void CLogFile::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

} // namespace zrk
