// The check routines in the real window: `window_dialog_demo errors`,
// `window_dialog_demo critical` (the dialog check), `window_dialog_demo blink` or
// `window_dialog_demo edges`.
#include <cstdio>
#include <cstring>

#include "tests/window/dialog_routine.h"
#include "window/app.h"

int main(int argc, char** argv) {
    // Anything but exactly one argument leaves the mode empty, which matches none of the names
    // below and ends in the usage message and exit code 2.
    const char* mode = argc == 2 ? argv[1] : "";
    if (std::strcmp(mode, "blink") == 0) return taccard::run_window("taccard blink check", taccard::blink_check_routine);
    if (std::strcmp(mode, "edges") == 0) return taccard::run_window("taccard edge check", taccard::edge_check_routine);
    if (std::strcmp(mode, "errors") != 0 && std::strcmp(mode, "critical") != 0) {
        std::fprintf(stderr, "usage: window_dialog_demo errors|critical|blink|edges\n");
        return 2;
    }
    // Only "errors" and "critical" get this far, so one comparison is enough. The lambda captures
    // the choice by value and doesn't lean on main's locals.
    const auto check = std::strcmp(mode, "errors") == 0 ? taccard::DialogCheck::Errors : taccard::DialogCheck::Critical;
    return taccard::run_window("taccard dialog check",
                               [check](taccard::Console& console) { taccard::dialog_check_routine(console, check); });
}
