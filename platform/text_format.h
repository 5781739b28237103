// printf-style formatting into UTF-16 text, with the C library's results in the "C" locale
// (the decimal point is always '.', whatever locale the application runs in).
//
//   Format(u"%s - %s %s", {title, value, units});
//   Format(Format(u"%%.%df", {precision}), {value});   // the "%%.%df" template idiom
//
// Supported: flags - + space # 0, width, precision, length modifiers (h, hh, l, ll, I64, z:
// accepted and ignored: arguments carry their own width), conversions d i u x X o c s f F e E
// g G and %%. Arguments convert by value, never by reinterpretation: an integer given to %f is
// printed as that number, a real given to %d is truncated towards zero (saturating), a negative
// integer given to %u/%x/%X/%o prints as its 32-bit two's complement when it fits in 32 bits
// (as the original platform's 32-bit int would), else as its 64-bit one. A conversion without
// an argument prints nothing; an unknown conversion is copied as it stands. A real given to
// %u/%x/%X/%o is truncated towards zero and then printed as that integer would be.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class FormatArg {
public:
    FormatArg(int v) : m_value(int64_t(v)) {}
    FormatArg(long v) : m_value(int64_t(v)) {}
    FormatArg(long long v) : m_value(int64_t(v)) {}
    FormatArg(unsigned v) : m_value(uint64_t(v)) {}
    FormatArg(unsigned long v) : m_value(uint64_t(v)) {}
    FormatArg(unsigned long long v) : m_value(uint64_t(v)) {}
    FormatArg(short v) : m_value(int64_t(v)) {}
    FormatArg(unsigned short v) : m_value(uint64_t(v)) {}
    FormatArg(signed char v) : m_value(int64_t(v)) {}
    FormatArg(unsigned char v) : m_value(uint64_t(v)) {}
    FormatArg(float v) : m_value(double(v)) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(std::u16string_view v) : m_value(v) {}
    FormatArg(const std::u16string& v) : m_value(std::u16string_view(v)) {}
    FormatArg(const char16_t* v) : m_value(v ? std::u16string_view(v) : std::u16string_view()) {}

    using Value = std::variant<int64_t, uint64_t, double, std::u16string_view>;
    const Value& Get() const { return m_value; }

private:
    Value m_value;
};

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args = {});

// Fixed notation with `decimals` digits after the point, as "%.*f".
std::u16string FormatFixed(double value, int decimals);

} // namespace platform
