// What the reader makes of a file: fields, offsets, the end part, refusals.
#include <gtest/gtest.h>

#include "ds1builder.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "format/summary.h"
#include "tempdir.h"

namespace {

// Takes a file image from memory through a real file, so the tests exercise the path that opens
// and reads a file. The result is built before dir goes out of scope, so callers can use it
// without keeping the directory.
std::unique_ptr<ds1t> load(const bytes& data)
{
    tempdir dir;
    writefile(dir / "m.ds1", data);
    return readds1(dir / "m.ds1");
}

// Every cell of every map and the end part are what the builder wrote.
void expectcontent(const ds1builder& b, const ds1t& ds1)
{
    // The sizes are asserted before the loops because both sides are indexed by the builder's
    // numbers; a smaller ds1 would otherwise be read out of range. An ASSERT leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(ds1.maplayers(), b.layers());
    ASSERT_EQ(ds1.columns(), b.columns());
    ASSERT_EQ(ds1.rows(), b.rows());
    // Maps are numbered from 1, while columns, rows and properties start at 0.
    for (int L = 1; L <= b.layers(); ++L)
        for (int x = 0; x < b.columns(); ++x)
            for (int y = 0; y < b.rows(); ++y)
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(ds1.cell(L, x, y).props[k], b.prop(L, x, y, k))
                        << "map " << L << " x " << x << " y " << y << " property " << k + 1;
    ASSERT_EQ(ds1.endlen(), std::int32_t(b.endpart.size()));
    for (std::size_t i = 0; i < b.endpart.size(); ++i)
        ASSERT_EQ(ds1.endpart[i], b.endpart[i]) << "end part position " << i + 1;
}

struct shape {
    const char* what;
    ds1builder b;
};

// Each shape pairs a description with a builder that serves twice: it writes the file, and it is
// the expected content the read result is compared with.
class ReaderShapes : public testing::TestWithParam<shape> {};

TEST_P(ReaderShapes, ReadsEveryFieldAndCell)
{
    const ds1builder& b = GetParam().b;
    auto ds1 = load(b.build());
    // Only the low byte of each header word counts, so the builder's value is masked before
    // comparing: a file type written as 0x12345607 is expected back as 7.
    EXPECT_EQ(ds1->filetype, b.filetype & 255);
    EXPECT_EQ(ds1->xsize, b.xsize & 255);
    EXPECT_EQ(ds1->ysize, b.ysize & 255);
    EXPECT_EQ(ds1->act, b.act & 255);
    EXPECT_EQ(ds1->objmaps, b.objmaps & 255);
    EXPECT_EQ(ds1->floormaps, b.floormaps & 255);
    // This must stop the test on a mismatch, since the loop below indexes the names by the
    // builder's count.
    ASSERT_EQ(ds1->tiles.num, b.names.size());
    for (std::size_t k = 0; k < b.names.size(); ++k)
        EXPECT_EQ(ds1->tiles.names[k], b.names[k]);
    expectcontent(b, *ds1);
}

// Applies edit to a default builder and returns it by value, so that a table entry can be one
// expression naming only the fields that matter to it.
ds1builder make(std::function<void(ds1builder&)> edit)
{
    ds1builder b;
    edit(b);
    return b;
}

// The generated names use the index because the descriptions hold spaces and punctuation, which a
// test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Files, ReaderShapes,
    testing::Values(shape{"typical", make([](ds1builder& b) {
                              b.names = {"floor", "wall"};
                              b.floormaps = 2;
                          })},
                    shape{"no names: the next word is the object map count", make([](ds1builder&) {})},
                    shape{"an empty name is a single zero byte", make([](ds1builder& b) {
                              // Each name is followed by a zero byte, so these three take 1 + 2 +
                              // 1 = 4 bytes.
                              b.names = {"", "x", ""};
                          })},
                    shape{"names of two and one byte shift the maps by five", make([](ds1builder& b) {
                              b.names = {"ab", "c"};
                          })},
                    shape{"Windows-1252 bytes in a name", make([](ds1builder& b) { b.names = {"\x80\x81\xFF"}; })},
                    shape{"upper bytes of header words are ignored", make([](ds1builder& b) {
                              b.filetype = 0x12345607;
                              b.xsize = 0xABCD0002;
                              b.ysize = 0x00000101;
                              b.act = 0xFFFFFF03;
                              // The low byte is 0 here and 3 in the next line, which makes 2 * 0 +
                              // 3 + 1 = 4 maps.
                              b.objmaps = 0x0100;
                              b.floormaps = 0x70000003;
                          })},
                    shape{"the unused word may hold anything", make([](ds1builder& b) { b.unused = 0xDEADBEEF; })},
                    shape{"one cell per map", make([](ds1builder& b) {
                              // The size words hold the largest index, not a count, so 0 by 0 is
                              // one column and one row.
                              b.xsize = 0;
                              b.ysize = 0;
                              b.objmaps = 2;
                          })},
                    shape{"one end-part byte", make([](ds1builder& b) { b.endpart = {0}; })},
                    shape{"largest column index 255 means 256 columns", make([](ds1builder& b) {
                              b.xsize = 255;
                              b.ysize = 3;
                              b.floormaps = 1;
                          })},
                    shape{"largest row index 255 means 256 rows", make([](ds1builder& b) {
                              b.xsize = 1;
                              b.ysize = 255;
                          })},
                    shape{"full capacity", make([](ds1builder& b) {
                              b.xsize = 255;
                              b.ysize = 255;
                              // Two maps per object map, one per floor map and one more: 2 * 9 + 1
                              // + 1 = 20, the most that is accepted.
                              b.objmaps = 9;
                              b.floormaps = 1;
                              b.names = std::vector<std::string>(20, "tile");
                              // The longest end part accepted; the refusal table has the length
                              // one above it.
                              b.endpart = bytes(655350, 0x5A);
                          })}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Eight header words of four bytes make 32, the single cell of the single map adds 4, and the end
// part needs at least one byte: 37.
TEST(Reader, MinimalFileIs37Bytes)
{
    bytes data(37, 0);
    data[36] = 9;
    auto ds1 = load(data);
    EXPECT_EQ(ds1->maplayers(), 1);
    EXPECT_EQ(ds1->endlen(), 1);
    EXPECT_EQ(ds1->endpart[0], 9);
    data.pop_back();  // ends right after its one map
    EXPECT_THROW(load(data), ds1error);
}

TEST(Reader, CutAnywhereBeforeTheEndPartIsReadBeyondEndOfFile)
{
    ds1builder b;
    b.names = {"ab", "c"};
    b.floormaps = 1;
    const bytes whole = b.build();
    tempdir dir;
    // Starts with an empty file and stops one byte short of the whole one.
    for (std::size_t len = 0; len < whole.size(); ++len) {
        bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(len));
        writefile(dir / "cut.ds1", cut);
        // The equal case belongs to the refusals: a file that stops exactly where the end part
        // would begin has an empty end part, which is not accepted.
        if (len <= b.endoffset()) {
            try {
                readds1(dir / "cut.ds1");
                // Records the failure without leaving the test, so the remaining lengths are still
                // tried.
                ADD_FAILURE() << "a file cut to " << len << " bytes loaded";
            } catch (const ds1error& e) {
                EXPECT_EQ(e.code(), ioerr::readbeyondeof) << len;
                EXPECT_STREQ(e.what(), "Read beyond end of file");
                EXPECT_EQ(e.systemerror(), 0);  // the program's own check
            }
            // the same bytes in memory, the same refusal
            try {
                readds1bytes(cut.data(), cut.size());
                ADD_FAILURE() << cut.size() << " bytes in memory loaded";
            } catch (const ds1error& e) {
                EXPECT_EQ(e.code(), ioerr::readbeyondeof) << len;
            }
        } else {
            // A cut inside the end part goes unnoticed: its length is simply whatever follows the
            // maps.
            EXPECT_EQ(readds1(dir / "cut.ds1")->endlen(), std::int32_t(len - b.endoffset())) << len;
            EXPECT_EQ(readds1bytes(cut.data(), cut.size())->endlen(), std::int32_t(len - b.endoffset())) << len;
        }
    }
}

struct refusal {
    const char* what;
    ds1builder b;
    std::size_t keep;  // bytes of the file that are written; 0 for all
    const char* message;
};

class Refusals : public testing::TestWithParam<refusal> {};

// The files with a keep of 24 or 32 end right after the count in question. A reader that went on
// to read names or maps before checking the count would report readbeyondeof instead of refused,
// and the code check would catch it.
TEST_P(Refusals, AreRefusedAsSoonAsTheCountIsRead)
{
    const refusal& r = GetParam();
    bytes data = r.b.build();
    if (r.keep)
        data.resize(r.keep);
    try {
        load(data);
        FAIL() << "loaded";
    } catch (const ds1error& e) {
        EXPECT_EQ(e.code(), ioerr::refused);
        EXPECT_STREQ(e.what(), r.message);
    }
}

// A keep of 24 covers six header words, up to the name count; 32 adds the two map counts. Counts
// are cut to their low byte before the check, so 300 object maps become 44 and give 2 * 44 + 0 + 1
// = 89 maps.
INSTANTIATE_TEST_SUITE_P(
    Capacity, Refusals,
    testing::Values(refusal{"21 names, nothing after the count", make([](ds1builder& b) { b.num = 21; }), 24,
                            "Too many tile names: 21 (at most 20)"},
                    refusal{"255 names", make([](ds1builder& b) { b.num = 0x1FF; }), 24,
                            "Too many tile names: 255 (at most 20)"},
                    refusal{"21 maps, nothing after the counts", make([](ds1builder& b) { b.objmaps = 10; }), 32,
                            "Too many maps: 21 (at most 20)"},
                    refusal{"300 object maps read as 44", make([](ds1builder& b) { b.objmaps = 300; }), 32,
                            "Too many maps: 89 (at most 20)"},
                    refusal{"the largest count", make([](ds1builder& b) {
                                // Both counts at their largest byte value: 2 * 255 + 255 + 1 =
                                // 766.
                                b.objmaps = 255;
                                b.floormaps = 255;
                            }),
                            32, "Too many maps: 766 (at most 20)"},
                    refusal{"an end part one byte too long", make([](ds1builder& b) { b.endpart = bytes(655351, 1); }),
                            0, "End part too long (more than 655350 bytes)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The device has no end to wait for, so the reader has to give up as soon as the end part passes
// its limit; otherwise this call would not return.
TEST(Reader, ReadsADeviceUpToItsCapacity)
{
    // endless zeros: a header of zeros, one map of one cell, then an end part
    // that never ends
    try {
        readds1("/dev/zero");
        FAIL() << "loaded";
    } catch (const ds1error& e) {
        EXPECT_STREQ(e.what(), "End part too long (more than 655350 bytes)");
    }
}

// The outcome of a read: the summary lines, or the error's code and message.
std::string outcome(const std::string& path, ds1keep keep)
{
    try {
        std::string text;
        // The map read is a temporary that may be gone before the loop body runs, so the lines
        // must own their text.
        for (const std::string& line : summarylines(*readds1(path, keep)))
            text += line + "\n";
        return text;
    } catch (const ds1error& e) {
        // Code and message both go into the text, so two reads that fail for different reasons
        // compare as different.
        return "error " + std::to_string(e.code()) + ": " + e.what();
    }
}

// Compares the two kinds of read only with each other; whether an outcome is the right one is left
// to the tests above.
TEST(Reader, ASummaryReadAcceptsAndRefusesWhatAWholeReadDoes)
{
    ds1builder b;
    b.names = {"ab", "c"};
    b.floormaps = 1;
    const bytes whole = b.build();
    std::vector<bytes> files;
    // Unlike the loop in the cut test, this one includes the uncut file.
    for (std::size_t len = 0; len <= whole.size(); ++len)
        files.emplace_back(whole.begin(), whole.begin() + std::ptrdiff_t(len));
    // Two lengths up to the limit, which load, and two above it, which are refused.
    for (std::size_t endlen : {655349, 655350, 655351, 700000}) {
        ds1builder big = b;
        big.endpart = bytes(endlen, 3);
        files.push_back(big.build());
    }
    files.push_back(make([](ds1builder& m) { m.num = 21; }).build());
    files.push_back(make([](ds1builder& m) { m.objmaps = 10; }).build());
    files.push_back(fullcapacity().build());
    tempdir dir;
    for (const bytes& data : files) {
        // The same path is written again for each file, and shorter files follow longer ones, so
        // writefile has to replace the old content entirely.
        writefile(dir / "m.ds1", data);
        // This whole hides the bytes of the same name above; here it is the text that a full read
        // gives.
        const std::string whole = outcome(dir / "m.ds1", ds1keep::everything);
        EXPECT_EQ(outcome(dir / "m.ds1", ds1keep::summary), whole) << data.size() << " bytes";
    }
}

}  // namespace
