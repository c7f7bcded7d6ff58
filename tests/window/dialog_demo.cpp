// The dialog check routine in the real window: `window_dialog_demo errors` or
// `window_dialog_demo critical`.
#include <cstdio>
#include <cstring>

#include "window/app.h"
#include "tests/window/dialog_routine.h"

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "errors") != 0 && std::strcmp(argv[1], "critical") != 0)) {
        std::fprintf(stderr, "usage: window_dialog_demo errors|critical\n");
        return 2;
    }
    const auto mode = std::strcmp(argv[1], "errors") == 0 ? taccard::DialogCheck::Errors : taccard::DialogCheck::Critical;
    return taccard::run_window("taccard dialog check",
                               [mode](taccard::Console& console) { taccard::dialog_check_routine(console, mode); });
}
