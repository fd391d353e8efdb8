// The blend of maps shown one over another, as render --layers draws them
// and the window's colour view will: white first, each map's cell laid over
// what is beneath at its strength, a cell of 0 0 0 0 seen through.
#include <gtest/gtest.h>

#include <vector>

#include "drawnmap.h"
#include "layerblend.h"

namespace {

TEST(layerblend, laysAColourOverWhatIsBeneathAtItsStrength)
{
    const rgb under{200, 100, 0}, colour{0, 100, 255};
    EXPECT_EQ(blended(under, colour, 100), colour);
    EXPECT_EQ(blended(under, colour, 0), under);
    // (200 x 67 + 0 x 33 + 50) / 100 = 134, (0 x 67 + 255 x 33 + 50) / 100 = 84
    EXPECT_EQ(blended(under, colour, 33), (rgb{134, 100, 84}));
    EXPECT_EQ(blended(white, rgb{0, 0, 0}, 50), (rgb{128, 128, 128}));
}

TEST(layerblend, aRowOfMapsFromTheFirstAtTheBottom)
{
    // map 1: 'a' 'b' '.', map 2: 7 7 7 7 everywhere
    auto ds1 = drawn({"ab."});
    const rgb a = palette['a'], b = palette['b'], seven = palette[7];
    std::vector<rgb> row(3);
    const auto shownas = [&](std::vector<shownlayer> shown) {
        layeredrow(*ds1, shown, 0, row);
        return row;
    };
    EXPECT_EQ(shownas({}), (std::vector<rgb>{white, white, white}));
    // 0 0 0 0 lets white through
    EXPECT_EQ(shownas({{1, 100}}), (std::vector<rgb>{a, b, white}));
    EXPECT_EQ(shownas({{1, 100}, {2, 100}}), (std::vector<rgb>{seven, seven, seven}));
    EXPECT_EQ(shownas({{2, 100}, {1, 100}}), (std::vector<rgb>{a, b, seven}));
    EXPECT_EQ(shownas({{2, 100}, {1, 33}}), (std::vector<rgb>{blended(seven, a, 33), blended(seven, b, 33), seven}));
    // a map the document lacks shows nothing; a strength beyond 0 to 100 is
    // the nearest of them
    EXPECT_EQ(shownas({{1, 100}, {3, 100}, {0, 100}}), (std::vector<rgb>{a, b, white}));
    EXPECT_EQ(shownas({{1, 250}, {2, -5}}), (std::vector<rgb>{a, b, white}));
    // a row outside the map is white
    layeredrow(*ds1, std::vector<shownlayer>{{1, 100}}, 1, row);
    EXPECT_EQ(row, (std::vector<rgb>{white, white, white}));
}

}  // namespace
