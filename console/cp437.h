// Code page 437: the glyph of every screen byte as a Unicode character, the way
// back from a character to its byte, and box-drawing literals written in UTF-8 in
// the source and turned into code page 437 bytes when the program is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace taccard {

// The character shown for each byte: bytes 1 to 31 and 127 as their pictures
// (smileys, arrows, the house), byte 0 as a blank and byte 255 as a no-break space.
inline constexpr std::array<char32_t, 256> kCp437Glyphs = [] {
    std::array<char32_t, 256> g{};
    constexpr char32_t low[32] = {
        0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    };
    constexpr char32_t high[128] = {
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
        0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
        0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
        0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
        0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
        0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
        0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
        0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
    };
    for (int b = 0; b < 32; ++b) g[b] = low[b];
    for (int b = 32; b < 127; ++b) g[b] = static_cast<char32_t>(b);
    g[127] = 0x2302;
    for (int b = 128; b < 256; ++b) g[b] = high[b - 128];
    return g;
}();

constexpr char32_t cp437_to_unicode(std::uint8_t byte) { return kCp437Glyphs[byte]; }

// The byte that shows the character; none for a character code page 437 lacks.
// ASCII stands for itself (so the blank is byte 32, not the blank glyph of byte 0).
constexpr std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
    if (c < 0x80) return static_cast<std::uint8_t>(c);
    for (int b = 1; b < 256; ++b)
        if ((b < 32 || b >= 127) && kCp437Glyphs[static_cast<std::size_t>(b)] == c) return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

// One character decoded from UTF-8: its code point and the bytes it took, or
// `length` 0 for a sequence that is not well-formed UTF-8 (a lone continuation
// byte, an over-long form, a surrogate, a value above U+10FFFF, a cut-off end,
// or a byte that never occurs in UTF-8).
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};

constexpr Utf8Char decode_utf8(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return {b, 1};
    std::size_t extra = 0;
    char32_t c = 0, least = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1, c = b & 0x1Fu, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2, c = b & 0x0Fu, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3, c = b & 0x07u, least = 0x10000;
    } else {
        return {};  // 80..BF alone, C0 and C1 (always over-long), F5..FF
    }
    if (s.size() - at <= extra) return {};
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char cont = byte(at + k);
        if ((cont & 0xC0) != 0x80) return {};
        c = (c << 6) | (cont & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, extra + 1};
}

// Appends the UTF-8 form of a character.
void append_utf8(std::string& out, char32_t c);
// Code page 437 bytes as the UTF-8 of their glyphs.
std::string cp437_to_utf8(std::string_view bytes);

// --- literals: "┌─────┬─────┐"_cp437 -----------------------------------------------------------

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

// The code page 437 bytes of a UTF-8 literal; at most as many bytes as the literal has.
template <std::size_t N>
struct Cp437Text {
    char bytes[N]{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {bytes, size}; }
};

// Fails to compile (a throw is never a constant expression) when the literal is
// not UTF-8 or holds a character that code page 437 lacks.
template <std::size_t N>
consteval Cp437Text<N> to_cp437_text(const Utf8Literal<N>& literal) {
    Cp437Text<N> out;
    const std::string_view s(literal.text, N - 1);
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char u = decode_utf8(s, i);
        if (u.length == 0) throw "the literal is not UTF-8";
        const auto b = unicode_to_cp437(u.code);
        if (!b) throw "code page 437 has no such character";
        out.bytes[out.size++] = static_cast<char>(*b);
        i += u.length;
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kCp437Literal = to_cp437_text(S);

inline namespace literals {
template <Utf8Literal S>
consteval std::string_view operator""_cp437() {
    return kCp437Literal<S>.view();
}
}  // namespace literals

}  // namespace taccard
