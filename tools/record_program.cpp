/*
 * Builds a Program on the Console that record_script supplies and runs it there.
 */
#include "tools/record_program.h"

#include "app/program.h"

namespace taccard {

RecordedRun record_program(const std::string& script) {
    return record_script(script, [](Console& console) {
        Program program(console);
        program.main_program();
    });
}

}  // namespace taccard
