// The calibration image: the bytes of the controller's calibration memory, held in one block
// that never moves while controls point into it, and the bytes last read from or written to
// disk, so that "modified" is exact: an edit that was undone or nudged back is no change.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zrkhost {

class CalibrationImage {
public:
    CalibrationImage() = default;
    explicit CalibrationImage(std::vector<uint8_t> bytes)
        : m_bytes(std::move(bytes)), m_saved(m_bytes) {}

    uint8_t* Data() { return m_bytes.data(); }
    const uint8_t* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

    // True when the bytes differ from those last loaded or saved.
    bool IsModified() const { return m_bytes != m_saved; }
    // The same for `size` bytes from `offset` (which lie inside the image).
    bool Differs(size_t offset, size_t size) const {
        return !std::equal(m_bytes.begin() + ptrdiff_t(offset),
                           m_bytes.begin() + ptrdiff_t(offset + size),
                           m_saved.begin() + ptrdiff_t(offset));
    }
    void MarkSaved() { m_saved = m_bytes; }

private:
    std::vector<uint8_t> m_bytes; // sized once: the controls keep pointers into it
    std::vector<uint8_t> m_saved;
};

} // namespace zrkhost
