#include "console/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace taccard {

namespace {

// A float widened to double is exact, and glibc prints a double's exact decimal
// expansion, so both conversions below work on the value the single really holds.

// The seven significant digits of |value| (nearest, ties to even) and the decimal
// exponent of the first one, after any carry of the rounding.
struct SevenDigits {
    std::string digits;  // trailing zeros removed, at least one digit
    int exponent = 0;
};

SevenDigits seven_digits(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(value)));
    // buf reads d.dddddde±XX
    SevenDigits r;
    r.digits.push_back(buf[0]);
    const char* p = buf + 2;
    while (*p != 'e') r.digits.push_back(*p++);
    r.exponent = std::atoi(p + 1);
    while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
    return r;
}

std::string non_finite_text(float value) {
    if (std::isnan(value)) return " NAN";
    return value < 0 ? "-INF" : " INF";
}

struct Field {
    std::size_t start = 0;  // first "#"
    std::size_t end = 0;    // one past the last byte of the field
    int int_places = 0;
    bool point = false;
    int decimals = 0;
};

std::optional<Field> find_field(std::string_view picture, std::size_t from) {
    const std::size_t start = picture.find('#', from);
    if (start == std::string_view::npos) return std::nullopt;
    Field f;
    f.start = start;
    std::size_t i = start;
    while (i < picture.size() && picture[i] == '#') ++i;
    f.int_places = static_cast<int>(i - start);
    if (i < picture.size() && picture[i] == '.') {
        f.point = true;
        ++i;
        while (i < picture.size() && picture[i] == '#') {
            ++f.decimals;
            ++i;
        }
    }
    f.end = i;
    return f;
}

std::string fill_field(const Field& f, float value) {
    const bool negative = value < 0;
    const std::size_t width = static_cast<std::size_t>(f.int_places + (f.point ? 1 : 0) + f.decimals);
    std::string body;
    if (!std::isfinite(value)) {
        body = non_finite_text(value).substr(value < 0 ? 0 : 1);
        return "%" + body;
    }

    // Every fractional digit of a float fits in 149 places, so this prints the
    // exact value with no rounding of its own.
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.149f", std::fabs(static_cast<double>(value)));
    std::string text = buf;
    const std::size_t dot = text.find('.');
    std::string int_part = text.substr(0, dot);
    std::string frac = text.substr(dot + 1);
    const std::size_t keep = static_cast<std::size_t>(f.decimals);
    if (frac.size() < keep + 1) frac.append(keep + 1 - frac.size(), '0');

    // Half away from zero: the first digit that falls away decides.
    std::string digits = int_part + frac.substr(0, keep);
    if (frac[keep] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    std::string int_digits = digits.substr(0, digits.size() - keep);
    const std::string frac_digits = digits.substr(digits.size() - keep);
    int_digits.erase(0, int_digits.find_first_not_of('0'));  // npos erases all

    const std::size_t needed = int_digits.size() + (negative ? 1 : 0);
    if (int_digits.empty() && needed < static_cast<std::size_t>(f.int_places)) int_digits = "0";

    if (negative) body.push_back('-');
    body += int_digits;
    if (f.point) {
        body.push_back('.');
        body += frac_digits;
    }
    if (needed > static_cast<std::size_t>(f.int_places)) return "%" + body;
    return std::string(width - body.size(), ' ') + body;
}

}  // namespace

std::string number_text(float value) {
    if (!std::isfinite(value)) return non_finite_text(value);
    if (value == 0) return " 0";  // -0 too: it is zero, not negative

    const SevenDigits sd = seven_digits(value);
    const int n = static_cast<int>(sd.digits.size());
    const int e = sd.exponent;
    std::string out = value < 0 ? "-" : " ";

    if (e > 6 || n - 1 - e > 7) {
        out.push_back(sd.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(sd.digits, 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        out += exp;
    } else if (e < 0) {
        out.push_back('.');
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += sd.digits;
    } else if (n <= e + 1) {
        out += sd.digits;
        out.append(static_cast<std::size_t>(e + 1 - n), '0');
    } else {
        out.append(sd.digits, 0, static_cast<std::size_t>(e + 1));
        out.push_back('.');
        out.append(sd.digits, static_cast<std::size_t>(e + 1));
    }
    return out;
}

std::string int16_text(std::int16_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, value < 0 ? "%d" : " %d", static_cast<int>(value));
    return buf;
}

PictureStep format_picture(std::string_view picture, float value, int position, std::string& out) {
    std::size_t from = position > 0 ? static_cast<std::size_t>(position) : 0;
    std::optional<Field> field = from < picture.size() ? find_field(picture, from) : std::nullopt;
    if (!field && from != 0) {
        // More values than fields: the picture is used again from its start.
        from = 0;
        field = find_field(picture, 0);
    }
    if (!field) return {0, false};

    out.append(picture.substr(from, field->start - from));
    out += fill_field(*field, value);
    const std::optional<Field> next = find_field(picture, field->end);
    const std::size_t stop = next ? next->start : picture.size();
    out.append(picture.substr(field->end, stop - field->end));
    return {next ? static_cast<int>(next->start) : 0, true};
}

}  // namespace taccard
