/*
 * Checks that the working directory moves from / to the folder of the running executable, which
 * the test reads for itself from /proc/self/exe.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "window/platform.h"

namespace taccard {
namespace {

TEST(Platform, WorkingDirectoryBecomesTheExecutablesFolder) {
    const auto before = std::filesystem::current_path();
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    ASSERT_EQ(::chdir("/"), 0);
    std::string error;
    ASSERT_TRUE(enter_executable_folder(error)) << error;
    const auto now = std::filesystem::current_path();
    // Put back so that later tests in this process start where they expect to.
    std::filesystem::current_path(before);
    EXPECT_EQ(now, exe.parent_path());
    EXPECT_TRUE(std::filesystem::exists(now / exe.filename()));
    EXPECT_EQ(executable_folder(), exe.parent_path().string());
}

}  // namespace
}  // namespace taccard
