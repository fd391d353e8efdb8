// What the writer puts in a file.
#include <gtest/gtest.h>

#include "ds1builder.h"
#include "edits/dragedit.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "tempdir.h"

namespace {

// Starts from the builder's defaults and changes only what edit sets, so a builder can be written
// as one expression in the list of test values.
ds1builder make(std::function<void(ds1builder&)> edit)
{
    ds1builder b;
    edit(b);
    return b;
}

TEST(Writer, EmptyDocumentIs36ZeroBytes)
{
    tempdir dir;
    auto ds1 = ds1t::create();
    writeds1(*ds1, dir / "empty.ds1");
    // The parentheses make 36 bytes of value 0; braces would make a list of the two bytes 36 and
    // 0.
    EXPECT_EQ(readfile(dir / "empty.ds1"), bytes(36, 0));
}

class RoundTrip : public testing::TestWithParam<ds1builder> {};

TEST_P(RoundTrip, CleanFilesComeBackByteForByte)
{
    tempdir dir;
    const bytes data = GetParam().build();
    writefile(dir / "in.ds1", data);
    // The document is read and written without an edit between, so a difference comes from the
    // reader or the writer alone. The files must hold nothing that the writer sets to zero, such
    // as the upper header bytes tested below.
    writeds1(*readds1(dir / "in.ds1"), dir / "out.ds1");
    EXPECT_TRUE(readfile(dir / "out.ds1") == data);
    // the same bytes in memory, both ways
    EXPECT_TRUE(writeds1bytes(*readds1bytes(data.data(), data.size())) == data);
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip,
                         testing::Values(make([](ds1builder&) {}), make([](ds1builder& b) {
                                             // An empty name between two others must keep its
                                             // place, and the bytes 0x80 and 0xFF must pass
                                             // through unconverted.
                                             b.names = {"ab", "", "\x80\xFF"};
                                             b.floormaps = 3;
                                         }),
                                         make([](ds1builder& b) {
                                             // A size of 0 means one column and one row, so this
                                             // file has a single cell on a single map.
                                             b.xsize = 0;
                                             b.ysize = 0;
                                             b.objmaps = 0;
                                             b.endpart = {0};
                                         }),
                                         make([](ds1builder& b) {
                                             // 255 is the highest value of the size byte and gives
                                             // 256 x 256 cells.
                                             b.xsize = 255;
                                             b.ysize = 255;
                                             b.objmaps = 0;
                                         }),
                                         make([](ds1builder& b) {
                                             b.xsize = 255;
                                             b.ysize = 255;
                                             // 2 x 9 + 1 + 1 = 20 maps, the most allowed, of 256 x
                                             // 256 cells at 4 bytes: 5,242,880 bytes of cells,
                                             // along with the full 20 names and a long end part.
                                             b.objmaps = 9;
                                             b.floormaps = 1;
                                             b.names = std::vector<std::string>(20, "name");
                                             b.endpart = bytes(655350, 0xA5);
                                         })),
                         [](const auto& info) { return "file" + std::to_string(info.index); });

TEST(Writer, DirtyHeaderBytesAndTheUnusedWordComeOutZero)
{
    ds1builder dirty;
    // Only the lowest byte of a header number counts: 0x11223307 reads as 7, and 0x00000102 as 2,
    // which is 3 columns.
    dirty.filetype = 0x11223307;
    dirty.xsize = 0x00000102;
    dirty.act = 0xFF000001;
    dirty.unused = 0x12345678;
    dirty.objmaps = 0x80000001;
    // Copied after the dirty values are set, so the two builders differ only in the five fields
    // changed below.
    ds1builder clean = dirty;
    clean.filetype = 7;
    clean.xsize = 2;
    clean.act = 1;
    // The unused word is dropped whole, its lowest byte too, unlike the other fields.
    clean.unused = 0;
    clean.objmaps = 1;
    tempdir dir;
    writefile(dir / "dirty.ds1", dirty.build());
    writeds1(*readds1(dir / "dirty.ds1"), dir / "out.ds1");
    EXPECT_TRUE(readfile(dir / "out.ds1") == clean.build());
}

TEST(Writer, AnEditedCellChangesExactlyItsFourBytes)
{
    ds1builder b;
    // The names come before the cells and have different lengths, so the offset of the cell
    // depends on them.
    b.names = {"ab", "c"};
    b.xsize = 4;
    b.ysize = 3;
    b.objmaps = 1;
    b.floormaps = 1;
    tempdir dir;
    const bytes before = b.build();
    writefile(dir / "in.ds1", before);
    auto ds1 = readds1(dir / "in.ds1");
    dragcell(*ds1, 3, 0, 0, 4, 2, false);  // map 3: (0,0) onto (4,2)
    writeds1(*ds1, dir / "out.ds1");
    const bytes after = readfile(dir / "out.ds1");
    ASSERT_EQ(after.size(), before.size());
    // The target of the drag, map 3, column 4, row 2. The last argument of dragcell is false, so
    // the source cell (0,0) keeps its bytes and only these four may differ.
    const std::size_t at = b.celloffset(3, 4, 2);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= at && i < at + 4)
            EXPECT_EQ(after[i], b.prop(3, 0, 0, int(i - at))) << i;
        else
            EXPECT_EQ(after[i], before[i]) << i;
    }
}

