// A file that is written whole or not at all. Its bytes go to a temporary file
// in the same folder, which takes the file's name in one step when it is closed
// after its last byte; until then a file of that name stays as it was, and
// whatever does not reach its close leaves nothing behind.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace taccard {

class WholeFile {
public:
    WholeFile() = default;
    ~WholeFile() { discard(); }
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Each gives 0 or the runtime error of its failure; after a failure the file
    // is no longer open and its temporary file is gone.
    int open(const std::string& path);
    int write(std::string_view bytes);
    // The file takes its name; an earlier file of that name is replaced, and
    // its permission bits carry over to the new file.
    int close();
    // Closed without taking its name.
    void discard();

    bool is_open() const { return fd_ >= 0; }

    // For a process that must end at once, from any thread: removes the temporary
    // file of every WholeFile still open, and keeps any file from being begun or
    // named after it (the lock is never given back), so that nothing is left half
    // written by an exit that does not wait for the writer. A writer stuck in the
    // file system holds the lock: past `deadline` this gives up and gives false.
    static bool remove_unfinished_before_exit(std::chrono::steady_clock::time_point deadline);

private:
    int fd_ = -1;
    std::string path_;
    std::string temp_path_;
};

}  // namespace taccard
