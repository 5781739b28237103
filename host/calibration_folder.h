// The folder of a calibration's description, and the files inside it that the workbench reads
// and writes.
//
// A description names its image relative to its own folder, and nothing it names may lead out of
// that folder: a name is resolved to its real path (every symbolic link followed, the folder's
// own included) and refused unless that path lies inside the folder's real path. Only regular
// files are read, and never waited on (a FIFO is refused at once). A file is written whole: into
// a temporary file beside the one it replaces, then renamed over it, so a crash leaves either the
// old file or the new one, and a file that is a link to another place inside the folder is
// rewritten there, the link kept. A rename replaces a directory entry, never writes into another
// file: the old file's other names (hard links) keep its old bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zrkhost {

// Reads a regular file whole, following links; no value (and `error`) for anything else, for a
// file larger than `maxBytes`, or when it cannot be read.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, uint64_t maxBytes,
                                                    std::string& error);

class CalibrationFolder {
public:
    // The folder that holds `descriptionPath` (which need not exist yet); no value when the
    // folder does not exist.
    static std::optional<CalibrationFolder> Holding(const std::string& descriptionPath,
                                                    std::string& error);

    // Reads the file `name` (relative to the folder) whole.
    std::optional<std::vector<uint8_t>> Read(const std::string& name, uint64_t maxBytes,
                                             std::string& error) const;
    // Replaces the file `name` (relative to the folder) with `bytes`, or creates it. An existing
    // file keeps its permissions; a new one gets those the process's umask leaves of 0666.
    bool Write(const std::string& name, std::span<const uint8_t> bytes, std::string& error) const;

private:
    CalibrationFolder(std::string given, std::string real)
        : m_given(std::move(given)), m_real(std::move(real)) {}

    // The real path of `name` when it lies inside the folder (the file itself need not exist;
    // its folder must); no value and `error` otherwise.
    std::optional<std::string> Resolve(const std::string& name, std::string& error) const;
    std::string Shown(const std::string& name) const;

    std::string m_given; // the folder as the description's path names it (for messages)
    std::string m_real;  // its real path
};

} // namespace zrkhost
