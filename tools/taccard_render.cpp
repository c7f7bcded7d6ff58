// taccard-render: runs a key script like taccard-script and draws what the
// window would show, through the window's glyphs and palette, as PPM pictures:
// PREFIX-1.ppm, PREFIX-2.ppm, ... for each {SNAP} and each dialog, and
// PREFIX-end.ppm for the screen at the end. The screens also go to standard
// output as text, in taccard-script's form.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/record_program.h"

int main(int argc, char** argv) {
    int width = taccard::kScreenWidth, height = taccard::kScreenHeight;
    int arg = 1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--window") == 0) {
        if (std::sscanf(argv[arg + 1], "%dx%d", &width, &height) != 2 || width < 1 || height < 1) {
            std::cerr << "taccard-render: --window wants WIDTHxHEIGHT\n";
            return 2;
        }
        arg += 2;
    }
    if (argc - arg != 2) {
        std::cerr << "usage: taccard-render [--window WIDTHxHEIGHT] SCRIPT_FILE|- OUTPUT_PREFIX\n";
        return 2;
    }
    std::string script;
    if (std::strcmp(argv[arg], "-") == 0) {
        script.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(argv[arg], std::ios::binary);
        if (!in) {
            std::cerr << "taccard-render: cannot read " << argv[arg] << "\n";
            return 2;
        }
        script.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string prefix = argv[arg + 1];
    taccard::RecordedRun run;
    try {
        run = taccard::record_program(script);
    } catch (const std::invalid_argument& e) {
        std::cerr << "taccard-render: " << e.what() << "\n";
        return 2;
    }
    int n = 0;
    for (std::size_t i = 0; i < run.screens.size(); ++i) {
        const auto& screen = run.screens[i];
        const bool last = i + 1 == run.screens.size();
        const std::string path = prefix + "-" + (last ? std::string("end") : std::to_string(++n)) + ".ppm";
        if (!taccard::write_ppm(path, taccard::picture_of(screen, width, height))) {
            std::cerr << "taccard-render: cannot write " << path << "\n";
            return 1;
        }
        if (screen.dialog) {
            std::cout << "--- dialog ---\n" << screen.dialog->caption << '\n';
            for (const auto& line : screen.dialog->lines) std::cout << line << '\n';
        }
        std::cout << "--- screen ---\n" << taccard::screen_text(screen.snapshot.screen);
    }
    return run.status;
}
