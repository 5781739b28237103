#include "text_format.h"

#include "text_convert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

namespace {

struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    // -1 means no precision was written; a "." followed by no digits gives 0.
    int precision = -1;
    // Stays 0 for a non-ASCII conversion character, which then falls to Format's default case.
    char conversion = 0;
};

// Doubles truncate toward zero and saturate at or beyond ±2^63, where the int64_t cast could not
// represent them; NaN and text arguments give 0.
int64_t ToSigned(const FormatArg::Value& v) {
    if (auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (auto* u = std::get_if<uint64_t>(&v))
        return int64_t(*u);
    if (auto* d = std::get_if<double>(&v)) {
        if (std::isnan(*d))
            return 0;
        if (*d >= 9.2233720368547758e18)
            return std::numeric_limits<int64_t>::max();
        if (*d <= -9.2233720368547758e18)
            return std::numeric_limits<int64_t>::min();
        return int64_t(*d);
    }
    return 0;
}

uint64_t ToUnsigned(const FormatArg::Value& v) {
    if (auto* i = std::get_if<int64_t>(&v)) {
        // A negative value that fits in 32 bits prints as its 32-bit pattern, so -1 under %u gives
        // 4294967295 and under %x gives ffffffff; smaller negatives keep all 64 bits.
        if (*i < 0 && *i >= std::numeric_limits<int32_t>::min())
            return uint32_t(int32_t(*i));
        return uint64_t(*i);
    }
    if (auto* u = std::get_if<uint64_t>(&v))
        return *u;
    // A real is truncated towards zero first, then printed as that integer would be.
    return ToUnsigned(FormatArg::Value(ToSigned(v)));
}

double ToDouble(const FormatArg::Value& v) {
    if (auto* d = std::get_if<double>(&v))
        return *d;
    if (auto* i = std::get_if<int64_t>(&v))
        return double(*i);
    if (auto* u = std::get_if<uint64_t>(&v))
        return double(*u);
    // A text argument given to a real conversion formats as 0.
    return 0.0;
}

// Pads `body` (sign/prefix already split off into `prefix`) to the directive's width.
std::string Pad(const Directive& directive, std::string prefix, std::string body,
                bool zeroAllowed) {
    size_t length = prefix.size() + body.size();
    // For example, width 6 with prefix "-" and body "42" gives "-00042" with the '0' flag and "
    // -42" without it. '-' wins over '0'.
    size_t width = directive.width > 0 ? size_t(directive.width) : 0;
    if (length >= width)
        return prefix + body;
    size_t fill = width - length;
    if (directive.left)
        return prefix + body + std::string(fill, ' ');
    if (directive.zero && zeroAllowed)
        return prefix + std::string(fill, '0') + body;
    return std::string(fill, ' ') + prefix + body;
}

// '+' wins over ' ' when both flags are given.
std::string SignPrefix(const Directive& directive, bool negative) {
    if (negative)
        return "-";
    if (directive.plus)
        return "+";
    if (directive.space)
        return " ";
    return {};
}

std::string FormatInteger(const Directive& directive, const FormatArg::Value& v) {
    bool isSigned = directive.conversion == 'd' || directive.conversion == 'i';
    bool negative = false;
    uint64_t magnitude = 0;
    if (isSigned && std::holds_alternative<uint64_t>(v)) {
        // An unsigned value beyond INT64_MAX is still that value, not a negative one.
        magnitude = std::get<uint64_t>(v);
    } else if (isSigned) {
        int64_t s = ToSigned(v);
        negative = s < 0;
        // Subtracting in unsigned arithmetic gives the magnitude of INT64_MIN without signed
        // overflow.
        magnitude = negative ? uint64_t(0) - uint64_t(s) : uint64_t(s);
    } else {
        magnitude = ToUnsigned(v);
    }
    int base = 10;
    if (directive.conversion == 'x' || directive.conversion == 'X')
        base = 16;
    else if (directive.conversion == 'o')
        base = 8;
    // Large enough for any 64-bit value in base 8, 10 or 16.
    char buffer[72];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    std::string digits(buffer, result.ptr);
    if (directive.conversion == 'X')
        for (char& c : digits)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    if (directive.precision >= 0) {
        // With precision 0 a zero value prints no digits at all, e.g. "%.0d" of 0 is empty.
        // Otherwise "%.5d" of 42 gives "00042".
        if (directive.precision == 0 && magnitude == 0)
            digits.clear();
        if (digits.size() < size_t(directive.precision))
            digits.insert(0, size_t(directive.precision) - digits.size(), '0');
    }
    std::string prefix = isSigned ? SignPrefix(directive, negative) : std::string();
    // '#': 0x/0X before a non-zero hexadecimal value; octal always starts with a 0 digit,
    // even for a zero value printed with precision 0.
    if (directive.alternate && magnitude != 0 && directive.conversion == 'x')
        prefix += "0x";
    else if (directive.alternate && magnitude != 0 && directive.conversion == 'X')
        prefix += "0X";
    else if (directive.alternate && directive.conversion == 'o' &&
             (digits.empty() || digits[0] != '0'))
        digits = "0" + digits; // (not insert(): GCC 12 -O3 misreads it as an overlapping copy)
    // As in printf, a precision turns off zero padding for integers.
    return Pad(directive, prefix, digits, directive.precision < 0);
}

std::string ToChars(double magnitude, std::chars_format format, int precision) {
    // Fixed notation of DBL_MAX has 309 integer digits; the fraction has `precision` digits.
    std::vector<char> buffer(size_t(precision) + 400);
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, format, precision);
    return std::string(buffer.data(), result.ptr);
}

