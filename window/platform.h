// What the window program needs from the operating system beyond the window.
#pragma once

#include <string>

namespace taccard {

// The running executable's path and the folder that holds it (from /proc/self/exe).
std::string executable_path();
std::string executable_folder();

// Why the X display that `name` names could not be opened, in a few words;
// `name` is the DISPLAY value, nullptr when DISPLAY is not set.
std::string display_open_failure(const char* name);

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no
// file the process opens later takes a standard stream's number.
void open_missing_standard_streams();

// Makes that folder the working directory, where the card files land.
// Gives false, with the reason in `error`, when it cannot.
bool enter_executable_folder(std::string& error);

}  // namespace taccard
