// Start-up benchmark: the time from process start to the main menu on the
// in-memory console, against a bare process start, and the resident memory.
// Usage: startup_bench [TACCARD_SCRIPT] [RUNS]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms;
    long max_rss_kb;
};

// Starts `argv` with standard input from /dev/null and output discarded.
Run run_once(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string driver = argc > 1 ? argv[1] : "build/taccard-script";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 50;
    std::vector<double> bare, menu;
    long rss = 0;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(run_once({"/bin/true"}).ms);
        // An empty key script: the driver shows the menu, finds no key and ends.
        const Run r = run_once({driver, "/dev/null"});
        menu.push_back(r.ms);
        rss = std::max(rss, r.max_rss_kb);
    }
    const double b = median(bare), m = median(menu);
    std::printf("bare process start      %8.3f ms (median of %d)\n", b, runs);
    std::printf("start to main menu      %8.3f ms (median of %d)\n", m, runs);
    std::printf("difference              %8.3f ms (target: under 5 ms)\n", m - b);
    std::printf("max resident            %8.1f MB (target: under 20 MB)\n", static_cast<double>(rss) / 1024.0);
    return 0;
}
