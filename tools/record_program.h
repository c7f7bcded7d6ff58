// The whole program under a key script, recorded as the window would show it:
// the reference runs of taccard-render and of the window's tests.
#pragma once

#include <string>

#include "window/recording.h"

namespace taccard {

// Throws std::invalid_argument for a script that does not parse.
RecordedRun record_program(const std::string& script);

}  // namespace taccard