// "%#g": the style of %g, but trailing zeros stay. With P significant digits and X the exponent
// that %e would print, fixed notation with P - 1 - X decimals when P > X >= -4, else %e with
// P - 1 decimals.
std::string AlternateGeneral(double magnitude, int precision) {
    std::string scientific = ToChars(magnitude, std::chars_format::scientific, precision - 1);
    size_t e = scientific.find('e');
    int exponent = 0;
    // The exponent is read back from the %e form; the '+' is skipped because from_chars does not
    // accept a leading plus. For 123.0 at precision 6 the %e form is "1.23000e+02", the exponent
    // is 2, and the fixed form with 3 decimals gives "123.000".
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);
    if (precision > exponent && exponent >= -4)
        return ToChars(magnitude, std::chars_format::fixed, precision - 1 - exponent);
    return scientific;
}

std::string FormatReal(const Directive& directive, double value) {
    // signbit rather than "< 0", so -0.0 still prints its "-".
    bool negative = std::signbit(value);
    double magnitude = std::fabs(value);
    std::string prefix = SignPrefix(directive, negative);
    bool upper =
        directive.conversion == 'F' || directive.conversion == 'E' || directive.conversion == 'G';
    if (std::isnan(value) || std::isinf(value)) {
        std::string body = std::isnan(value) ? "nan" : "inf";
        if (upper)
            body = std::isnan(value) ? "NAN" : "INF";
        // Infinity and NaN are never zero-padded.
        return Pad(directive, prefix, body, false);
    }
    int precision = directive.precision < 0 ? 6 : directive.precision;
    std::chars_format format = std::chars_format::fixed;
    char lower = char(std::tolower(static_cast<unsigned char>(directive.conversion)));
    if (lower == 'e')
        format = std::chars_format::scientific;
    else if (lower == 'g')
        format = std::chars_format::general;
    // A precision of 0 under %g counts as 1 significant digit.
    if (lower == 'g' && precision == 0)
        precision = 1;
    // Plain %g uses chars_format::general, which drops trailing zeros; only "%#g" keeps them.
    std::string body = lower == 'g' && directive.alternate ? AlternateGeneral(magnitude, precision)
                                                           : ToChars(magnitude, format, precision);
    // '#': the decimal point is always written.
    if (directive.alternate && body.find('.') == std::string::npos) {
        size_t exponent = body.find('e');
        // Placed before any exponent, so "%#.0e" of 5 turns "5e+00" into "5.e+00".
        body.insert(exponent == std::string::npos ? body.size() : exponent, 1, '.');
    }
    if (upper)
        for (char& c : body)
            c = char(std::toupper(static_cast<unsigned char>(c)));
    return Pad(directive, prefix, body, true);
}

