// taccard-script: runs the whole program on the in-memory console, driven by a
// key script (see README). Card files land in the current directory.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/program.h"
#include "console/script_host.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: taccard-script [SCRIPT_FILE]\n";
        return 2;
    }
    std::string script;
    if (argc == 2) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "taccard-script: cannot read " << argv[1] << "\n";
            return 2;
        }
        script.assign(std::istreambuf_iterator<char>(in), {});
    } else {
        script.assign(std::istreambuf_iterator<char>(std::cin), {});
    }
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
