// A logging file opened for reading, read in blocks without stdio's own buffer.
//
// Only regular files open: a directory, a device or a pipe is no logging file, and reading one
// could fail on the first read, block, or never end (a device such as /dev/zero would feed an
// endless line). The file is opened without blocking, so a pipe named as the path is refused
// at once instead of waiting for a writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zrk {

class CLogFile {
public:
    CLogFile() = default;
    ~CLogFile() { Close(); }
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // `path` is UTF-16 and is converted to the native (UTF-8) form; a path without one (an
    // unpaired surrogate, an embedded NUL) or an empty path names no file. False when the file
    // cannot be opened for reading or is not a regular file.
    bool Open(std::u16string_view path);
    // The file's size when it was opened, in bytes.
    uint64_t Size() const { return m_size; }
    // Reads up to `bytes` bytes; 0 at the end of the file or on a read error.
    size_t Read(char* buffer, size_t bytes);
    void Close();

private:
    int m_fd = -1;
    uint64_t m_size = 0;
};

} // namespace zrk