// Pads text (of %s and %c) with blanks to the conversion's width, counted in UTF-16 code units.
std::u16string PadText(const Directive& directive, std::u16string_view text) {
    std::u16string out(text);
    // Width is counted in UTF-16 code units, so a surrogate pair counts as two.
    if (directive.width > 0 && out.size() < size_t(directive.width)) {
        std::u16string fill(size_t(directive.width) - out.size(), u' ');
        out = directive.left ? out + fill : fill + out;
    }
    return out;
}

std::u16string FormatString(const Directive& directive, const FormatArg::Value& v) {
    std::u16string_view text;
    // A non-text argument prints as empty text, padded to the width.
    if (auto* s = std::get_if<std::u16string_view>(&v))
        text = *s;
    // A precision cuts the text to that many code units before padding.
    if (directive.precision >= 0 && text.size() > size_t(directive.precision))
        text = text.substr(0, size_t(directive.precision));
    return PadText(directive, text);
}

int ReadNumber(std::u16string_view format, size_t& i) {
    int value = 0;
    while (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
        // Digits past the cap are still consumed, so the directive still ends in the right place.
        if (value < 100000) // a width or precision beyond this is a mistake; cap it
            value = value * 10 + (format[i] - u'0');
        ++i;
    }
    return value;
}

} // namespace

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args) {
    std::u16string out;
    // Arguments are taken strictly in the order their directives appear.
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        char16_t c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        size_t start = i++;
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            continue;
        }
        Directive directive;
        // Flags may come in any order and may repeat.
        for (; i < format.size(); ++i) {
            char16_t f = format[i];
            if (f == u'-')
                directive.left = true;
            else if (f == u'+')
                directive.plus = true;
            else if (f == u' ')
                directive.space = true;
            else if (f == u'#')
                directive.alternate = true;
            else if (f == u'0')
                directive.zero = true;
            else
                break;
        }
        // A '*' is not read as a width; it becomes the conversion character and the directive is
        // copied literally.
        directive.width = ReadNumber(format, i);
        if (i < format.size() && format[i] == u'.') {
            ++i;
            directive.precision = ReadNumber(format, i);
        }
        // Length modifiers and "I64" are skipped: the argument's own variant type, not the
        // modifier, decides how it is read.
        while (i < format.size() &&
               (format[i] == u'h' || format[i] == u'l' || format[i] == u'z' || format[i] == u'L'))
            ++i;
        if (format.substr(i, 3) == u"I64")
            i += 3;
        // A directive cut off by the end of the format is copied literally, starting at its '%'.
        if (i >= format.size()) {
            out += format.substr(start);
            break;
        }
        char16_t conversion = format[i];
        directive.conversion = conversion < 0x80 ? char(conversion) : 0;
        auto takeArg = [&]() -> const FormatArg::Value* {
            // Once the arguments run out, each further directive writes nothing.
            return next == args.end() ? nullptr : &(next++)->Get();
        };
        switch (directive.conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (auto* v = takeArg())
                out += Widen(FormatInteger(directive, *v));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            if (auto* v = takeArg())
                out += Widen(FormatReal(directive, ToDouble(*v)));
            break;
        case 's':
            if (auto* v = takeArg())
                out += FormatString(directive, *v);
            break;
        case 'c':
            if (auto* v = takeArg())
                out += PadText(directive, std::u16string(1, char16_t(ToUnsigned(*v) & 0xFFFF)));
            break;
        default:
            // An unknown conversion, e.g. "%5q", is copied as written from its '%' through that
            // character and uses no argument.
            out += format.substr(start, i - start + 1);
            break;
        }
    }
    return out;
}

std::u16string FormatFixed(double value, int decimals) {
    Directive directive;
    directive.conversion = 'f';
    // Negative decimal counts print as 0 decimals. The result equals "%.Nf" with no flags or
    // width, e.g. (2.5, 2) gives "2.50".
    directive.precision = decimals < 0 ? 0 : decimals;
    return Widen(FormatReal(directive, value));
}

} // namespace platform
