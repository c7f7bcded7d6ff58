// taccard-script: runs the whole program on the in-memory console, driven by a
// key script (see README). Card files land in the current directory.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "app/program.h"
#include "console/script_host.h"

namespace {

// The whole of a stream, or nothing when reading it fails (a folder, an I/O error).
std::optional<std::string> read_all(std::FILE* in) {
    std::string text;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
    if (std::ferror(in)) return std::nullopt;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: taccard-script [SCRIPT_FILE]\n";
        return 2;
    }
    std::optional<std::string> read;
    errno = 0;
    if (argc == 2) {
        if (std::FILE* in = std::fopen(argv[1], "rb")) {
            read = read_all(in);
            const int e = errno;
            std::fclose(in);
            errno = e;
        }
    } else {
        read = read_all(stdin);
    }
    if (!read) {
        const std::string what = argc == 2 ? argv[1] : "standard input";
        std::cerr << "taccard-script: cannot read " << what << ": " << std::strerror(errno) << "\n";
        return 2;
    }
    const std::string script = std::move(*read);
    std::string error;
    auto tokens = taccard::parse_key_script(script, error);
    if (!tokens) {
        std::cerr << "taccard-script: " << error << "\n";
        return 2;
    }
    taccard::ScriptHost host(std::move(*tokens), std::cout);
    taccard::Console console(host);
    taccard::Program program(console);
    try {
        program.main_program();
    } catch (const taccard::RunEnded&) {
        return 0;
    } catch (const taccard::ScriptFinished& finished) {
        return finished.status;
    }
}
