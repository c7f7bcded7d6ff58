// The window program where no X display can be opened: one line of its own on
// standard error that says what it needs and how to run it under Xvfb, exit 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/window/x_session.h"

namespace taccard {
namespace {

TEST(WithoutADisplay, TaccardSaysItNeedsOneInOneLineAndExits1) {
    const std::string workdir = std::string(TACCARD_WINDOW_TEST_DIR) + "/without-a-display";
    std::filesystem::create_directories(workdir);
    const std::string nowhere = xtest::unused_display();
    struct Case {
        const char* what;
        std::string env;
        std::string names;  // how the message names the display
    };
    const Case cases[] = {
        {"DISPLAY unset", "DISPLAY", "DISPLAY is not set"},
        {"DISPLAY empty", "DISPLAY=", "DISPLAY is empty"},
        {"no server there", "DISPLAY=" + nowhere, "\"" + nowhere + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string err_path = workdir + "/stderr.txt";
        xtest::Child child = xtest::Child::start({TACCARD_EXE}, {c.env}, workdir + "/stdout.txt", err_path);
        ASSERT_TRUE(child.started());
        const auto code = child.wait_for(std::chrono::seconds(20));
        ASSERT_TRUE(code) << "taccard did not end";
        EXPECT_EQ(*code, 1);
        std::ifstream in(err_path, std::ios::binary);
        const std::string err((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
        EXPECT_EQ(err.rfind("taccard: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.names), std::string::npos) << err;
        EXPECT_NE(err.find("needs a display (X11)"), std::string::npos) << err;
        EXPECT_NE(err.find("xvfb-run -a " + std::filesystem::canonical(TACCARD_EXE).string() + "\n"), std::string::npos)
            << err;
        EXPECT_EQ(err.find("freeglut"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace taccard
