// Where anchored controls go when the client area changes size, and the
// designed pixels at other DPIs, without a toolkit.
#include <gtest/gtest.h>

#include "anchoring.h"

// Checks the conversion between designed pixels at 96 DPI and device pixels, above all how halves
// are rounded.
TEST(Anchoring, Scaled)
{
    struct scalecase {
        int pixels, dpi, device;
    };
    // Halves round away from zero: 75 at 144 DPI is 112.5 and gives 113, and -3 is -4.5 and gives
    // -5. At 120 DPI, 13 is 16.25 and gives 16.
    const scalecase cases[] = {
        {688, 96, 688}, {688, 144, 1032}, {553, 144, 830},  // 829.5 to the nearest
        {75, 144, 113}, {1, 144, 2},      {16, 192, 32},   {0, 144, 0}, {-3, 144, -5}, {13, 120, 16}, {688, 288, 2064},
    };
    for (const scalecase& c : cases)
        EXPECT_EQ(scaled(c.pixels, c.dpi), c.device) << c.pixels << " at " << c.dpi;
    // The way back rounds too: 830 / 1.5 is 553.33 and gives 553, while 1033 / 1.5 is 688.67 and
    // gives 689.
    EXPECT_EQ(unscaled(1032, 144), 688);
    EXPECT_EQ(unscaled(830, 144), 553);
    EXPECT_EQ(unscaled(1033, 144), 689);
    EXPECT_EQ(unscaled(1376, 192), 688);
}

TEST(Anchoring, PlacesInClientAreas)
{
    // the designed client area of 688 x 553, and four controls of it
    const placing grid{0, 0, 688, 345, 688, 553, {true, true, true, true}};
    // The four flags are left, top, right and bottom. The memo holds to the right and bottom and
    // so moves without changing size, whereas the grid holds to all sides and stretches.
    const placing memo{270, 376, 415, 180, 688, 553, {false, false, true, true}};
    const placing button{16, 352, 75, 25, 688, 553, {true, false, false, true}};
    const placing fixed{16, 352, 75, 25, 688, 553, {}};
    struct placecase {
        const char* what;
        const placing& p;
        int width, height, dpi;
        rectangle want;
    };
    // The grid gains 950 - 553 = 397 in height and becomes 742 high. In a client height of 100 it
    // would be 345 - 453 = -108, which is held at 0. At 144 DPI the designed numbers are scaled
    // first and the surplus added after: the memo's left edge is 405 + (2400 - 1032) = 1773.
    const placecase cases[] = {
        {"grid, as designed", grid, 688, 553, 96, {0, 0, 688, 345}},
        {"grid, larger", grid, 1600, 950, 96, {0, 0, 1600, 742}},
        {"grid, smaller", grid, 688, 400, 96, {0, 0, 688, 192}},
        {"grid, smaller than its room", grid, 100, 100, 96, {0, 0, 100, 0}},
        {"memo, as designed", memo, 688, 553, 96, {270, 376, 415, 180}},
        {"memo, larger", memo, 1600, 950, 96, {1182, 773, 415, 180}},
        {"button, larger", button, 1600, 950, 96, {16, 749, 75, 25}},
        {"unanchored, larger", fixed, 1600, 950, 96, {16, 352, 75, 25}},
        // at 144 DPI the designed area is 1032 x 830 device pixels
        {"grid at 144", grid, 1032, 830, 144, {0, 0, 1032, 518}},
        {"memo at 144", memo, 1032, 830, 144, {405, 564, 623, 270}},
        {"button at 144", button, 1032, 830, 144, {24, 528, 113, 38}},
        {"memo at 144, larger", memo, 2400, 1425, 144, {1773, 1159, 623, 270}},
        {"grid at 192", grid, 1376, 1106, 192, {0, 0, 1376, 690}},
    };
    for (const placecase& c : cases)
        EXPECT_EQ(anchored(c.p, c.width, c.height, c.dpi), c.want) << c.what;
}
