// The runtime errors the console raises, by number, and their messages.
#pragma once

namespace taccard {

namespace err {
inline constexpr int kSyntax = 2, kOutOfData = 4, kIllegalCall = 5, kOverflow = 6, kOutOfMemory = 7,
                     kSubscript = 9, kBadFile = 52, kFileNotFound = 53, kFileOpen = 55, kDevice = 68,
                     kPermission = 70, kPathFile = 75, kPathNotFound = 76;
}

const char* error_message(int number);

}  // namespace taccard
