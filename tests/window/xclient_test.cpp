#include <gtest/gtest.h>

#include "tools/window_xclient.h"

namespace taccard {
namespace {

// Pixels of 16-bit (5-6-5), 24-bit and 30-bit displays: every channel reads as 8
// bits, white as 255, black as 0, and the bits in between spread evenly.
TEST(ProbePixels, EveryChannelWidenedOrNarrowedToEightBits) {
    struct Case {
        unsigned long pixel, mask;
        std::uint32_t byte;
    };
    const Case cases[] = {
        {0xFFFF, 0xF800, 255}, {0xFFFF, 0x07E0, 255}, {0xFFFF, 0x001F, 255},  // 5-6-5 white
        {0x0000, 0xF800, 0},   {0x8000, 0xF800, 132}, {0x0400, 0x07E0, 130},  // 10000 and 100000
        {0x0001, 0x001F, 8},   {0x0020, 0x07E0, 4},                             // the lowest step
        {0xABCDEF, 0xFF0000, 0xAB}, {0xABCDEF, 0x00FF00, 0xCD}, {0xABCDEF, 0x0000FF, 0xEF},
        {0x3FF00000, 0x3FF00000, 255}, {0x20000000, 0x3FF00000, 128},          // 10 bits narrowed
        {0x5, 0x4, 255}, {0x5, 0x2, 0}, {0x5, 0, 0},                            // one bit, and none
    };
    for (const Case& c : cases)
        EXPECT_EQ(channel_byte(c.pixel, c.mask), c.byte) << std::hex << c.pixel << " under " << c.mask;
}

}  // namespace
}  // namespace taccard
