/*
 * Locates the running executable through /proc/self/exe and makes its folder the working
 * directory, fills closed standard descriptors, and words the reason an X display did not open. An
 * empty string carries a failed lookup from the path to the folder and on to the error text.
 */
#include "window/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace taccard {

std::string executable_path() {
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        // readlink cuts a long path without saying so, so a full buffer counts as cut: 4096 bytes
        // read into 4096 are read again into 8192.
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

std::string executable_folder() {
    const std::string path = executable_path();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // A program at /taccard gives "/", since an empty string would mean failure.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string display_open_failure(const char* name) {
    if (!name) return "cannot open an X display: DISPLAY is not set";
    if (!*name) return "cannot open an X display: DISPLAY is empty";
    return "cannot open the X display \"" + std::string(name) + "\"";
}

void open_missing_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is `fd` itself: those below it are open by now.
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

bool enter_executable_folder(std::string& error) {
    const std::string folder = executable_folder();
    if (folder.empty()) {
        error = "cannot find the folder of the executable";
        return false;
    }
    if (::chdir(folder.c_str()) != 0) {
        error = "cannot enter " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace taccard
