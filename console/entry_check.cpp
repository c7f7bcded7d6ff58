/*
 * Turns text into a single by two routes, one strict and one lenient. check_entry takes off the
 * quotes and, for a number target, refuses a field that breaks a number rule; text_to_number_value
 * reads as far as it can and never refuses. Both hand their digits to radix_value for & forms and
 * to nearest_single for decimals. These rebuild the number as text for strtof, which does the
 * rounding, and turn infinity into the largest single.
 */
#include "console/entry_check.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace taccard {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exponents far outside the single range all behave alike; capping them keeps
// the arithmetic small without changing any result.
constexpr long long kExponentCap = 100000;

long long read_exponent(std::string_view digits, bool negative) {
    long long e = 0;
    for (char c : digits) {
        e = e * 10 + (c - '0');
        // Stopping at the cap keeps e from overflowing however many digits follow: 1E999999 is
        // read with exponent 100000.
        if (e > kExponentCap) {
            e = kExponentCap;
            break;
        }
    }
    return negative ? -e : e;
}

// The single nearest to a decimal number; beyond the largest single that is the
// largest single, not infinity.
float nearest_single(bool negative, std::string_view int_digits, std::string_view frac_digits,
                     long long exponent) {
    std::string text = negative ? "-" : "";
    text += int_digits.empty() ? std::string_view("0") : int_digits;
    text += '.';
    text += frac_digits;
    text += 'e';
    text += std::to_string(exponent);
    float v = std::strtof(text.c_str(), nullptr);
    // This is reached even from the strict route: 3.4028239E38 passes check_number_field, which
    // compares seven digits only, yet strtof gives infinity for it.
    if (std::isinf(v)) v = std::copysign(FLT_MAX, v);
    // Minus zero, from -0 or from a negative value too small for a single, becomes plain zero.
    return v == 0 ? 0.0f : v;
}

// The whole number written by hexadecimal, octal or binary digits, rounded to
// the nearest single. The digits are regrouped as hexadecimal so that strtof
// does the rounding, whatever their count.
float radix_value(std::string_view digits, int bits_per_digit) {
    if (digits.empty()) return 0;
    std::string hex;
    if (bits_per_digit == 4) {
        hex = digits;
    } else {
        std::string bits;
        for (char c : digits) {
            const int d = c - '0';
            for (int b = bits_per_digit - 1; b >= 0; --b) bits.push_back(((d >> b) & 1) ? '1' : '0');
        }
        // Leading zeros fill the first group of four without changing the value: octal 17 gives
        // 001111, then 00001111, then hexadecimal 0F, which is 15.
        bits.insert(0, (4 - bits.size() % 4) % 4, '0');
        for (std::size_t i = 0; i < bits.size(); i += 4) {
            const int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                               (bits[i + 3] - '0');
            hex.push_back("0123456789ABCDEF"[nibble]);
        }
    }
    float v = std::strtof(("0x" + hex).c_str(), nullptr);
    if (std::isinf(v)) v = FLT_MAX;
    return v;
}

bool fits_radix(char c, int bits_per_digit) {
    const int v = hex_value(c);
    return v >= 0 && v < (1 << bits_per_digit);
}

// "&", "&H" with up to 16 hexadecimal digits, "&O" with up to 21 octal digits
// (22 when the first is 0 or 1, which still fits in 64 bits).
std::optional<float> check_radix_field(std::string_view f) {
    // A lone & counts as 0, and so does &H or &O without digits, so a half-typed entry passes.
    if (f.size() == 1) return 0.0f;
    const char kind = f[1];
    const std::string_view digits = f.substr(2);
    int bits = 0;
    std::size_t limit = 0;
    if (kind == 'H' || kind == 'h') {
        bits = 4;
        limit = 16;
    } else if (kind == 'O' || kind == 'o') {
        bits = 3;
        limit = (!digits.empty() && (digits[0] == '0' || digits[0] == '1')) ? 22 : 21;
    } else {
        return std::nullopt;
    }
    if (digits.size() > limit) return std::nullopt;
    for (char c : digits)
        if (!fits_radix(c, bits)) return std::nullopt;
    return radix_value(digits, bits);
}

