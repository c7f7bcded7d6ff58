// taccard-card-diff: shows how a written card file differs from its golden file,
// for the end-to-end tests. Card files are code page 437 bytes with CR LF line
// ends, unreadable in a terminal, so this prints where the two first differ with
// both lines in UTF-8, and writes the UTF-8 form of each file (one line for each
// CR LF line) for a line diff to follow.
//
//   taccard-card-diff GOLDEN WRITTEN GOLDEN_UTF8 WRITTEN_UTF8
//
// Exit status 0 when the files hold the same bytes, 1 when they differ, 2 when a
// file cannot be read or written.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"

namespace {

std::optional<std::string> read_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool line_end_at(std::string_view bytes, std::size_t at) { return bytes.substr(at, 2) == "\r\n"; }

// Every CR LF becomes a line feed and every other byte its glyph, so a lone CR or
// LF shows as "♪" or "◙"; a last line without its CR LF stays without a line feed.
std::string utf8_form(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (line_end_at(bytes, i)) {
            out += '\n';
            ++i;
        } else {
            out += taccard::cp437_to_utf8(bytes.substr(i, 1));
        }
    }
    return out;
}

// The line, counted from 1, that holds byte `at`, and the offset where it starts.
struct LinePlace {
    std::size_t number = 1, start = 0;
};
LinePlace line_of(std::string_view bytes, std::size_t at) {
    LinePlace place;
    for (std::size_t i = 0; i + 1 < at; ++i) {
        if (line_end_at(bytes, i)) {
            ++place.number;
            place.start = i + 2;
            ++i;
        }
    }
    return place;
}

std::string_view line_from(std::string_view bytes, std::size_t start) {
    if (start >= bytes.size()) return {};
    const std::size_t end = bytes.find("\r\n", start);
    return bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string what_is_at(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size()) return "the end of the file";
    if (line_end_at(bytes, at)) return "the line end (CR LF)";
    const auto byte = static_cast<unsigned>(static_cast<unsigned char>(bytes[at]));
    return "\"" + taccard::cp437_to_utf8(bytes.substr(at, 1)) + "\" (byte " + std::to_string(byte) + ")";
}

std::size_t line_count(std::string_view bytes) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++n) {
        const std::size_t end = bytes.find("\r\n", i);
        i = end == std::string_view::npos ? bytes.size() : end + 2;
    }
    return n;
}

bool write_text(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: taccard-card-diff GOLDEN WRITTEN GOLDEN_UTF8 WRITTEN_UTF8\n";
        return 2;
    }
    const std::optional<std::string> golden = read_bytes(argv[1]), written = read_bytes(argv[2]);
    if (!golden || !written) {
        std::cerr << "taccard-card-diff: cannot read " << (golden ? argv[2] : argv[1]) << "\n";
        return 2;
    }
    if (*golden == *written) return 0;

    const std::size_t common = std::min(golden->size(), written->size());
    std::size_t at = 0;
    while (at < common && (*golden)[at] == (*written)[at]) ++at;
    // A difference on the LF of a CR that both share is one in the line end itself.
    if (at > 0 && (*golden)[at - 1] == '\r' && (line_end_at(*golden, at - 1) || line_end_at(*written, at - 1))) --at;
    const LinePlace line = line_of(*golden, at);
    const std::size_t column = at - line.start + 1;

    constexpr std::string_view kGolden = "  golden:  [", kWritten = "  written: [";
    std::cout << "first difference: line " << line.number << ", column " << column
              << " (columns count the card file's bytes from 1; lines are shown in UTF-8)\n"
              << kGolden << taccard::cp437_to_utf8(line_from(*golden, line.start)) << "]\n"
              << kWritten << taccard::cp437_to_utf8(line_from(*written, line.start)) << "]\n"
              << std::string(kGolden.size() + column - 1, ' ') << "^\n"
              << "  at that column the golden file has " << what_is_at(*golden, at) << ", the written one "
              << what_is_at(*written, at) << "\n"
              << "  lines: golden " << line_count(*golden) << ", written " << line_count(*written) << "\n";
    if (!write_text(argv[3], utf8_form(*golden)) || !write_text(argv[4], utf8_form(*written))) {
        std::cerr << "taccard-card-diff: cannot write the UTF-8 forms\n";
        return 2;
    }
    return 1;
}
