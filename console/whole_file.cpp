#include "console/whole_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "console/errors.h"

namespace taccard {

namespace {

int open_error(int e) {
    switch (e) {
        case ENOENT: case ENOTDIR: return err::kPathNotFound;
        case EACCES: case EPERM: case EROFS: case ETXTBSY: return err::kPermission;
        case ENXIO: case ENODEV: return err::kDevice;
        default: return err::kFileNotFound;
    }
}

int write_error(int e) {
    return e == EACCES || e == EPERM || e == EROFS ? err::kPermission : err::kPathFile;
}

// The name is only tried when the file is closed: a name the file system refuses
// then still gets the open's error for it.
int rename_error(int e) {
    switch (e) {
        case EACCES: case EPERM: case EROFS: return err::kPermission;
        case EINVAL: case ENAMETOOLONG: case EISDIR: return err::kFileNotFound;
        default: return err::kPathFile;
    }
}

// Six letters and digits from the system's random source, or from the clock and
// the attempt where it has none.
std::string random_tag(int attempt) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) +
                    static_cast<unsigned long long>(attempt) * 0x9E3779B97F4A7C15ull;
        for (unsigned char& b : bytes) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string tag;
    for (const unsigned char b : bytes) tag += kAlphabet[b % (sizeof kAlphabet - 1)];
    return tag;
}

// The temporary files that exist, for remove_unfinished_before_exit. A file is
// created, renamed and unlinked under the lock, so none is missed or half moved.
std::timed_mutex& unfinished_mutex() {
    static std::timed_mutex m;
    return m;
}
std::vector<std::string>& unfinished() {
    static std::vector<std::string> paths;
    return paths;
}
void forget_unfinished(const std::string& temp_path) {
    auto& paths = unfinished();
    paths.erase(std::remove(paths.begin(), paths.end(), temp_path), paths.end());
}

}  // namespace

bool WholeFile::remove_unfinished_before_exit(std::chrono::steady_clock::time_point deadline) {
    if (!unfinished_mutex().try_lock_until(deadline)) return false;
    for (const std::string& path : unfinished()) ::unlink(path.c_str());
    unfinished().clear();
    return true;
}

int WholeFile::open(const std::string& path) {
    discard();
    const std::size_t slash = path.rfind('/');
    const std::string folder_prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    if (folder_prefix.size() == path.size()) return err::kFileNotFound;  // a folder's name, not a file's
    struct stat earlier {};
    bool replaces = false;
    if (::stat(path.c_str(), &earlier) == 0) {
        if (S_ISDIR(earlier.st_mode)) return err::kFileNotFound;
        // The rename would replace a file that may not be written: refuse it here.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return open_error(errno);
        replaces = true;
    } else if (errno != ENOENT) {
        return open_error(errno);
    }
    // No card file's name ends like this, so the temporary file never meets one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = folder_prefix + ".taccard-" + random_tag(attempt) + ".part";
        std::lock_guard lock(unfinished_mutex());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A file written over keeps who may read it: its permission bits, not its set-id
            // bits. Where the file system has no modes (FAT) the new file keeps what it got.
            if (replaces) ::fchmod(fd, earlier.st_mode & 0777);
            unfinished().push_back(temp);
            fd_ = fd;
            path_ = path;
            temp_path_ = std::move(temp);
            return 0;
        }
        if (errno != EEXIST) return open_error(errno);
    }
    return err::kFileNotFound;
}

int WholeFile::write(std::string_view bytes) {
    if (fd_ < 0) return err::kBadFile;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int error = write_error(errno);
            discard();
            return error;
        }
        done += static_cast<std::size_t>(w);
    }
    return 0;
}

int WholeFile::close() {
    if (fd_ < 0) return 0;
    int error = 0;
    // The bytes reach the disk before the name moves, so that even a crash leaves
    // either the earlier file or the whole new one under the name.
    if (::fdatasync(fd_) != 0 && errno != EINVAL) error = write_error(errno);
    if (::close(std::exchange(fd_, -1)) != 0 && error == 0 && errno != EINTR) error = write_error(errno);
    {
        std::lock_guard lock(unfinished_mutex());
        if (error == 0 && ::rename(temp_path_.c_str(), path_.c_str()) != 0) error = rename_error(errno);
        if (error != 0) ::unlink(temp_path_.c_str());
        forget_unfinished(temp_path_);
    }
    path_.clear();
    temp_path_.clear();
    return error;
}

void WholeFile::discard() {
    if (fd_ < 0) return;
    ::close(std::exchange(fd_, -1));
    {
        std::lock_guard lock(unfinished_mutex());
        ::unlink(temp_path_.c_str());
        forget_unfinished(temp_path_);
    }
    path_.clear();
    temp_path_.clear();
}

}  // namespace taccard
