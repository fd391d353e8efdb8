// Characters, the summary and the drag edit of the document.
#include <gtest/gtest.h>

#include "edits/dragedit.h"
#include "format/cp1252.h"
#include "format/gridchar.h"
#include "format/summary.h"

namespace {

TEST(Text, Cp1252)
{
    // Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; here they must come out as
    // the control characters of the same number, not as a replacement character.
    struct {
        std::uint8_t b;
        char32_t c;
    } cases[] = {{0x41, U'A'},      {0x80, U'\u20AC'}, {0x81, U'\u0081'}, {0x8D, U'\u008D'},
                 {0x8F, U'\u008F'}, {0x90, U'\u0090'}, {0x9D, U'\u009D'}, {0x9F, U'\u0178'},
                 {0xA0, U'\u00A0'}, {0xFF, U'\u00FF'}, {0x00, U'\0'}};
    for (const auto& c : cases)
        EXPECT_EQ(cp1252(c.b), c.c) << int(c.b);
    // The result grows from four bytes to eight: 0x80 takes three bytes in UTF-8, 0x81 and 0xE9
    // two each.
    EXPECT_EQ(cp1252toutf8("a\x80\x81\xE9"), "a\xE2\x82\xAC\xC2\x81\xC3\xA9");
}

TEST(Text, GridCharacter)
{
    // A grid byte is a cp1252 byte shifted up by 87, modulo 256: 152 - 87 = 65 is 'A', and 86
    // wraps round to 255. Byte 0 is the exception: it gives a space, where the shift alone would
    // give 169.
    struct {
        std::uint8_t b;
        char32_t c;
    } cases[] = {{0, U' '},        {152, U'A'},      {87, U'\0'},     {88, U'\x01'},   {119, U' '},
                 {215, U'\u20AC'}, {216, U'\u0081'}, {86, U'\u00FF'}, {255, U'\u00A8'}};
    for (const auto& c : cases)
        EXPECT_EQ(gridchar(c.b), c.c) << int(c.b);
}

TEST(Summary, OneLinePerFieldAndName)
{
    auto ds1 = ds1t::create();
    ds1->filetype = 7;
    ds1->xsize = 255;
    ds1->ysize = 0;
    ds1->act = 3;
    ds1->tiles.num = 3;
    // An empty name still gets its line, and the byte 0x80 comes through as it is, not turned into
    // UTF-8.
    ds1->tiles.names = {"floor", "", "\x80"};
    ds1->objmaps = 2;
    ds1->floormaps = 10;
    std::vector<std::string> expected{"Filetype: 7", "Xsize: 255",     "Ysize: 0",
                                      "Act: 3",      "Tilesnum: 3",    "Tilename: floor",
                                      "Tilename: ",  "Tilename: \x80", "Object maps: 2 Floor maps: 10"};
    EXPECT_EQ(summarylines(*ds1), expected);
}

TEST(DragEdit, CopiesAndMovesWithinOneMap)
{
    const cellt a{{1, 2, 3, 4}}, b{{5, 6, 7, 8}}, zero{{0, 0, 0, 0}};
    auto same = [](const cellt& p, const cellt& q) { return std::equal(p.props, p.props + 4, q.props); };
    // A move has the effect of writing the target first and clearing the source last, so a move
    // onto the same cell leaves zeros.
    struct {
        const char* what;
        int fromx, fromy, tox, toy;
        bool move;
        cellt source, dest;  // afterwards
    } cases[] = {
        {"copy", 1, 2, 3, 4, false, a, a},
        {"move", 1, 2, 3, 4, true, zero, a},
        {"copy onto itself", 1, 2, 1, 2, false, a, a},
        {"move onto itself clears", 1, 2, 1, 2, true, zero, zero},
    };
    for (const auto& c : cases) {
        auto ds1 = ds1t::create();
        // The sizes are the last index, not the count: 4 gives five rows, so that cell 3,4 exists.
        ds1->xsize = 4;
        ds1->ysize = 4;
        ds1->objmaps = 1;
        ds1->sizemaps();
        for (int L = 1; L <= 3; ++L) {
            ds1->setcell(L, 1, 2, a);
            ds1->setcell(L, 3, 4, b);
        }
        dragcell(*ds1, 2, std::uint8_t(c.fromx), std::uint8_t(c.fromy), std::uint8_t(c.tox), std::uint8_t(c.toy),
                 c.move);
        EXPECT_TRUE(same(ds1->cell(2, c.tox, c.toy), c.dest)) << c.what;
        EXPECT_TRUE(same(ds1->cell(2, c.fromx, c.fromy), c.source)) << c.what;
        // The maps on either side of map 2 must keep both cells, which catches a drag that writes
        // to the wrong map.
        for (int L : {1, 3}) {
            EXPECT_TRUE(same(ds1->cell(L, 1, 2), a)) << c.what << ", map " << L;
            EXPECT_TRUE(same(ds1->cell(L, 3, 4), b)) << c.what << ", map " << L;
        }
    }
}

}  // namespace
