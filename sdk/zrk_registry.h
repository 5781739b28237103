// The class registry in files, shared by the module (which writes its entries) and the host SDK
// (which reads them). One folder holds:
//   typelib/{LIBID}.ini   the type library: Version, HelpString, HelpFile, Module
//   clsid/{CLSID}.ini     a class: Module, ProgID, TypeName and, for a control, more keys
//   progid/<ProgID>       the class's CLSID in its braced form
// The .ini entries are "Key=Value" lines. Every entry is written whole through a temporary file
// in its folder that is then renamed over it, so a reader never sees half an entry. A reader
// opens only regular files, never waiting on one (a FIFO or a device in the folder is refused at
// once), and reads at most 64 KiB of an entry.
#pragma once

#include "api/com.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zrk::registry {

using EntryValues = std::vector<std::pair<std::string, std::string>>;

// The registry folder: $ZRK_REGISTRY_DIR when set and not empty, else
// ${XDG_DATA_HOME:-$HOME/.local/share}/zrk-com (an XDG_DATA_HOME that is not an absolute path
// is ignored, as the XDG convention asks; without HOME, the account's home folder). No value
// when no folder can be named.
std::optional<std::string> Directory();

// Entry names, relative to the folder.
std::string TypeLibEntry(const platform::GUID& libid);
std::string ClassEntry(const platform::CLSID& clsid);
// A ProgID names a file of its own, so it must be a plain file name: not empty, at most 255
// bytes, without '/', NUL or line breaks, and neither "." nor "..".
bool IsValidProgId(std::string_view progId);
std::string ProgIdEntry(std::string_view progId);

// "Key=Value" lines; no value when a key or value would not read back as written: one holding a
// line break or a NUL, or one with blanks at its ends (FindValue drops them).
std::optional<std::string> FormatValues(const EntryValues& values);
// The value of `key` in "Key=Value" lines (blank lines and lines starting with ';' or '#' are
// skipped; surrounding blanks and a trailing CR are dropped); no value when the key is absent.
std::optional<std::string> FindValue(std::string_view text, std::string_view key);

// The CLSID a ProgID entry holds: its first line, in the braced form, nothing else on it.
std::optional<platform::CLSID> ParseProgIdEntry(std::string_view text);
// A module path a class entry may name: absolute (a bare name would make the loader search its
// library path), without ".." components (the module writes its path without them, so one that
// has them was not written by a module), and without a NUL or a line break.
bool IsValidModulePath(std::string_view path);

// What reading an entry gave: its text, or that it is missing, or why it cannot be an entry
// (not a regular file, larger than any entry, unreadable).
struct EntryText {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;   // when Read
    std::string reason; // when Refused
};

class Folder {
public:
    explicit Folder(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }

    // Writes the entry whole, creating the folders on its way; false when it cannot.
    bool Write(const std::string& entry, std::string_view content) const;
    // Removes the entry; an entry that does not exist (its folder included) counts as removed.
    bool Remove(const std::string& entry) const;
    // The entry's text, when it is a regular file of at most 64 KiB; never blocks.
    EntryText Read(const std::string& entry) const;

private:
    std::string Full(const std::string& entry) const { return m_path + '/' + entry; }
    std::string m_path;
};

} // namespace zrk::registry
