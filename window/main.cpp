// taccard: the program in its window.
#include "app/program.h"
#include "window/app.h"

int main() {
    return taccard::run_window("taccard", [](taccard::Console& console) {
        taccard::Program program(console);
        program.main_program();
    });
}