// The strict form takes no plus sign and no blanks. Beginnings such as a lone minus, a lone point
// or 1E+ pass, with values 0, 0 and 1. An empty optional means the field is refused.
std::optional<float> check_number_field(std::string_view f) {
    if (f.empty()) return 0.0f;
    if (f[0] == '&') return check_radix_field(f);

    const std::size_t n = f.size();
    std::size_t i = 0;
    const bool negative = f[0] == '-';
    if (negative) ++i;

    const std::size_t int_start = i;
    while (i < n && is_digit(f[i])) ++i;
    const std::string_view int_digits = f.substr(int_start, i - int_start);
    if (int_digits.size() > 1 && int_digits[0] == '0') return std::nullopt;

    std::string_view frac_digits;
    if (i < n && f[i] == '.') {
        const std::size_t frac_start = ++i;
        while (i < n && is_digit(f[i])) ++i;
        frac_digits = f.substr(frac_start, i - frac_start);
    }

    const std::string all = std::string(int_digits) + std::string(frac_digits);
    const std::size_t first_significant = all.find_first_not_of('0');

    long long exponent = 0;
    if (i < n && (f[i] == 'E' || f[i] == 'e')) {
        // An exponent needs a nonzero digit before it and no bare point, so 0E5 and 1.E5 are
        // refused. A field that opens with E has no digits, so the first test also keeps f[i - 1]
        // from reading before the start.
        if (first_significant == std::string::npos || f[i - 1] == '.') return std::nullopt;
        ++i;
        bool exp_negative = false;
        if (i < n && (f[i] == '+' || f[i] == '-')) exp_negative = f[i++] == '-';
        const std::size_t exp_start = i;
        while (i < n && is_digit(f[i])) ++i;
        const std::string_view exp_digits = f.substr(exp_start, i - exp_start);
        if (exp_digits.size() > 1 && exp_digits[0] == '0') return std::nullopt;
        exponent = read_exponent(exp_digits, exp_negative);  // no digits: no exponent
    }
    if (i != n) return std::nullopt;

    // With a fraction, at most 8 digits count; a lone 0 on either side of the
    // point counts for nothing, and neither do the zeros that open a fraction
    // with no digit before the point (of which 43 may stand).
    if (!frac_digits.empty() && frac_digits != "0") {
        const std::size_t before = int_digits == "0" ? 0 : int_digits.size();
        std::size_t after = frac_digits.size();
        if (before == 0) {
            // For a fraction of zeros alone the search gives npos, which min turns into the full
            // length. Thus .00012345678 has 3 zeros and 8 counted digits and passes, while
            // 123.456789 counts 9 and is refused.
            const std::size_t zeros = std::min(frac_digits.find_first_not_of('0'), frac_digits.size());
            if (zeros > 43) return std::nullopt;
            after -= zeros;
        }
        if (before + after > 8) return std::nullopt;
    }

    // Zero has to leave here, since s below needs a significant digit.
    if (first_significant == std::string::npos) return 0.0f;

    // S: the power of ten just above the first significant digit.
    const long long s = static_cast<long long>(int_digits.size()) - static_cast<long long>(first_significant) + exponent;
    // 123.45 gives s = 3 and .0012 gives s = -2. At 39 and -44 the power alone does not decide, so
    // the leading digits are compared with those of the largest and smallest single.
    if (s > 39 || s < -44) return std::nullopt;
    std::string first_seven = all.substr(first_significant, 7);
    // Equal lengths make string order the same as numeric order: 3.4E38 compares as 3400000 and
    // passes.
    first_seven.resize(7, '0');
    if (s == 39 && first_seven > "3402823") return std::nullopt;
    if (s == -44 && first_seven < "1401298") return std::nullopt;

    return nearest_single(negative, int_digits, frac_digits, exponent);
}

}  // namespace

EntryValue check_entry(std::string_view entry, EntryTarget target) {
    std::string_view field = entry;
    if (!entry.empty() && entry[0] == '"') {
        const std::size_t close = entry.find('"', 1);
        if (close == std::string_view::npos) {
            field = entry.substr(1);  // still open: commas are plain
        } else {
            // Nothing may follow the closing quote. A comma between the quotes is kept as part of
            // the field.
            if (close + 1 != entry.size()) return {};
            field = entry.substr(1, close - 1);
        }
    } else if (entry.find(',') != std::string_view::npos) {
        return {};
    }

    EntryValue result;
    if (target == EntryTarget::Text) {
        result.ok = true;
        result.text = std::string(field);
        return result;
    }
    const std::optional<float> number = check_number_field(field);
    if (!number) return {};
    result.ok = true;
    result.number = *number;
    return result;
}

float text_to_number_value(std::string_view text) {
    std::string s;
    // Blanks go even from between digits, so 1 2 reads as 12.
    for (char c : text)
        if (c != ' ' && c != '\t') s.push_back(c);

    const std::size_t n = s.size();
    if (n >= 1 && s[0] == '&') {
        if (n < 2) return 0;
        int bits = 0;
        switch (s[1]) {
            case 'H': case 'h': bits = 4; break;
            case 'O': case 'o': bits = 3; break;
            case 'B': case 'b': bits = 1; break;
            default: return 0;
        }
        // Reading stops at the first character outside the radix: &HFFZ is 255 and &O18 is 1. The
        // digit count has no limit here, unlike in check_radix_field.
        std::size_t i = 2;
        while (i < n && fits_radix(s[i], bits)) ++i;
        return radix_value(std::string_view(s).substr(2, i - 2), bits);
    }

    std::size_t i = 0;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t int_start = i;
    while (i < n && is_digit(s[i])) ++i;
    const std::string_view int_digits = std::string_view(s).substr(int_start, i - int_start);
    std::string_view frac_digits;
    if (i < n && s[i] == '.') {
        const std::size_t frac_start = ++i;
        while (i < n && is_digit(s[i])) ++i;
        frac_digits = std::string_view(s).substr(frac_start, i - frac_start);
    }
    if (int_digits.empty() && frac_digits.empty()) return 0;

    long long exponent = 0;
    // D marks an exponent as E does: 1.5D2 is 150, and 2D, with no exponent digits, is 2.
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        bool exp_negative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) exp_negative = s[i++] == '-';
        const std::size_t exp_start = i;
        while (i < n && is_digit(s[i])) ++i;
        exponent = read_exponent(std::string_view(s).substr(exp_start, i - exp_start), exp_negative);
    }
    // Whatever follows the number is ignored, so 12abc is 12.
    return nearest_single(negative, int_digits, frac_digits, exponent);
}

}  // namespace taccard