TEST(Writer, DragsOutsideTheLoadedMapsChangeNothing)
{
    // map 4 and beyond, column 5 and beyond, row 4 and beyond hold nothing
    ds1builder b;
    // The file has 5 columns, 4 rows and 2 x 1 + 1 = 3 maps, so each case names a map, column or
    // row just past these or far beyond.
    b.xsize = 4;
    b.ysize = 3;
    b.objmaps = 1;
    struct {
        const char* what;
        int map, fromx, fromy, tox, toy;
        bool move;
    } cases[] = {
        {"on a map above maplayers", 4, 0, 0, 1, 1, true},
        {"on the last map allowed", 20, 2, 2, 0, 0, true},
        {"from beyond the columns onto beyond the rows", 1, 200, 0, 0, 255, true},
        {"from a cell onto beyond the columns", 2, 1, 1, 5, 1, false},
        {"from a cell onto beyond the rows", 3, 4, 3, 4, 4, false},
    };
    tempdir dir;
    const bytes before = b.build();
    writefile(dir / "in.ds1", before);
    for (const auto& c : cases) {
        // Loaded afresh, so that a change made by one case can't carry over into the next.
        auto ds1 = readds1(dir / "in.ds1");
        // The coordinates are passed as single bytes, so 255 is the farthest a case can reach.
        dragcell(*ds1, c.map, std::uint8_t(c.fromx), std::uint8_t(c.fromy), std::uint8_t(c.tox), std::uint8_t(c.toy),
                 c.move);
        // The store can be asked for cells outside the loaded maps and must answer 0. This catches
        // a drag that wrote there, which the saved file wouldn't show.
        EXPECT_EQ(ds1->cell(c.map, c.tox, c.toy).props[0],
                  c.map <= 3 && c.tox <= 4 && c.toy <= 3 ? b.prop(c.map, c.tox, c.toy, 0) : 0)
            << c.what;
        writeds1(*ds1, dir / "out.ds1");
        EXPECT_TRUE(readfile(dir / "out.ds1") == before) << c.what;
    }
}

TEST(Writer, ASmallerLoadKeepsNothingOfALargerOne)
{
    ds1builder big;
    big.names = {"one", "two", "three"};
    big.xsize = 9;
    big.ysize = 9;
    big.objmaps = 3;
    big.endpart = bytes(500, 7);
    ds1builder small;
    small.endpart = {1};
    tempdir dir;
    writefile(dir / "big.ds1", big.build());
    writefile(dir / "small.ds1", small.build());
    // The larger document stays alive while the smaller one is read, so the two must not share
    // cells, names or end bytes.
    auto first = readds1(dir / "big.ds1");
    auto ds1 = readds1(dir / "small.ds1");
    // the larger file's cells read as zero wherever the smaller one has none
    for (int L = 1; L <= 7; ++L)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // The loops cover the larger file's 2 x 3 + 1 = 7 maps of 10 x 10 cells, and this
                // leaves out the cells that the smaller file has itself.
                if (L > small.layers() || x >= small.columns() || y >= small.rows()) {
                    ASSERT_EQ(ds1->cell(L, x, y).props[0], 0) << L << " " << x << " " << y;
                }
            }
    EXPECT_EQ(ds1->tiles.names[0], "");
    // Both positions lie past the smaller file's single end byte but within the larger one's 500,
    // so a byte left over would read as 7.
    EXPECT_EQ(ds1->endbyte(2), 0);
    EXPECT_EQ(ds1->endbyte(101), 0);
    writeds1(*ds1, dir / "out.ds1");
    EXPECT_TRUE(readfile(dir / "out.ds1") == small.build());
}

}  // namespace
