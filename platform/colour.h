// Colour: a 32-bit 0x00BBGGRR value, red in the low byte, as the host and the text commands
// exchange colours. Also the system colours the views start from (button face, shadow, ...).
#pragma once

#include <cstdint>

namespace platform {

class Colour {
public:
    constexpr Colour() = default;
    constexpr explicit Colour(uint32_t value) : m_value(value & 0x00FFFFFFu) {}
    static constexpr Colour Rgb(uint8_t r, uint8_t g, uint8_t b) {
        return Colour(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
    }

    constexpr uint32_t Value() const { return m_value; }
    constexpr uint8_t Red() const { return uint8_t(m_value & 0xFF); }
    constexpr uint8_t Green() const { return uint8_t((m_value >> 8) & 0xFF); }
    constexpr uint8_t Blue() const { return uint8_t((m_value >> 16) & 0xFF); }
    constexpr bool operator==(const Colour&) const = default;

private:
    uint32_t m_value = 0;
};

// The system colours the views read. Values are those of the classic 3-D scheme, which the
// Qt backend also uses so that a picture does not depend on the desktop theme.
enum class SystemColour {
    ButtonFace,      // COLOR_BTNFACE
    ButtonShadow,    // COLOR_BTNSHADOW
    ButtonHighlight, // COLOR_BTNHIGHLIGHT
    DarkShadow3D,    // COLOR_3DDKSHADOW
    Light3D,         // COLOR_3DLIGHT
};

constexpr Colour GetSysColour(SystemColour which) {
    switch (which) {
    case SystemColour::ButtonFace:
        return Colour::Rgb(0xF0, 0xF0, 0xF0);
    case SystemColour::ButtonShadow:
        return Colour::Rgb(0xA0, 0xA0, 0xA0);
    case SystemColour::ButtonHighlight:
        return Colour::Rgb(0xFF, 0xFF, 0xFF);
    case SystemColour::DarkShadow3D:
        return Colour::Rgb(0x69, 0x69, 0x69);
    case SystemColour::Light3D:
        return Colour::Rgb(0xE3, 0xE3, 0xE3);
    }
    return Colour();
}

} // namespace platform
