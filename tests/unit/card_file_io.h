// Card files for tests: a folder of their own, the working directory moved into
// it, and a file read back as its CR LF lines.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "tests/unit/card_fixture.h"

namespace taccard::testing {

// A new empty folder under the system's temporary folder, removed with all it holds.
struct TempFolder {
    explicit TempFolder(std::string_view tag) {
        static std::atomic<int> serial{0};
        path = std::filesystem::temp_directory_path() /
               ("taccard-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The names of the entries the folder holds.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        return names;
    }

    std::filesystem::path path;
};

// The working directory moved into a folder for as long as it lives: the card
// file's name holds no folder, so it lands there.
struct InFolder {
    explicit InFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    std::filesystem::path previous;
};

inline std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a text whose every line ends in CR LF. `fault` says what is wrong
// when a line lacks its CR LF (the last one too) or holds a lone CR or LF.
struct CrLfLines {
    std::vector<std::string> lines;
    std::string fault;
};

inline CrLfLines split_crlf(std::string_view bytes) {
    CrLfLines out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) {
            out.fault = "the last line has no CR LF";
            out.lines.emplace_back(bytes.substr(start));
            break;
        }
        std::string line(bytes.substr(start, end - start));
        if (out.fault.empty() && line.find_first_of("\r\n") != std::string::npos)
            out.fault = "line " + std::to_string(out.lines.size() + 1) + " holds a lone CR or LF";
        out.lines.push_back(std::move(line));
        start = end + 2;
    }
    return out;
}

// Code page 437 bytes as UTF-8, for messages.
inline std::string utf8_of(std::string_view cp437) { return cp437_to_utf8(cp437); }

// A card of a made-up vehicle whose file is open as file number 1 in a folder of
// its own, as the card file's opening leaves it.
struct OpenCardFile {
    explicit OpenCardFile(const FixtureVehicle& v = {}, std::string_view keys = "")
        : card(v, keys), dir("card"), path(dir.path / "card.DOC") {
        card.s().card_file_number = 1;
        card.t.con.open_file(path.string(), 1);
    }
    // The file's lines; the file is closed first (closing a closed file is no error).
    std::vector<std::string> lines() {
        card.t.con.close_file(1);
        CrLfLines file = split_crlf(read_bytes(path));
        if (!file.fault.empty()) throw std::runtime_error(file.fault);
        return file.lines;
    }
    CardFixture card;
    TempFolder dir;
    std::filesystem::path path;
};

}  // namespace taccard::testing
