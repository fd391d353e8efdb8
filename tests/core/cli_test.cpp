// ds1tool from a shell: output, exit codes and files written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "ds1builder.h"
#include "io/textnewline.h"
#include "palette.h"
#include "runprogram.h"
#include "seeds.h"
#include "slurp.h"
#include "tempdir.h"

namespace {

// What one run of the program left: its exit code and the full text of both output streams.
struct result {
    int code;
    std::string out, err;
};

// ds1tool with the words of args (names without spaces) as its arguments,
// and the file in as its input (none when in is "").
result ds1tool(const tempdir& dir, const std::string& args, const std::string& in = "")
{
    // The arguments are split at white space and nothing is quoted, so neither a name nor the path
    // of the temporary directory may hold a space.
    std::vector<std::string> argv{DS1TOOL};
    std::istringstream words(args);
    for (std::string w; words >> w;)
        argv.push_back(w);
    // Both streams go to fixed names in dir and are overwritten by the next run. They are part of
    // what lies in the directory when a test counts its files.
    int code = runprogram(argv, dir / "stdout", dir / "stderr", in);
    return {code, slurp(dir / "stdout"), slurp(dir / "stderr")};
}

// Two maps of 3 x 2 with names in the code page's upper half.
ds1builder sample()
{
    // Only names and cells are set; the rest is the builder's default, which info shows below:
    // file type 7, xsize 2, ysize 1, act 1, one object map and no floor map, so 2 x 1 + 0 + 1 = 3
    // maps.
    ds1builder b;
    // In Windows-1252 0x80 is the euro sign and 0x81 is unassigned, so this name tests both a
    // character that converts and one that has no text form.
    b.names = {"floor", "\x80\x81", ""};
    b.prop = [](int L, int x, int y, int k) {
        // L and k are the map from 1 and the byte from 0. The first byte stays below 256, while
        // the others wrap: map 2 at 1,1 gives 172 and then 212 213 214, and map 3 at 2,1 gives 183
        // and then 322, which is stored as 66.
        return std::uint8_t(k == 0 ? 150 + L * 10 + x + y : L * 100 + x * 10 + y + k);
    };
    return b;
}

TEST(Cli, InfoPrintsTheLoadSummaryAsUtf8)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    result r = ds1tool(dir, "info " + (dir / "m.ds1"));
    EXPECT_EQ(r.code, 0);
    // Xsize and Ysize are printed as stored, one less than the 3 columns and 2 rows. The name's
    // 0x80 comes out as the euro sign in UTF-8 and 0x81 as U+0081; the empty third name still gets
    // its line.
    EXPECT_EQ(r.out, "Filetype: 7\nXsize: 2\nYsize: 1\nAct: 1\nTilesnum: 3\nTilename: floor\n"
                     "Tilename: \xE2\x82\xAC\xC2\x81\nTilename: \nObject maps: 1 Floor maps: 0\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, CopyWritesTheSameBytes)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    EXPECT_EQ(ds1tool(dir, "copy " + (dir / "m.ds1") + " " + (dir / "out.ds1")).code, 0);
    // The whole file is compared, so header, names and end part have to survive the copy as well
    // as the cells.
    EXPECT_TRUE(readfile(dir / "out.ds1") == sample().build());
}

TEST(Cli, FailuresNameTheFileAndExit1)
{
    tempdir dir;
    bytes cut = sample().build();
    writefile(dir / "sample.ds1", cut);
    writefile(dir / "sample.json", {'{', '}'});
    writefile(dir / "block.txt", {'0', '0', '0', '0', '0', '0', '0', '1'});
    cut.resize(30);
    writefile(dir / "cut.ds1", cut);
    const std::string sample = dir / "sample.ds1", cutfile = dir / "cut.ds1", out = dir / "out.ds1";
    struct {
        std::string args, err;
    } cases[] = {
        // a load names its input
        {"info " + (dir / "none.ds1"), "ds1tool: " + (dir / "none.ds1") + ": File not found.\n"},
        {"info " + (dir / "no/none.ds1"), "ds1tool: " + (dir / "no/none.ds1") + ": Invalid filename.\n"},
        {"info " + cutfile, "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"copy " + cutfile + " " + out, "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"show " + cutfile, "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"export-raw " + cutfile + " " + out, "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"dump " + cutfile, "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"render " + cutfile + " " + out, "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"set " + cutfile + " " + out + " --map 1 --at 0,0 --props 1,2,3,4",
         "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"area " + cutfile + " --map 1 --at 0,0", "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"paste " + cutfile + " " + out + " --map 1 --at 0,0 " + sample,
         "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"paste " + sample + " " + out + " --map 1 --at 0,0 " + (dir / "none.txt"),
         "ds1tool: " + (dir / "none.txt") + ": File not found.\n"},
        {"build " + (dir / "none.json") + " " + out, "ds1tool: " + (dir / "none.json") + ": File not found.\n"},
        {"build " + (dir / "no/none.json") + " " + out, "ds1tool: " + (dir / "no/none.json") + ": Invalid filename.\n"},
        {"build " + dir.path().string() + " " + out, "ds1tool: " + dir.path().string() + ": File access denied.\n"},
        // a save names its output
        {"copy " + sample + " /dev/full", "ds1tool: /dev/full: Disk full.\n"},
        {"copy " + sample + " " + (dir / "no/out.ds1"), "ds1tool: " + (dir / "no/out.ds1") + ": Invalid filename.\n"},
        {"drag " + sample + " /dev/full --map 1 --from 0,0 --to 1,1", "ds1tool: /dev/full: Disk full.\n"},
        {"set " + sample + " /dev/full --map 1 --at 0,0 --props 1,2,3,4", "ds1tool: /dev/full: Disk full.\n"},
        {"paste " + sample + " /dev/full --map 1 --at 0,0 " + (dir / "block.txt"), "ds1tool: /dev/full: Disk full.\n"},
        {"export-raw " + sample + " /dev/full", "ds1tool: /dev/full: Disk full.\n"},
        {"export-filtered " + sample + " /dev/full", "ds1tool: /dev/full: Disk full.\n"},
        {"dump " + sample + " /dev/full", "ds1tool: /dev/full: Disk full.\n"},
        {"dump " + sample + " " + (dir / "no/out.json"), "ds1tool: " + (dir / "no/out.json") + ": Invalid filename.\n"},
        {"render " + sample + " /dev/full --map all", "ds1tool: /dev/full: Disk full.\n"},
        {"render " + sample + " " + (dir / "no/out.png"), "ds1tool: " + (dir / "no/out.png") + ": Invalid filename.\n"},
        {"header " + cutfile + " " + out + " --act 3", "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"names " + cutfile + " " + out + " a", "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"resize " + cutfile + " " + out + " --size 2,2", "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"maps " + cutfile + " " + out + " --maps 0,0", "ds1tool: " + cutfile + ": Read beyond end of file.\n"},
        {"new /dev/full --size 2,2", "ds1tool: /dev/full: Disk full.\n"},
        {"new " + (dir / "no/out.ds1") + " --size 2,2", "ds1tool: " + (dir / "no/out.ds1") + ": Invalid filename.\n"},
        {"header " + sample + " /dev/full --type 3", "ds1tool: /dev/full: Disk full.\n"},
        {"names " + sample + " /dev/full a", "ds1tool: /dev/full: Disk full.\n"},
        {"resize " + sample + " /dev/full --size 2,2", "ds1tool: /dev/full: Disk full.\n"},
        {"maps " + sample + " /dev/full --maps 0,0", "ds1tool: /dev/full: Disk full.\n"},
    };
    for (const auto& c : cases) {
        result r = ds1tool(dir, c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    EXPECT_FALSE(std::filesystem::exists(out));

    // build's output, and standard output
    ASSERT_EQ(ds1tool(dir, "dump " + sample + " " + (dir / "sample.json")).code, 0);
    result r = ds1tool(dir, "build " + (dir / "sample.json") + " /dev/full");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "ds1tool: /dev/full: Disk full.\n");
}

// Output that standard output does not take is a failure, as a file's is:
// exit 1, or 2 for diff and find, whose 1 means "different" and "no match".
TEST(Cli, LostStandardOutputFails)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    ds1builder other = sample();
    other.act = 2;
    writefile(dir / "other.ds1", other.build());
    const std::string m = dir / "m.ds1";
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--help"}, 1},
        {{"--version"}, 1},
        {{"info", m}, 1},
        {{"cell", m, "1", "0", "0"}, 1},
        {{"show", m}, 1},
        {{"area", m, "--map", "1", "--at", "0,0:2,1"}, 1},
        {{"dump", m}, 1},
        {{"stats", m}, 1},
        {{"stats", m, "--map", "2", "--prop", "1"}, 1},
        {{"replace", m, dir / "out.ds1", "--props", "*,*,*,*", "--with", "1,*,*,*"}, 1},
        {{"diff", m, dir / "other.ds1"}, 2},
        {{"diff", m, dir / "other.ds1", "--png", dir / "diff.png"}, 2},
        {{"find", m, "--props", "*,*,*,*"}, 2},
        {{"find", m, "--props", "*,*,*,*", "--count"}, 2},
        {{"find", m, "--props", "9,9,9,9", "--count"}, 2},  // "0"
    };
    for (const auto& [args, code] : cases) {
        std::vector<std::string> argv{DS1TOOL};
        argv.insert(argv.end(), args.begin(), args.end());
        EXPECT_EQ(runprogram(argv, "/dev/full", dir / "stderr"), code) << args[0];
        EXPECT_EQ(slurp(dir / "stderr"), "ds1tool: standard output: Disk full.\n") << args[0];
    }
    // what prints nothing has lost nothing
    EXPECT_EQ(runprogram({DS1TOOL, "diff", m, m}, "/dev/full", dir / "stderr"), 0);
    EXPECT_EQ(runprogram({DS1TOOL, "find", m, "--props", "9,9,9,9"}, "/dev/full", dir / "stderr"), 1);
    EXPECT_EQ(slurp(dir / "stderr"), "");
}

TEST(Cli, ExportsWriteTheEndPart)
{
    tempdir dir;
    ds1builder b = sample();
    // 30 bytes: 200 0 0 0 and then 1 to 26, so the value of a byte from the fifth on also tells
    // its position.
    b.endpart = {200, 0,  0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                 12,  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    writefile(dir / "m.ds1", b.build());
    EXPECT_EQ(ds1tool(dir, "export-raw " + (dir / "m.ds1") + " " + (dir / "end.bin")).code, 0);
    EXPECT_TRUE(readfile(dir / "end.bin") == b.endpart);
    EXPECT_EQ(ds1tool(dir, "export-filtered " + (dir / "m.ds1") + " " + (dir / "end.txt")).code, 0);
    // The text takes the first byte of each group of four: 200 alone on its line, then 1 5 9 13.
    // The next group, which starts with 17, is not printed; 21 and 25 follow on the second line,
    // and zeros fill the two places for which no bytes are left.
    EXPECT_EQ(slurp(dir / "end.txt"), "200\r\n1\t5\t9\t13\t\r\n21\t25\t0\t0\t\r\n");
}

TEST(Cli, CellPrintsFourBytes)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    // The arguments are map, column and row. The first byte is 150 + 30 + 2 + 1 = 183, the second
    // 300 + 20 + 1 + 1 = 322, which is 66 in a byte.
    EXPECT_EQ(ds1tool(dir, "cell " + (dir / "m.ds1") + " 3 2 1").out, "183 66 67 68\n");
}

TEST(Cli, DragCopiesOrMovesAndSaves)
{
    tempdir dir;
    const ds1builder b = sample();
    writefile(dir / "m.ds1", b.build());
    // Both rounds read the same m.ds1, which the first left alone because the result goes to
    // out.ds1.
    for (bool move : {false, true}) {
        result r = ds1tool(dir, "drag " + (dir / "m.ds1") + " " + (dir / "out.ds1") + " --map 2 --from 0,0 --to 2,1" +
                                    (move ? " --move" : ""));
        ASSERT_EQ(r.code, 0) << r.err;
        bytes expected = b.build();
        for (int k = 0; k < 4; ++k) {
            // The target 2,1 takes the four bytes of the source 0,0. A move also sets the source
            // to zeros, while a copy leaves it; the rest of the file must be the same in both
            // rounds.
            expected[b.celloffset(2, 2, 1) + k] = b.prop(2, 0, 0, k);
            if (move)
                expected[b.celloffset(2, 0, 0) + k] = 0;
        }
        EXPECT_TRUE(readfile(dir / "out.ds1") == expected) << "move " << move;
    }
}

// A cell of a map file and its four bytes.
struct cellbytes {
    // The map counts from 1, column and row from 0, as on the command line.
    int L, x, y;
    std::uint8_t props[4];
};

// b's file with the cells given changed.
bytes withcells(const ds1builder& b, const std::vector<cellbytes>& cells)
{
    // Starts from the complete file and overwrites four bytes for each cell listed, so a
    // comparison with it also shows that nothing else in the file changed.
    bytes file = b.build();
    for (const cellbytes& c : cells)
        std::copy(c.props, c.props + 4, file.begin() + std::ptrdiff_t(b.celloffset(c.L, c.x, c.y)));
    return file;
}

TEST(Cli, SetAndPasteWriteTheCells)
{
    tempdir dir;
    const ds1builder b = sample();  // 3 maps of 3 x 2 cells
    writefile(dir / "m.ds1", b.build());
    // A rectangle may be given by any two opposite corners: 2,1:1,0 covers columns 1 to 2 and rows
    // 0 to 1, four cells. A pasted block is cut at the map's edges, so a 2 x 2 block at the last
    // cell 2,1 sets that one cell.
    struct {
        std::string args;   // M, O and B stand for the map file, the output and the block
        std::string block;  // in the file B, or given as input when args has no B
        std::vector<cellbytes> cells;
    } cases[] = {
        {"set M O --map 1 --at 1,0 --props 1,2,3,4", "", {{1, 1, 0, {1, 2, 3, 4}}}},
        {"set M O --map 2 --at 2,1:1,0 --props 0,0,0,255",
         "",
         {{2, 1, 0, {0, 0, 0, 255}}, {2, 2, 0, {0, 0, 0, 255}}, {2, 1, 1, {0, 0, 0, 255}}, {2, 2, 1, {0, 0, 0, 255}}}},
        // clang-format off
        {"set M O --props 255,255,255,255 --at 0,0:2,1 --map 3", "",
         {{3, 0, 0, {255, 255, 255, 255}}, {3, 1, 0, {255, 255, 255, 255}}, {3, 2, 0, {255, 255, 255, 255}},
          {3, 0, 1, {255, 255, 255, 255}}, {3, 1, 1, {255, 255, 255, 255}}, {3, 2, 1, {255, 255, 255, 255}}}},
        {"paste M O --map 1 --at 1,0 B", "01020304\t05060708\n090a0b0c\t0d0e0f10\n",
         {{1, 1, 0, {1, 2, 3, 4}}, {1, 2, 0, {5, 6, 7, 8}}, {1, 1, 1, {9, 10, 11, 12}}, {1, 2, 1, {13, 14, 15, 16}}}},
        {"paste M O --map 1 --at 1,0", "01020304\t05060708\n090a0b0c\t0d0e0f10\n",
         {{1, 1, 0, {1, 2, 3, 4}}, {1, 2, 0, {5, 6, 7, 8}}, {1, 1, 1, {9, 10, 11, 12}}, {1, 2, 1, {13, 14, 15, 16}}}},
        // clipped at the right and bottom edges
        {"paste M O --map 2 --at 2,1 B", "01020304\t05060708\n090a0b0c\t0d0e0f10\n", {{2, 2, 1, {1, 2, 3, 4}}}},
        // larger than the map
        {"paste M O --map 3 --at 0,0 B", "000000a0\t000000a1\t000000a2\t000000a3\n000000b0\t000000b1\t000000b2\t000000b3\n"
                                         "000000c0\t000000c1\t000000c2\t000000c3\n",
         {{3, 0, 0, {0, 0, 0, 0xa0}}, {3, 1, 0, {0, 0, 0, 0xa1}}, {3, 2, 0, {0, 0, 0, 0xa2}},
          {3, 0, 1, {0, 0, 0, 0xb0}}, {3, 1, 1, {0, 0, 0, 0xb1}}, {3, 2, 1, {0, 0, 0, 0xb2}}}},
        // as a Windows program writes it: CR LF, upper case, no last line end
        {"paste M O --map 3 --at 0,1", "0A0B0C0D\t00000000\r\nFFFFFFFF\t00000000", {{3, 0, 1, {10, 11, 12, 13}}, {3, 1, 1, {0, 0, 0, 0}}}},
    };
    // clang-format on
    for (const auto& c : cases) {
        writefile(dir / "block.txt", bytes(c.block.begin(), c.block.end()));
        std::istringstream words(c.args);
        std::string args;
        bool hasblock = false;
        for (std::string w; words >> w;) {
            // Notes whether the block is passed by name, because only one of the two ways to give
            // it may be used in a run.
            hasblock |= w == "B";
            args += (w == "M" ? dir / "m.ds1" : w == "O" ? dir / "out.ds1" : w == "B" ? dir / "block.txt" : w) + " ";
        }
        // The block becomes standard input only when the case has one and its arguments do not
        // name it; "" means no input.
        const std::string input = c.block.empty() || hasblock ? "" : dir / "block.txt";
        result r = ds1tool(dir, args, input);
        // Stops at the first failure, since without a written output the comparisons below would
        // mean nothing.
        ASSERT_EQ(r.code, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << c.args;
        EXPECT_TRUE(readfile(dir / "out.ds1") == withcells(b, c.cells)) << c.args;
        // Removed so that a later command which writes nothing cannot pass on the file of an
        // earlier one.
        std::filesystem::remove(dir / "out.ds1");
    }
}

// The cell's eight hex digits.
std::string hexcell(const ds1builder& b, int L, int x, int y)
{
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", b.prop(L, x, y, 0), b.prop(L, x, y, 1), b.prop(L, x, y, 2),
                  b.prop(L, x, y, 3));
    return text;
}

TEST(Cli, AreaPrintsTheRectangleAsABlock)
{
    tempdir dir;
    const ds1builder b = sample();
    writefile(dir / "m.ds1", b.build());
    // lines end as the system's text files do
    const std::string n(textnewline());
    // Shortens hexcell to map, column and row; the expected texts are built from the sample's own
    // bytes, not from what the program prints.
    const auto cells = [&](int L, int x, int y) { return hexcell(b, L, x, y); };
    // The corners may come in any order, but the output always begins at the top left: 2,1:1,0
    // prints row 0 first, from column 1. Cells are parted by tabs and each line ends, the last one
    // too.
    struct {
        std::string at, text;
    } cases[] = {
        {"--map 2 --at 1,1", cells(2, 1, 1) + n},
        {"--map 1 --at 0,0:2,1", cells(1, 0, 0) + "\t" + cells(1, 1, 0) + "\t" + cells(1, 2, 0) + n + cells(1, 0, 1) +
                                     "\t" + cells(1, 1, 1) + "\t" + cells(1, 2, 1) + n},
        {"--map 3 --at 2,1:1,0",
         cells(3, 1, 0) + "\t" + cells(3, 2, 0) + n + cells(3, 1, 1) + "\t" + cells(3, 2, 1) + n},
        {"--map 3 --at 1,1:1,0", cells(3, 1, 0) + n + cells(3, 1, 1) + n},
    };
    for (const auto& c : cases) {
        result r = ds1tool(dir, "area " + (dir / "m.ds1") + " " + c.at);
        EXPECT_EQ(r.code, 0) << c.at << ": " << r.err;
        EXPECT_EQ(r.out, c.text) << c.at;
        EXPECT_EQ(r.err, "") << c.at;
    }

    // what area prints, paste takes: map 1 copied onto map 2
    result r = ds1tool(dir, "area " + (dir / "m.ds1") + " --map 1 --at 0,0:2,1");
    // The output goes into the file byte for byte, including the line ends of the system, which
    // paste has to accept.
    writefile(dir / "block.txt", bytes(r.out.begin(), r.out.end()));
    ASSERT_EQ(
        ds1tool(dir, "paste " + (dir / "m.ds1") + " " + (dir / "out.ds1") + " --map 2 --at 0,0 " + (dir / "block.txt"))
            .code,
        0);
    // Map 2 now prints the same text that map 1 gave, which closes the circle from area through
    // paste and back.
    EXPECT_EQ(ds1tool(dir, "area " + (dir / "out.ds1") + " --map 2 --at 0,0:2,1").out, r.out);
}

TEST(Cli, PasteRefusesWhatIsNotABlockAndWritesNothing)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    const std::string block = dir / "block.txt", out = dir / "out.ds1";
    struct {
        std::string text;
        bool input;  // given as input, not as the file BLOCK
        std::string err;
    } cases[] = {
        {"00000000\t00000000\t00000000\n00000000\t00000000\t0000000\n", false,
         "ds1tool: " + block + ": line 2, column 3: '0000000' is not 8 hex digits.\n"},
        {"00000000\t00000000\t00000000\n00000000\t00000000\t0000000\n", true,
         "ds1tool: standard input: line 2, column 3: '0000000' is not 8 hex digits.\n"},
        {"", false, "ds1tool: " + block + ": line 1, column 1: no cells.\n"},
        {"", true, "ds1tool: standard input: line 1, column 1: no cells.\n"},
        {"00000000\t00000000\n00000000\n", true,
         "ds1tool: standard input: line 2, column 2: 1 cell where line 1 has 2.\n"},
        {"00000000\t\n", false, "ds1tool: " + block + ": line 1, column 2: a tab ends the line.\n"},
        {"a0656667 a16f7071\n", false,
         "ds1tool: " + block + ": line 1, column 1: 'a0656667 a16f7071' is not 8 hex digits.\n"},
        {"\xFF\x01", false, "ds1tool: " + block + ": line 1, column 1: '<FF><01>' is not 8 hex digits.\n"},
    };
    for (const auto& c : cases) {
        // The file is written in either case; the flag only decides whether it is named as an
        // argument or fed in as standard input, which changes the name in the message.
        writefile(block, bytes(c.text.begin(), c.text.end()));
        const std::string args =
            "paste " + (dir / "m.ds1") + " " + out + " --map 1 --at 0,0" + (c.input ? "" : " " + block);
        result r = ds1tool(dir, args, c.input ? block : "");
        EXPECT_EQ(r.code, 1) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "") << c.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.err;
    }
    // an endless input is refused at its first line, as a file or as input
    std::string zeros = "line 1, column 1: '";
    // The message quotes the first 17 bytes, each shown as <00>, and then three dots.
    for (int i = 0; i < 17; ++i)
        zeros += "<00>";
    zeros += "...' is not 8 hex digits.\n";
    // /dev/zero never ends and never gives a line end, so the program has to give up while still
    // inside the first line. One that read to the end first would never return.
    result endless = ds1tool(dir, "paste " + (dir / "m.ds1") + " " + out + " --map 1 --at 0,0", "/dev/zero");
    EXPECT_EQ(endless.code, 1);
    EXPECT_EQ(endless.err, "ds1tool: standard input: " + zeros);
    endless = ds1tool(dir, "paste " + (dir / "m.ds1") + " " + out + " --map 1 --at 0,0 /dev/zero");
    EXPECT_EQ(endless.code, 1);
    EXPECT_EQ(endless.err, "ds1tool: /dev/zero: " + zeros);
    EXPECT_FALSE(std::filesystem::exists(out));

    // no input at all is an empty block
    result r = ds1tool(dir, "paste " + (dir / "m.ds1") + " " + out + " --map 1 --at 0,0");
    // The run above has neither a file nor an input, and gets the same message as an empty file.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "ds1tool: standard input: line 1, column 1: no cells.\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Three maps of 4 x 2 cells for find, replace and stats: map 1 has 152 0 0 0
// in its two left columns and zeros in the others, map 2 holds 7 1 2 3 but
// for 152 9 9 9 at its last cell, map 3 is all zeros.
ds1builder searched()
{
    ds1builder b;
    // Last column 3 and last row 1, so 4 x 2 = 8 cells a map; the default single object map again
    // makes three maps.
    b.xsize = 3;
    b.ysize = 1;
    b.prop = [](int L, int x, int y, int k) {
        // The four bytes of a map 2 cell, picked by k. The last cell, column 3 and row 1, takes
        // 152 for its first byte and 9 for the other three instead.
        const std::uint8_t map2[4] = {7, 1, 2, 3};
        if (L == 1)
            return std::uint8_t(k == 0 && x < 2 ? 152 : 0);
        if (L == 2)
            return std::uint8_t(x == 3 && y == 1 ? (k == 0 ? 152 : 9) : map2[k]);
        return std::uint8_t(0);
    };
    return b;
}

TEST(Cli, FindReplaceAndStatsPrintAndWriteWhatTheyFind)
{
    tempdir dir;
    const ds1builder b = searched();
    writefile(dir / "m.ds1", b.build());
    // For find the code says whether there was a match, 0 or 1, also with --count, which still
    // prints 0. replace exits 0 whatever it changed. Cells are printed in hex, so 152 shows as 98.
    struct {
        std::string args;  // M and O stand for the map file and the output
        int code;
        std::string out;
        // Empty when nothing changes, and the output must then equal the input. With --with
        // *,*,*,0 five cells match but only the one in map 2 changes, because the four in map 1
        // end in 0 already.
        std::vector<cellbytes> cells;  // OUT: the changed cells
    } cases[] = {
        // find: one line a match in reading order, across the maps
        {"find M --props 152,*,*,*",
         0,
         "1\t0\t0\t98000000\n1\t1\t0\t98000000\n1\t0\t1\t98000000\n1\t1\t1\t98000000\n2\t3\t1\t98090909\n",
         {}},
        {"find M --props 152,*,*,* --map 2", 0, "2\t3\t1\t98090909\n", {}},
        {"find M --props 152,*,*,* --count", 0, "5\n", {}},
        {"find M --count --props 0-7,0-1,*,0-3 --map 2", 0, "7\n", {}},
        {"find M --props 0,*,*,* --map 3 --count", 0, "8\n", {}},
        {"find M --props 152,*,*,* --map 3", 1, "", {}},
        {"find M --props 9,*,*,*", 1, "", {}},
        {"find M --props 9,*,*,* --count", 1, "0\n", {}},
        // replace: the number of cells changed, OUT written like Save
        {"replace M O --props 152,*,*,* --with *,1,*,*",
         0,
         "5\n",
         {{1, 0, 0, {152, 1, 0, 0}},
          {1, 1, 0, {152, 1, 0, 0}},
          {1, 0, 1, {152, 1, 0, 0}},
          {1, 1, 1, {152, 1, 0, 0}},
          {2, 3, 1, {152, 1, 9, 9}}}},
        {"replace M O --props 152,*,*,* --with *,*,*,9 --map 2", 0, "0\n", {}},
        // clang-format off
        {"replace M O --props 152,*,*,* --with *,*,*,0", 0, "1\n",
         {{2, 3, 1, {152, 9, 9, 0}}}},
        {"replace M O --props 7,*,*,* --with 0,0,0,0 --map 2", 0, "7\n",
         {{2, 0, 0, {0, 0, 0, 0}}, {2, 1, 0, {0, 0, 0, 0}}, {2, 2, 0, {0, 0, 0, 0}}, {2, 3, 0, {0, 0, 0, 0}},
          {2, 0, 1, {0, 0, 0, 0}}, {2, 1, 1, {0, 0, 0, 0}}, {2, 2, 1, {0, 0, 0, 0}}}},
        {"replace M O --props 9,*,*,* --with 1,1,1,1", 0, "0\n", {}},
        // stats: most frequent first, ties by the smaller value
        {"stats M", 0, "map 1\n4\t00000000\n4\t98000000\nmap 2\n7\t07010203\n1\t98090909\nmap 3\n8\t00000000\n", {}},
        {"stats M --map 2", 0, "7\t07010203\n1\t98090909\n", {}},
        {"stats M --prop 1", 0, "map 1\n4\t0\n4\t152\nmap 2\n7\t7\n1\t152\nmap 3\n8\t0\n", {}},
        {"stats M --map 2 --prop 4", 0, "7\t3\n1\t9\n", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::istringstream words(c.args);
        std::string args;
        for (std::string w; words >> w;)
            args += (w == "M" ? dir / "m.ds1" : w == "O" ? dir / "out.ds1" : w) + " ";
        result r = ds1tool(dir, args);
        EXPECT_EQ(r.code, c.code) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, "") << c.args;
        // Only replace writes a file. It does so even when it reports 0 cells, so the comparison
        // runs for those cases too.
        if (c.args.starts_with("replace")) {
            EXPECT_TRUE(readfile(dir / "out.ds1") == withcells(b, c.cells)) << c.args;
        }
        // For find and stats there is nothing to remove, which std::filesystem::remove takes as no
        // error.
        std::filesystem::remove(dir / "out.ds1");
    }
}

// As grep: trouble exits 2 for find, and 1 for replace and stats, as for
// the other commands; nothing is written.
TEST(Cli, FindReplaceAndStatsRefuseTrouble)
{
    tempdir dir;
    writefile(dir / "m.ds1", searched().build());
    const std::string m = dir / "m.ds1", none = dir / "none.ds1", out = dir / "out.ds1";
    struct {
        std::string args;
        int code;
        std::string err;  // its first line
    } cases[] = {
        {"find " + none + " --props *,*,*,*", 2, "ds1tool: " + none + ": File not found."},
        {"find " + m + " --props 1,2,x,4", 2,
         "ds1tool: --props: Props 3: 'x' is not *, a number from 0 to 255 or a range A-B"},
        {"find " + m + " --props 3-1,*,*,*", 2, "ds1tool: --props: Props 1: '3-1' runs from high to low"},
        {"find " + m + " --props 1,2,3", 2, "ds1tool: --props: Props 4: missing"},
        {"find " + m + " --props *,*,*,* --map 4", 2, "ds1tool: --map 4 is outside 1 to 3"},
        {"replace " + none + " " + out + " --props *,*,*,* --with 1,*,*,*", 1,
         "ds1tool: " + none + ": File not found."},
        {"replace " + m + " /dev/full --props *,*,*,* --with 1,*,*,*", 1, "ds1tool: /dev/full: Disk full."},
        {"replace " + m + " " + out + " --props *,*,*,* --with 0-1,*,*,*", 2,
         "ds1tool: --with: Props 1: '0-1' is not * or a number from 0 to 255"},
        {"replace " + m + " " + out + " --props *,*,*,*,* --with 1,*,*,*", 2,
         "ds1tool: --props: Props 5: more than 4 fields"},
        {"stats " + none, 1, "ds1tool: " + none + ": File not found."},
        {"stats " + m + " --prop 5", 2, "ds1tool: --prop 5 is outside 1 to 4"},
    };
    for (const auto& c : cases) {
        result r = ds1tool(dir, c.args);
        EXPECT_EQ(r.code, c.code) << c.args;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(Cli, ShowPrintsTheGridCharacters)
{
    tempdir dir;
    ds1builder b;
    b.xsize = 3;
    b.ysize = 1;
    // 0: space, 152: "A", 87: code 0, 215: euro sign, 216: an unassigned code
    const std::uint8_t first[2][4] = {{0, 152, 87, 215}, {216, 153, 0, 0}};
    b.prop = [&](int L, int x, int y, int k) { return std::uint8_t(k == 0 && L == 1 ? first[y][x] : 9); };
    writefile(dir / "m.ds1", b.build());
    result r = ds1tool(dir, "show " + (dir / "m.ds1"));
    EXPECT_EQ(r.code, 0);
    // Apart from 0, which is a space, the character is the first byte less 87, taken modulo 256:
    // 152 gives 65, the letter A, and 215 gives 128, the euro sign in Windows-1252. Codes 0 and
    // 129 have no character to show and print as U+FFFD. The literal is split because the B would
    // otherwise be read as part of the escape before it.
    EXPECT_EQ(r.out, " A\xEF\xBF\xBD\xE2\x82\xAC\n\xEF\xBF\xBD"
                     "B  \n");
    // 9 - 87 is -78, or 178 modulo 256, the superscript two, in each of the 4 x 2 cells.
    EXPECT_EQ(ds1tool(dir, "show " + (dir / "m.ds1") + " --map 3").out,
              "\xC2\xB2\xC2\xB2\xC2\xB2\xC2\xB2\n\xC2\xB2\xC2\xB2\xC2\xB2\xC2\xB2\n");
}

// Each command's synopsis as --help lists it, by the command's name; a
// command of several lines has them joined as a usage error shows them.
std::map<std::string, std::string> synopses(const tempdir& dir)
{
    std::map<std::string, std::string> out;
    std::istringstream help(ds1tool(dir, "--help").out);
    for (std::string line; std::getline(help, line);)
        if (line.starts_with("ds1tool ")) {
            const std::string synopsis = line.substr(8, line.find("  ") - 8);
            std::string& lines = out[synopsis.substr(0, synopsis.find(' '))];
            lines += (lines.empty() ? "" : "\nusage: ds1tool ") + synopsis;
        }
    return out;
}

// A wrong command line prints the reason, the command's usage line and a
// hint to --help, exits 2 and writes nothing.
TEST(Cli, UsageErrorsExit2AndWriteNothing)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    writefile(dir / "block.txt", {'0', '0', '0', '0', '0', '0', '0', '1'});
    const std::string m = dir / "m.ds1", out = dir / "out.ds1", block = dir / "block.txt";
    const std::map<std::string, std::string> usage = synopses(dir);
    const char* cases[] = {
        // clang-format off
        "info", "copy " ,
        "cell M 0 0 0", "cell M 4 0 0", "cell M 1 3 0", "cell M 1 0 2", "cell M 1 x 0",
        "cell M 1 -1 0", "cell M 1 0", "show M --map 4", "show M --map", "show M extra",
        "drag M O --map 1 --from 0,0", "drag M O --map 4 --from 0,0 --to 1,1",
        "drag M O --map 1 --from 0:0 --to 1,1", "drag M O --map 1 --from 0,0 --to 3,1",
        "drag M O --map 1 --from 0,2 --to 1,1", "drag M O --map 1 --from 0,0 --to 1,1 --bogus",
        "drag M --map 1 --from 0,0 --to 1,1", "export-raw M", "export-filtered M", "export-raw M O extra",
        "dump", "dump M O extra", "build M", "build M O extra", "diff M", "diff M M M",
        "diff M M --png", "diff M --png O", "diff M M --png O --bogus",
        "render M", "render M O extra", "render M O --cell", "render M O --cell 0", "render M O --cell 33",
        "render M O --cell 4x", "render M O --map 4", "render M O --map 0", "render M O --map every",
        "render M O --bogus", "render M O --layers", "render M O --layers 1,4", "render M O --layers 1,,2",
        "render M O --layers 0", "render M O --layers 1,2 --strength 50", "render M O --layers 1 --strength 101",
        "render M O --layers 1 --strength -1", "render M O --strength 50", "render M O --layers 1 --map 2",
        "render M O --layers 1 --beneath 2", "render M O --layers every",
        "flip M O --map 1", "flip M O --at 0,0:1,1", "flip M --map 1 --at 0,0:1,1", "flip M O --map 4 --at 0,0",
        "flip M O --map 1 --at 0,0:3,1", "flip M O --map 1 --at 0,0:1", "flip M O --map 1 --at 0,0 --anticlockwise",
        "rotate M O --map 1", "rotate M O --map 1 --at 0,2", "rotate M O --map 1 --at 0,0 --vertical",
        "rotate M O B --map 1 --at 0,0",
        "set M O --map 1 --at 0,0", "set M O --at 0,0 --props 1,2,3,4", "set M --map 1 --at 0,0 --props 1,2,3,4",
        "set M O --map 1 --props 1,2,3,4", "set M O --map 4 --at 0,0 --props 1,2,3,4",
        "set M O --map 1 --at 0,0 --props 1,2,3", "set M O --map 1 --at 0,0 --props 1,2,3,4,5",
        "set M O --map 1 --at 0,0 --props 1,2,3,256", "set M O --map 1 --at 0,0 --props 1,2,-3,4",
        "set M O --map 1 --at 0,0 --props 1,2,,4", "set M O --map 1 --at 0,0 --props 0x10,2,3,4",
        "set M O --map 1 --at 3,0 --props 1,2,3,4", "set M O --map 1 --at 0,0:0,2 --props 1,2,3,4",
        "set M O --map 1 --at 0,0:1 --props 1,2,3,4", "set M O --map 1 --at 0,0:1,1:2,1 --props 1,2,3,4",
        "set M O --map 1 --at 0,0,0 --props 1,2,3,4", "set M O --map 1 --at : --props 1,2,3,4",
        "set M O --map 1 --at 0,0 --props 1,2,3,4 --bogus", "set M O --map 1 --at 0,0 --props",
        "area M --map 1", "area M --at 0,0", "area M O --map 1 --at 0,0", "area M --map 0 --at 0,0",
        "area M --map 1 --at 0,0:3,1", "area M --map 1 --at 0;0", "area M --map 1 --at 1,1 --bogus",
        "paste M --map 1 --at 0,0", "paste M O --map 1", "paste M O --at 0,0", "paste M O B extra --map 1 --at 0,0",
        "paste M O --map 1 --at 0,0:1,1", "paste M O --map 1 --at 0,2", "paste M O --map 4 --at 0,0",
        "paste M O --map 1 --at x,0", "paste M O --map 1 --at 0,0 --move",
        "new --size 1,1", "new O", "new O extra --size 1,1", "new O --size 1", "new O --size 1,1 --maps 1",
        "new O --size 1,1 --type", "new O --size 1,1 --bogus",
        "header M", "header M O extra", "header M O --type", "header M O --size 1,1",
        "names M", "names M O --bogus",
        "resize M O", "resize M --size 1,1", "resize M O --size 1,1,1", "resize M O --size 1,1 --offset 1",
        "maps M O", "maps M --maps 1,0", "maps M O --maps 1", "maps M O --maps 1,0 --order",
        "find M", "find M --props", "find M --props 1,2,3", "find M --props *,*,*,* --map 4",
        "find M --props *,*,*,* --bogus",
        "replace M O --props *,*,*,*", "replace M O --with *,*,*,*", "replace M --props *,*,*,* --with 1,*,*,*",
        "replace M O --props *,*,*,* --with 0-1,*,*,*", "replace M O --props *,*,*,* --with 1,*,*,* --map 0",
        "replace M O --props x,*,*,* --with 1,*,*,*", "replace M O --props *,*,*,* --with 1,*,*,* --count",
        "stats", "stats M --prop 5", "stats M --prop 0", "stats M --prop x", "stats M --map 4",
        "stats M --props 1",
        // over many files: the command line is checked before any file is read
        "info M O --bogus", "info M --jobs 0", "check", "check M --bogus", "check M O --jobs 1025", "check M --jobs x",
        "find M O --props 1,2,3", "find M O --props *,*,*,* --map 21", "find M O --props *,*,*,* --map 0",
        "find M O --props *,*,*,* --files --count", "find M --props *,*,*,* --total --files", "find M O --count",
        "stats M O --prop 5", "stats M O --map 21", "stats M --total --bogus", "stats M O --jobs",
        "replace --in-place M", "replace --in-place M O --props *,*,*,*", "replace --dry-run --with 1,*,*,*",
        "replace --in-place M --props *,*,*,* --with 0-1,*,*,*", "replace --in-place M --props *,*,*,* --with *,*,*,* --map 21",
        "merge M M", "merge M M M", "merge M M M -o", "merge M M M M -o O", "merge M M M -o O --favour mine",
        "merge M M M -o O --bogus",
    };
    // clang-format on
    for (const std::string line : cases) {
        // M, O and B stand for the map file, the output file and a block
        std::istringstream words(line);
        std::string args;
        for (std::string w; words >> w;)
            args += (w == "M" ? m : w == "O" ? out : w == "B" ? block : w) + " ";
        result r = ds1tool(dir, args);
        EXPECT_EQ(r.code, 2) << args;
        const std::string command = line.substr(0, line.find(' '));
        const std::string ends = "\nusage: ds1tool " + usage.at(command) + "\nTry 'ds1tool --help'.\n";
        EXPECT_TRUE(r.err.starts_with("ds1tool: ")) << args << ": " << r.err;
        EXPECT_TRUE(r.err.ends_with(ends)) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), std::count(ends.begin(), ends.end(), '\n'))
            << args << ": " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
    EXPECT_FALSE(std::filesystem::exists(out));

    // what the reason says, for a few
    const std::pair<std::string, std::string> reasons[] = {
        {"", "no command given"},
        {"frobnicate", "unknown command 'frobnicate'"},
        {"copy M", "missing OUT"},
        {"cell M 1 0", "missing Y"},
        {"copy M O extra", "extra argument 'extra'"},
        {"set M O --map 1 --at 0,0", "missing --props"},
        {"drag M O --map 1 --from 0,0 --to 1,1 --bogus", "unknown option --bogus"},
        {"new O --size 1", "--size takes W,H"},
        {"resize M O --size 2,2 --offset 1", "--offset takes DX,DY"},
        {"render M O --layers 1,,2", "--layers takes N,..."},
        {"render M O --layers 1,2 --strength 50", "--strength gives 1 value where --layers shows 2 maps"},
        {"render M O --layers 1 --map 2", "--layers draws its maps in one picture: leave out --map and --beneath"},
        {"render M O --strength 50", "--strength needs --layers"},
        {"flip M O --map 1 --at 0,0:3,1", "--at: column 3 is outside 0 to 2"},
    };
    for (const auto& [line, reason] : reasons) {
        std::istringstream words(line);
        std::string args;
        for (std::string w; words >> w;)
            args += (w == "M" ? m : w == "O" ? out : w) + " ";
        result r = ds1tool(dir, args);
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_TRUE(r.err.starts_with("ds1tool: " + reason + "\n")) << line << ": " << r.err;
    }
    // an unknown or missing command has no usage line of its own
    EXPECT_EQ(ds1tool(dir, "frobnicate").err, "ds1tool: unknown command 'frobnicate'\nTry 'ds1tool --help'.\n");
    EXPECT_EQ(ds1tool(dir, "").err, "ds1tool: no command given\nTry 'ds1tool --help'.\n");

    result help = ds1tool(dir, "--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("usage: ds1tool")) << help.out;
}

// Every number of the command line is plain decimal digits, with a '-'
// only where a value may be negative: no spaces, no '+'. A refusal names
// the option or argument.
TEST(Cli, NumbersAreDigitsAndRefusalsNameTheirOption)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());  // three maps of 3 x 2
    const std::string m = dir / "m.ds1", out = dir / "out.ds1";
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"show", m, "--map", " 1"}, "--map ' 1' is not a number"},
        {{"show", m, "--map", "+1"}, "--map '+1' is not a number"},
        {{"show", m, "--map", "-1"}, "--map '-1' is not a number"},
        {{"show", m, "--map", "4"}, "--map 4 is outside 1 to 3"},
        {{"show", m, "--map", "004"}, "--map 004 is outside 1 to 3"},
        {{"stats", m, "--map", "99999999999999999999"}, "--map 99999999999999999999 is outside 1 to 3"},
        {{"stats", m, "--prop", "1 "}, "--prop '1 ' is not a number"},
        {{"render", m, out, "--cell", "+8"}, "--cell '+8' is not a number"},
        {{"cell", m, "4", "0", "0"}, "MAP 4 is outside 1 to 3"},
        {{"cell", m, "1", "3", "0"}, "X 3 is outside 0 to 2"},
        {{"cell", m, "1", "0", "-1"}, "Y '-1' is not a number"},
        {{"drag", m, out, "--map", "1", "--from", "0,0", "--to", "1, 1"}, "--to: row ' 1' is not a number"},
        {{"drag", m, out, "--map", "1", "--from", "3,0", "--to", "1,1"}, "--from: column 3 is outside 0 to 2"},
        {{"paste", m, out, "--map", "1", "--at", "0,2"}, "--at: row 2 is outside 0 to 1"},
        {{"set", m, out, "--map", "1", "--at", "0,0:3,1", "--props", "1,2,3,4"}, "--at: column 3 is outside 0 to 2"},
        {{"set", m, out, "--map", "1", "--at", "0,0", "--props", "1,2,3,+4"}, "--props '+4' is not a number"},
        {{"new", out, "--size", " 5,5"}, "--size: Columns must be a whole number from 1 to 256"},
        {{"new", out, "--size", "5,5", "--type", "+5"}, "--type: File type must be a whole number from 0 to 255"},
        {{"header", m, out, "--act", "1\t"}, "--act: Act must be a whole number from 0 to 255"},
        {{"resize", m, out, "--size", "3,2", "--offset", "+1,0"},
         "--offset: Offset X must be a whole number from -255 to 255"},
        {{"maps", m, out, "--maps", "1,0", "--order", "1, 2,3"},
         "--order: Order must list 3 numbers from 0 to 3, separated by commas"},
    };
    for (const auto& [args, reason] : refused) {
        std::vector<std::string> argv{DS1TOOL};
        argv.insert(argv.end(), args.begin(), args.end());
        EXPECT_EQ(runprogram(argv, dir / "stdout", dir / "stderr"), 2) << reason;
        const std::string err = slurp(dir / "stderr");
        EXPECT_EQ(err.substr(0, err.find('\n')), "ds1tool: " + reason);
        EXPECT_FALSE(std::filesystem::exists(out)) << reason;
    }
    // leading zeros, and a '-' where a value may be negative
    const std::vector<std::string> accepted[] = {
        {"show", m, "--map", "003"},
        {"cell", m, "01", "02", "01"},
        {"resize", m, out, "--size", "03,2", "--offset", "-0,-1"},
    };
    for (const auto& args : accepted) {
        std::vector<std::string> argv{DS1TOOL};
        argv.insert(argv.end(), args.begin(), args.end());
        EXPECT_EQ(runprogram(argv, dir / "stdout", dir / "stderr"), 0) << args[0] << ": " << slurp(dir / "stderr");
    }
}

// new, header, names, resize and maps: the file each writes, against the
// file a builder makes of the document expected.
TEST(Cli, WholeChangesWriteTheExpectedFile)
{
    tempdir dir;
    const ds1builder b = sample();  // three maps of 3 x 2, three names
    writefile(dir / "m.ds1", b.build());
    const auto zero = [](int, int, int, int) { return std::uint8_t(0); };
    // Describes the file that new should write: the given shape, zeros in every cell and an end
    // part of four zero bytes. Columns and rows are turned into last indices here.
    const auto empty = [&](int columns, int rows, int objmaps, int floormaps, int filetype, int act) {
        ds1builder e;
        e.xsize = std::uint32_t(columns - 1);
        e.ysize = std::uint32_t(rows - 1);
        e.objmaps = std::uint32_t(objmaps);
        e.floormaps = std::uint32_t(floormaps);
        e.filetype = std::uint32_t(filetype);
        e.act = std::uint32_t(act);
        e.prop = zero;
        e.endpart = {0, 0, 0, 0};
        return e;
    };
    // Gives a changed copy of the sample, so each case states only what its command should alter
    // and the rest is compared as it was.
    const auto edited = [&](const std::function<void(ds1builder&)>& edit) {
        ds1builder e = b;
        edit(e);
        return e;
    };
    // Expected result of a resize. The cell at x,y comes from x - dx, y - dy of the old map, and
    // is zero when that lies outside it: with offset 1,1 the old 0,0 turns up at 1,1.
    const auto moved = [&](int columns, int rows, int dx, int dy) {
        return edited([=](ds1builder& e) {
            e.xsize = std::uint32_t(columns - 1);
            e.ysize = std::uint32_t(rows - 1);
            // This function is called later, when the expected file is built and moved has long
            // returned, so it keeps copies of the offsets and not references.
            e.prop = [=](int L, int x, int y, int k) {
                const int oldx = x - dx, oldy = y - dy;
                return oldx >= 0 && oldx < b.columns() && oldy >= 0 && oldy < b.rows() ? b.prop(L, oldx, oldy, k)
                                                                                       : std::uint8_t(0);
            };
        });
    };
    // Expected result of maps. Entry L - 1 of order names the old map that becomes map L, and 0
    // stands for an empty one, so {3, 0, 3, 1} uses map 3 twice and drops map 2.
    const auto ordered = [&](int objmaps, int floormaps, std::vector<int> order) {
        return edited([=](ds1builder& e) {
            e.objmaps = std::uint32_t(objmaps);
            e.floormaps = std::uint32_t(floormaps);
            e.prop = [=](int L, int x, int y, int k) {
                const int from = order[std::size_t(L - 1)];
                return from ? b.prop(from, x, y, k) : std::uint8_t(0);
            };
        });
    };
    // The values reach the limits: 256 columns or rows, and 20 maps, as 2 x 9 + 1 + 1 or 2 x 0 +
    // 19 + 1. Without --order the old maps keep their places, and new ones at the end are empty or
    // surplus ones fall away.
    const std::pair<std::string, ds1builder> cases[] = {
        {"new O --size 3,2", empty(3, 2, 0, 0, 0, 0)},
        {"new O --act 255 --size 256,1 --maps 9,1 --type 255", empty(256, 1, 9, 1, 255, 255)},
        {"new O --size 1,256 --maps 0,19 --type 17", empty(1, 256, 0, 19, 17, 0)},
        {"header M O --type 0", edited([](ds1builder& e) { e.filetype = 0; })},
        {"header M O --act 255", edited([](ds1builder& e) { e.act = 255; })},
        {"header M O --type 255 --act 0", edited([](ds1builder& e) {
             e.filetype = 255;
             e.act = 0;
         })},
        {"header M O", b},
        {"names M O", edited([](ds1builder& e) { e.names = {}; })},
        {"names M O floor Stra\u00dfe \u20acuro caf\u00e9", edited([](ds1builder& e) {
             // The arguments are UTF-8 but the file holds one Windows-1252 byte for each
             // character. The second name is split because e is a hex digit and would be read as
             // part of \xDF.
             e.names = {"floor",
                        "Stra\xDF"
                        "e",
                        "\x80uro", "caf\xE9"};
         })},
        {"names M O -- --wall", edited([](ds1builder& e) { e.names = {"--wall"}; })},
        {"resize M O --size 5,3 --offset 1,1", moved(5, 3, 1, 1)},
        {"resize M O --size 2,1 --offset -1,0", moved(2, 1, -1, 0)},
        {"resize M O --size 3,2 --offset 255,-255", moved(3, 2, 255, -255)},
        {"resize M O --size 256,256", moved(256, 256, 0, 0)},
        {"maps M O --maps 0,2", ordered(0, 2, {1, 2, 3})},
        {"maps M O --maps 2,0", ordered(2, 0, {1, 2, 3, 0, 0})},
        {"maps M O --maps 0,0", ordered(0, 0, {1})},
        {"maps M O --maps 1,1 --order 3,0,3,1", ordered(1, 1, {3, 0, 3, 1})},
        {"maps M O --maps 1,0 --order 0,0,0", ordered(1, 0, {0, 0, 0})},
    };
    for (const auto& [line, want] : cases) {
        std::istringstream words(line);
        std::string args;
        for (std::string w; words >> w;)
            args += (w == "M" ? dir / "m.ds1" : w == "O" ? dir / "out.ds1" : w) + " ";
        result r = ds1tool(dir, args);
        // Stops here on failure, as there would be no output to compare.
        ASSERT_EQ(r.code, 0) << line << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << line;
        EXPECT_TRUE(readfile(dir / "out.ds1") == want.build()) << line;
        // and it loads again
        EXPECT_EQ(ds1tool(dir, "copy " + (dir / "out.ds1") + " " + (dir / "again.ds1")).code, 0) << line;
        // The next case must write its own file and not be judged by this one.
        std::filesystem::remove(dir / "out.ds1");
    }
}

// A value that the document cannot take: the dialogs' message after the
// option that gave it, exit 2, OUT as it was.
TEST(Cli, WholeChangesRefuseValuesAsTheDialogsDo)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    // Three bytes that are no map file: if they are still there afterwards, the command did not
    // touch its output.
    writefile(dir / "out.ds1", {'o', 'l', 'd'});
    std::string many;
    // Makes 21 names, n1 to n21, one more than a document takes.
    for (int k = 1; k <= 21; ++k)
        many += " n" + std::to_string(k);
    // The number of maps is 2 x object maps + floor maps + 1, so --maps can be refused for the sum
    // though each number is within its range. An order needs one entry for each new map, 3 for
    // --maps 1,0, and each from 0 to 3 because the sample has three maps.
    const std::pair<std::string, std::string> cases[] = {
        {"new O --size 0,1", "--size: Columns must be a whole number from 1 to 256"},
        {"new O --size 1,257", "--size: Rows must be a whole number from 1 to 256"},
        {"new O --size 1,x", "--size: Rows must be a whole number from 1 to 256"},
        {"new O --size 1,1 --maps 10,0", "--maps: Object maps must be a whole number from 0 to 9"},
        {"new O --size 1,1 --maps 0,20", "--maps: Floor maps must be a whole number from 0 to 19"},
        {"new O --size 1,1 --maps 9,2",
         "--maps: Object maps and Floor maps make 2 x 9 + 2 + 1 = 21 maps, more than 20"},
        {"new O --size 1,1 --type 256", "--type: File type must be a whole number from 0 to 255"},
        {"new O --size 1,1 --act -1", "--act: Act must be a whole number from 0 to 255"},
        {"header M O --type x", "--type: File type must be a whole number from 0 to 255"},
        {"header M O --act 1000", "--act: Act must be a whole number from 0 to 255"},
        {"names M O a ka\u0101rta", "Tile names: name 2: character '\u0101' (U+0101) is not in Windows-1252"},
        {"names M O" + many, "Tile names: 21 names, more than 20"},
        {"resize M O --size 257,1", "--size: Columns must be a whole number from 1 to 256"},
        {"resize M O --size 1,0", "--size: Rows must be a whole number from 1 to 256"},
        {"resize M O --size 1,1 --offset 256,0", "--offset: Offset X must be a whole number from -255 to 255"},
        {"resize M O --size 1,1 --offset 0,-256", "--offset: Offset Y must be a whole number from -255 to 255"},
        {"maps M O --maps 1,18", "--maps: Object maps and Floor maps make 2 x 1 + 18 + 1 = 21 maps, more than 20"},
        {"maps M O --maps 1,0 --order 1,2", "--order: Order must list 3 numbers from 0 to 3, separated by commas"},
        {"maps M O --maps 1,0 --order 1,2,4", "--order: Order must list 3 numbers from 0 to 3, separated by commas"},
        {"maps M O --maps 0,0 --order 0,1", "--order: Order must list 1 number from 0 to 3, separated by commas"},
    };
    const std::map<std::string, std::string> usage = synopses(dir);
    for (const auto& [line, reason] : cases) {
        std::istringstream words(line);
        std::string args;
        for (std::string w; words >> w;)
            args += (w == "M" ? dir / "m.ds1" : w == "O" ? dir / "out.ds1" : w) + " ";
        result r = ds1tool(dir, args);
        EXPECT_EQ(r.code, 2) << line;
        // The whole text is compared, so these errors have the same three lines as a wrong command
        // line.
        EXPECT_EQ(r.err, "ds1tool: " + reason + "\nusage: ds1tool " + usage.at(line.substr(0, line.find(' '))) +
                             "\nTry 'ds1tool --help'.\n");
        EXPECT_EQ(r.out, "") << line;
        EXPECT_EQ(slurp(dir / "out.ds1"), "old") << line;
    }
}

TEST(Cli, VersionPrintsTheProjectVersion)
{
    tempdir dir;
    result r = ds1tool(dir, "--version");
    EXPECT_EQ(r.code, 0);
    // DS1_VERSION is a string literal supplied by the build and is joined to its neighbours when
    // compiled.
    EXPECT_EQ(r.out, "ds1tool " DS1_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

// --help names every command with a one-line description that fits 80
// columns, in the same lines as the manual's list of ds1tool's commands.
TEST(Cli, HelpDescribesEachCommandAsTheManualDoes)
{
    tempdir dir;
    result help = ds1tool(dir, "--help");
    ASSERT_EQ(help.code, 0);
    std::istringstream out(help.out);
    std::string line;
    std::getline(out, line);
    EXPECT_EQ(line, "usage: ds1tool COMMAND [ARGUMENTS]");
    std::getline(out, line);
    EXPECT_EQ(line, "");
    std::vector<std::string> helplines;
    while (std::getline(out, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        helplines.push_back(line);
    }

    // the manual's list is the code block after this line
    std::istringstream readme(slurp(DS1TOOLPAGE));
    while (std::getline(readme, line) && line != "**ds1tool** does the same from a shell:") {
    }
    std::getline(readme, line);
    std::getline(readme, line);
    EXPECT_EQ(line, "```");
    std::vector<std::string> readmelines;
    while (std::getline(readme, line) && line != "```")
        readmelines.push_back(line);
    EXPECT_EQ(helplines, readmelines);
}

// The text of a file that dump writes; its stdout output is the same text.
std::string dumped(const tempdir& dir, const std::string& file)
{
    result r = ds1tool(dir, "dump " + file);
    // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros can only be used in
    // functions that return nothing.
    EXPECT_EQ(r.code, 0) << file << ": " << r.err;
    return r.out;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // A line end at the very end of the text adds no empty entry.
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(Cli, DumpShowsTheWholeDocument)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    // Each cell is its four bytes in hex: map 1 at 0,0 is 160 101 102 103, or a0656667. A string
    // holds one row. The second name has an unassigned byte and is given as hex, since as text it
    // could not be shown.
    EXPECT_EQ(dumped(dir, dir / "m.ds1"), "{\n"
                                          "  \"filetype\": 7,\n"
                                          "  \"xsize\": 2,\n"
                                          "  \"ysize\": 1,\n"
                                          "  \"act\": 1,\n"
                                          "  \"num\": 3,\n"
                                          "  \"names\": [\n"
                                          "    \"floor\",\n"
                                          "    {\"hex\": \"8081\"},\n"
                                          "    \"\"\n"
                                          "  ],\n"
                                          "  \"objmaps\": 1,\n"
                                          "  \"floormaps\": 0,\n"
                                          "  \"maps\": [\n"
                                          "    [\n"
                                          "      \"a0656667 a16f7071 a2797a7b\",\n"
                                          "      \"a1666768 a2707172 a37a7b7c\"\n"
                                          "    ],\n"
                                          "    [\n"
                                          "      \"aac9cacb abd3d4d5 acdddedf\",\n"
                                          "      \"abcacbcc acd4d5d6 addedfe0\"\n"
                                          "    ],\n"
                                          "    [\n"
                                          "      \"b42d2e2f b5373839 b6414243\",\n"
                                          "      \"b52e2f30 b638393a b7424344\"\n"
                                          "    ]\n"
                                          "  ],\n"
                                          "  \"endpart\": [\n"
                                          "    \"e10203\"\n"
                                          "  ]\n"
                                          "}\n");
}

// For every file that loads, dump then build gives what copy gives.
TEST(Cli, EveryCommandThatWritesOutKeepsItsOtherNames)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    ASSERT_EQ(ds1tool(dir, "dump " + (dir / "m.ds1") + " " + (dir / "m.json")).code, 0);
    writefile(dir / "block.txt", {'0', '0', '0', '0', '0', '0', '0', '1'});
    // Each command that writes a file runs twice, once to a name that does not exist and once over
    // a file that has a second name.
    const std::string commands[] = {
        "copy " + (dir / "m.ds1"),
        "drag " + (dir / "m.ds1") + " OUT --map 1 --from 0,0 --to 1,1",
        "set " + (dir / "m.ds1") + " OUT --map 1 --at 0,0:1,1 --props 1,2,3,4",
        "paste " + (dir / "m.ds1") + " OUT --map 1 --at 0,0 " + (dir / "block.txt"),
        "replace " + (dir / "m.ds1") + " OUT --props *,*,*,* --with *,7,*,*",
        "export-raw " + (dir / "m.ds1"),
        "export-filtered " + (dir / "m.ds1"),
        "dump " + (dir / "m.ds1"),
        "build " + (dir / "m.json"),
        "new OUT --size 4,4",
        "header " + (dir / "m.ds1") + " OUT --act 9",
        "names " + (dir / "m.ds1") + " OUT a b",
        "resize " + (dir / "m.ds1") + " OUT --size 4,4 --offset 1,1",
        "maps " + (dir / "m.ds1") + " OUT --maps 0,1 --order 2,1",
    };
    for (const std::string& command : commands) {
        // OUT goes last unless the command says where
        const auto with = [&](const std::string& out) {
            // The search includes the spaces on both sides of OUT; at + 1 and at + 4 keep them, so
            // only the word itself is replaced.
            const auto at = command.find(" OUT ");
            return at == std::string::npos ? command + " " + out
                                           : command.substr(0, at + 1) + out + command.substr(at + 4);
        };
        ASSERT_EQ(ds1tool(dir, with(dir / "fresh")).code, 0) << command;
        // 5000 bytes is longer than what these commands write here, so a command that did not cut
        // the old file short would leave some of them behind.
        writefile(dir / "out", bytes(5000, 0x77));
        // A hard link is a second name for the same file. If a command put a new file in the place
        // of out, second would still show the old bytes.
        std::filesystem::create_hard_link(dir / "out", dir / "second");
        result r = ds1tool(dir, with(dir / "out"));
        EXPECT_EQ(r.code, 0) << command << ": " << r.err;
        EXPECT_TRUE(readfile(dir / "out") == readfile(dir / "fresh")) << command;
        EXPECT_TRUE(readfile(dir / "second") == readfile(dir / "fresh")) << command;
        // Both names have to go, because create_hard_link fails when second exists already.
        std::filesystem::remove(dir / "out");
        std::filesystem::remove(dir / "second");
    }
}

TEST(Cli, DumpThenBuildGivesWhatCopyGives)
{
    tempdir dir;
    // Real and made-up files together, with end parts and sizes at their limits, so the round trip
    // is tried on more than the small sample.
    std::vector<std::pair<std::string, bytes>> files = seedfiles();
    files.emplace_back("sample.ds1", readfile(DS1SAMPLE));
    files.emplace_back("cli.ds1", sample().build());
    ds1builder endlines = sample();
    endlines.endpart = bytes(65, 0x5A);  // two full lines and one byte
    files.emplace_back("endlines.ds1", endlines.build());
    files.emplace_back("full.ds1", fullcapacity().build());
    for (const auto& [name, data] : files) {
        const std::string in = dir / name, json = in + ".json", out = in + ".out", copy = in + ".copy";
        writefile(in, data);
        ASSERT_EQ(ds1tool(dir, "copy " + in + " " + copy).code, 0) << name;
        result r = ds1tool(dir, "dump " + in + " " + json);
        ASSERT_EQ(r.code, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "") << name;
        r = ds1tool(dir, "build " + json + " " + out);
        ASSERT_EQ(r.code, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << name;
        // Compared with the copy and not with the input: a file may hold bytes that loading
        // ignores, and these are not in its saved form.
        EXPECT_TRUE(readfile(out) == readfile(copy)) << name;
        // the same text on standard output, and from the saved form
        const std::string text = slurp(json);
        // The dump of the file and that of its saved copy must be the same text, so a dump does
        // not show the bytes that loading ignores.
        EXPECT_EQ(dumped(dir, in), text) << name;
        EXPECT_EQ(dumped(dir, copy), text) << name;
    }
}

TEST(Cli, OneChangedCellChangesOneLine)
{
    tempdir dir;
    // Twenty maps of 256 x 256 cells, the largest document, so a change on map 13 lies far down in
    // the text.
    writefile(dir / "m.ds1", fullcapacity().build());
    ASSERT_EQ(
        ds1tool(dir, "drag " + (dir / "m.ds1") + " " + (dir / "d.ds1") + " --map 13 --from 0,0 --to 200,100").code, 0);
    const std::vector<std::string> before = lines(dumped(dir, dir / "m.ds1")),
                                   after = lines(dumped(dir, dir / "d.ds1"));
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(i);
    // Must stop the test when it fails, as the next check reads the first entry.
    ASSERT_EQ(changed.size(), 1u);
    // row 100 of map 13: 31 lines before the first map, then 258 lines a map
    // ("[", 256 rows, "]")
    EXPECT_EQ(changed[0], 31 + 12 * 258 + 1 + 100u);
}

TEST(Cli, NamesAreTextWhereEveryByteIsPrintable)
{
    tempdir dir;
    ds1builder b = sample();
    // Names on both sides of the rule: backslash, quote, 0x80, 0x9F and 0xA0 have printable
    // characters in the code page, whereas a tab, 0x7F, 0x81 and 0x01 do not. One such byte is
    // enough to turn the whole name into hex.
    b.names = {
        "data\\global\\tiles", "q\"uote", "caf\xE9 \x80\x9F", "\xA0\xFF", "", "tab\there", "\x7F", "\x81", "\x01\xFE"};
    writefile(dir / "m.ds1", b.build());
    const std::string text = dumped(dir, dir / "m.ds1");
    // Cuts out the part from the names up to the next field, so the rest of the document does not
    // matter here.
    const std::string names =
        text.substr(text.find("  \"names\""), text.find("  \"objmaps\"") - text.find("  \"names\""));
    EXPECT_EQ(names, "  \"names\": [\n"
                     "    \"data\\\\global\\\\tiles\",\n"
                     "    \"q\\\"uote\",\n"
                     "    \"caf\xC3\xA9 \xE2\x82\xAC\xC5\xB8\",\n"
                     "    \"\xC2\xA0\xC3\xBF\",\n"
                     "    \"\",\n"
                     "    {\"hex\": \"7461620968657265\"},\n"
                     "    {\"hex\": \"7f\"},\n"
                     "    {\"hex\": \"81\"},\n"
                     "    {\"hex\": \"01fe\"}\n"
                     "  ],\n");
    writefile(dir / "m.json", bytes(text.begin(), text.end()));
    ASSERT_EQ(ds1tool(dir, "build " + (dir / "m.json") + " " + (dir / "out.ds1")).code, 0);
    // The names come back byte for byte, whether they were written as text or as hex.
    EXPECT_TRUE(readfile(dir / "out.ds1") == b.build());

    // a script may write any character of the code page, escaped or not
    nlohmann::json doc = nlohmann::json::parse(text);
    doc["names"] = {"\u20ac\u0152", "x\u0001"};
    // The count has to follow the list, as build refuses a document whose header and names
    // disagree.
    doc["num"] = 2;
    const std::string edited = doc.dump();
    writefile(dir / "e.json", bytes(edited.begin(), edited.end()));
    ASSERT_EQ(ds1tool(dir, "build " + (dir / "e.json") + " " + (dir / "e.ds1")).code, 0);
    // The euro sign and U+0152 become 0x80 and 0x8C. A control character may stand in a text name
    // on the way in, though dump itself would write it as hex.
    b.names = {"\x80\x8C", "x\x01"};
    EXPECT_TRUE(readfile(dir / "e.ds1") == b.build());
}

// n copies of text.
std::string times(int n, const std::string& text)
{
    std::string t;
    while (n-- > 0)
        t += text;
    return t;
}

TEST(Cli, BuildRefusesBadJsonAndLeavesOutAlone)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    const nlohmann::json good = nlohmann::json::parse(dumped(dir, dir / "m.ds1"));
    using edit = std::function<void(nlohmann::json&)>;
    struct {
        std::string text;  // the input when not empty, else good after edit
        edit change;
        std::string message;
    } cases[] = {
        // clang-format off
        {"{\"filetype\": 7,,}", {}, "not JSON: at line 1, column 16: syntax error while parsing object key - unexpected ','; expected string literal."},
        {"", {}, "not JSON: at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal."},
        {"[1]", {}, "not a map document: [1] is not an object."},
        {"", [](auto& j) { j.erase("ysize"); }, "ysize: missing."},
        {"", [](auto& j) { j["colour"] = 1; }, "colour: unknown field."},
        {"", [](auto& j) { j["xsize"] = 256; }, "xsize: 256 is not a whole number from 0 to 255."},
        {"", [](auto& j) { j["act"] = "1"; }, "act: \"1\" is not a whole number from 0 to 255."},
        {"", [](auto& j) { j["maps"][2][1] = "b52e2f30 b638393a"; }, "map 3, row 1: 2 cells where the header says 3."},
        {"", [](auto& j) { j["maps"][0][1] = "a1666768 a2707172 a37a7b7c 00000000"; }, "map 1, row 1: 4 cells where the header says 3."},
        {"", [](auto& j) { j["maps"][1].erase(1); }, "map 2: 1 rows where the header says 2."},
        {"", [](auto& j) { j["maps"][0][0] = "a0656667 zz6f7071 a2797a7b"; }, "map 1 (1,0): \"zz6f7071\" is not a cell of 8 hex digits."},
        {"", [](auto& j) { j["maps"][0][0] = 5; }, "map 1, row 0: 5 is not a string of cells."},
        {"", [](auto& j) { j["maps"].push_back(j["maps"][0]); }, "maps: 4 maps where the header says 3."},
        {"", [](auto& j) { j["objmaps"] = 10; }, "objmaps, floormaps: 21 maps (at most 20)"},
        {"", [](auto& j) { j["num"] = 4; }, "names: 3 names where the header says 4."},
        {"", [](auto& j) { j["num"] = 21; j["names"] = std::vector<std::string>(21, "a"); }, "num: 21 tile names (at most 20)"},
        {"", [](auto& j) { j["names"][0] = "\u4e00"; }, "name 1: character '\u4e00' (U+4E00) is not in Windows-1252."},
        {"", [](auto& j) { j["names"][0] = {{"hex", "6100"}}; }, "name 1: holds a zero byte."},
        {"", [](auto& j) { j["names"][1] = {{"hex", "8"}}; }, "name 2: \"8\" is not hex bytes."},
        {"", [](auto& j) { j["names"][2] = 3; }, "name 3: 3 is neither text nor {\"hex\": \"...\"}."},
        {"", [](auto& j) { j["endpart"] = {std::string(2 * 655351, 'a')}; }, "endpart: 655351 bytes (at most 655350)"},
        {"", [](auto& j) { j["endpart"].push_back("xy"); }, "endpart, line 2: \"xy\" is not hex bytes."},
        {"", [](auto& j) { j["endpart"] = nlohmann::json::array(); }, "endpart: empty (a map file holds at least one byte after its maps)"},
        // found by fuzzing: each ended the program, or printed what is not
        // UTF-8 or too much of it
        {"{\"filetype\": 1e999}", {}, "not JSON: at line 1, column 14: number overflow parsing '1e999'"},
        {"{\"a\": \"\xff\"}", {},
         "not JSON: at line 1, column 8: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"<FF>'"},
        {"{\"a\": \"" + std::string(100000, 'x') + "\xff\"}", {},
         "not JSON: at line 1, column 100008: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '..." +
             std::string(36, 'x') + "<FF>'"},
        {"", [](auto& j) { j["act"] = "a" + times(30, "\u00e9"); },
         "act: \"a" + times(17, "\u00e9") + "... is not a whole number from 0 to 255."},
        // refused where it shows, before it takes memory: what nests
        // deeper than a map document, what holds more values than one, and
        // what is longer than the largest
        {"{\"filetype\": " + std::string(100000, '[') + std::string(100000, ']') + "}", {},
         "not a map document: at line 1, column 16: nested deeper than a map document's lists and objects."},
        {"{\n  \"maps\": [[[\"00000000\"]]]}", {},
         "not a map document: at line 2, column 13: nested deeper than a map document's lists and objects."},
        {"{\"names\": [" + times(70000, "\"\",") + "\"\"]}", {},
         "not a map document: at line 1, column " + std::to_string(3 * 65534 + 10) + ": more values than a map document holds."},
        {std::string(14381849, ' '), {}, "not a map document: more than 14381848 bytes."},
        {"", [](auto& j) { j["endpart"].push_back({{"a", 1}}); }, "endpart, line 2: {\"a\": 1} is not hex bytes."},
        {"{\"a\\nb\": 1}", {}, "\"a\\nb\": unknown field."},
        {"", [](auto& j) { j["maps"][1][0] = "468" + std::string(16, 'l') + "\u00e9"; },
         "map 2 (0,0): \"468" + std::string(16, 'l') + "\" is not a cell of 8 hex digits."},
    };
    // clang-format on
    const std::string json = dir / "bad.json", out = dir / "out.ds1";
    writefile(out, {'o', 'l', 'd'});
    for (const auto& c : cases) {
        nlohmann::json doc = good;
        if (c.change)
            c.change(doc);
        const std::string text = c.change ? doc.dump() : c.text;
        writefile(json, bytes(text.begin(), text.end()));
        result r = ds1tool(dir, "build " + json + " " + out);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_EQ(r.err, "ds1tool: " + json + ": " + c.message + "\n");
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(slurp(out), "old") << c.message;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 5);  // m, bad, out, stdout, stderr
}

TEST(Cli, DiffListsWhatDiffersAndExitsLikeCmp)
{
    tempdir dir;
    ds1builder a = sample(), b = sample();
    // The end parts differ at the second and third byte, and b has a seventh. Positions are
    // counted from 1, and neighbours are joined into one line.
    a.endpart = {1, 2, 3, 4, 5, 6};
    b.endpart = {1, 9, 9, 4, 5, 6, 7};
    b.act = 4;
    b.names[1] = "wall";
    // A copy of the sample's function, for use inside the new one: calling b.prop there would be a
    // call to itself.
    auto prop = a.prop;
    b.prop = [prop](int L, int x, int y, int k) {
        return L == 2 && x == 1 && y == 1 ? std::uint8_t(k) : prop(L, x, y, k);
    };
    ds1builder dirty = a;
    // Changes only bits above the lowest byte, 7 to 0x307, and with the field below gives a file
    // whose bytes differ although it loads as the same document.
    dirty.filetype |= 0x300;
    dirty.unused = 9;
    writefile(dir / "a.ds1", a.build());
    writefile(dir / "b.ds1", b.build());
    writefile(dir / "dirty.ds1", dirty.build());
    bytes cut = a.build();
    cut.resize(40);
    writefile(dir / "cut.ds1", cut);
    const std::string A = dir / "a.ds1", B = dir / "b.ds1";

    result r = ds1tool(dir, "diff " + A + " " + B);
    EXPECT_EQ(r.code, 1);
    // Header fields first, then names, cells and the end part. The old cell is 150 + 20 + 1 + 1 =
    // 172 and 200 + 10 + 1 + 1 = 212 and on; the new one is the byte numbers 0 to 3.
    EXPECT_EQ(r.out, "act: 1 -> 4\n"
                     "name 2: {\"hex\": \"8081\"} -> \"wall\"\n"
                     "map 2 (1,1): 172 212 213 214 -> 0 1 2 3\n"
                     "endlen: 6 -> 7\n"
                     "endpart positions 2-3\n"
                     "endpart position 7\n");
    EXPECT_EQ(r.err, "");

    // equal saved forms, though the files differ in bytes the reader ignores
    r = ds1tool(dir, "diff " + A + " " + (dir / "dirty.ds1"));
    // Exit 0 and no output is the answer for equal documents, as cmp does it.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out + r.err, "");

    // a header that changes the shape: cells on one side only show as none
    ds1builder wide = a;
    // One column more, and without the object map just one map is left instead of three.
    wide.xsize = 3;
    wide.objmaps = 0;
    wide.prop = prop;
    writefile(dir / "wide.ds1", wide.build());
    r = ds1tool(dir, "diff " + A + " " + (dir / "wide.ds1"));
    EXPECT_EQ(r.code, 1);
    const std::vector<std::string> out = lines(r.out);
    // xsize, objmaps, map 1's new column, the six cells of maps 2 and 3
    EXPECT_EQ(out.size(), 2 + 2 + 2 * 6u);
    // The first byte of the new cell 3,0 is 150 + 10 + 3 = 163. Cells that exist on one side only
    // are listed even though both files come from the same function.
    EXPECT_EQ(out[0], "xsize: 2 -> 3");
    EXPECT_EQ(out[1], "objmaps: 1 -> 0");
    EXPECT_EQ(out[2], "map 1 (3,0): none -> 163 131 132 133");
    EXPECT_EQ(out[4], "map 2 (0,0): 170 201 202 203 -> none");
    EXPECT_EQ(out.back(), "map 3 (2,1): 183 66 67 68 -> none");

    // trouble exits 2
    struct {
        std::string args, err;
    } trouble[] = {
        {"diff " + A + " " + (dir / "none.ds1"), "ds1tool: " + (dir / "none.ds1") + ": File not found.\n"},
        {"diff " + A + " " + B + " --png /dev/full", "ds1tool: /dev/full: Disk full.\n"},
        {"diff " + (dir / "cut.ds1") + " " + A, "ds1tool: " + (dir / "cut.ds1") + ": Read beyond end of file.\n"},
    };
    for (const auto& c : trouble) {
        r = ds1tool(dir, c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        // Also when only the picture cannot be written: A and B do differ, yet no list is printed.
        EXPECT_EQ(r.out, "") << c.args;
    }
}

// A PNG file's pixels, three bytes each; 0 x 0 when it is no PNG.
struct picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    // Pixels lie row after row. The position is not checked, so the caller has to stay inside the
    // picture; difference does so by comparing the sizes first.
    rgb at(int x, int y) const
    {
        const std::uint8_t* p = &pixels[3 * (std::size_t(y) * std::size_t(width) + std::size_t(x))];
        return {p[0], p[1], p[2]};
    }
};

picture readpng(const std::string& path)
{
    const std::string png = slurp(path);
    int width = 0, height = 0, channels = 0;
    // Asks for three channels whatever the file has, so the data is always red, green and blue.
    // The variable channels receives the number in the file and is not used.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &width,
                                          &height, &channels, 3);
    if (!data)
        return {};
    // Copies the pixels before the buffer is given back to stb_image on the next line.
    picture p{width, height, std::vector<std::uint8_t>(data, data + 3 * std::size_t(width) * std::size_t(height))};
    stbi_image_free(data);
    return p;
}

// How a cell should look, and the picture of maps made of such cells, pixel
// by pixel: squares of cell pixels, a one-pixel grid line between cells from
// 4 pixels on, 8 rows of background between maps, a white edge on a marked
// square of 3 pixels or more.
struct cellmark {
    // outlined asks for the white edge; whether it is drawn also depends on the size of the cell.
    rgb colour;
    bool outlined = false;
};

// Works out each pixel from the layout alone, without the program's own drawing code. The test
// supplies look, which is asked about a map by its place in the stack from 0, not by its number.
struct mapstack {
    int maps, columns, rows, cell;
    std::function<cellmark(int index, int x, int y)> look;

    // A grid line is one pixel wide from 4 pixels a cell on; below that the cells touch.
    int line() const { return cell >= 4 ? 1 : 0; }
    // Lines lie only between cells, not around the map: 3 columns of 8 pixels take 3 x 8 + 2 = 26.
    int width() const { return columns * cell + (columns - 1) * line(); }
    int mapheight() const { return rows * cell + (rows - 1) * line(); }
    // The gap of 8 rows is likewise only between maps: three maps of 9 rows take 3 x 9 + 2 x 8 =
    // 43.
    int height() const { return maps * mapheight() + (maps - 1) * 8; }

    rgb at(int px, int py) const
    {
        // A map and the gap below it make one unit. With maps 9 rows high, row 20 is 20 / 17 = 1
        // and 20 % 17 = 3, the fourth row of the second map.
        const int index = py / (mapheight() + 8), within = py % (mapheight() + 8);
        if (within >= mapheight())
            return background;
        // A step is a cell with the line after it, so at 8 pixels a cell, column 8 has u = 8, the
        // line, and column 9 is the first of cell 1.
        const int step = cell + line(), x = px / step, y = within / step, u = px % step, v = within % step;
        // Without grid lines a step is exactly one cell, u and v stay below cell, and this is
        // never true.
        if (u == cell || v == cell)
            return gridline;
        const cellmark m = look(index, x, y);
        const bool edge = u == 0 || v == 0 || u == cell - 1 || v == cell - 1;
        // Below 3 pixels an edge would leave nothing of the cell's own colour, so the mark is
        // dropped there.
        return m.outlined && cell >= 3 && edge ? outline : m.colour;
    }
};

// "" when p is what s describes, else where it differs first.
std::string difference(const picture& p, const mapstack& s)
{
    // Has to come first: the loops below read both pictures at the same positions. A file that is
    // no PNG counts as 0 x 0 and is reported here.
    if (p.width != s.width() || p.height != s.height())
        return "size " + std::to_string(p.width) + " x " + std::to_string(p.height) + ", expected " +
               std::to_string(s.width()) + " x " + std::to_string(s.height());
    auto text = [](rgb c) { return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b); };
    // Stops at the first pixel that differs, counting along the rows, which keeps the message
    // short for large pictures.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != s.at(x, y))
                return "pixel (" + std::to_string(x) + "," + std::to_string(y) + "): " + text(p.at(x, y)) +
                       ", expected " + text(s.at(x, y));
    return "";
}

TEST(Cli, PaletteTellsNeighboursApartAndZeroIsDark)
{
    // The three channels of colour 0 together may reach 96, an average of 32 out of 255.
    EXPECT_LE(palette[0].r + palette[0].g + palette[0].b, 3 * 32);
    for (int v = 0; v + 1 < 256; ++v) {
        const rgb a = palette[std::size_t(v)], b = palette[std::size_t(v + 1)];
        // The distance is the sum over the three channels, so 150 may come from one of them or be
        // spread over all.
        EXPECT_GE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 150) << v;
    }
    // A cell in the colour of the outline would look marked when it is not.
    for (int v = 0; v < 256; ++v)
        EXPECT_NE(palette[std::size_t(v)], outline) << v;
}

TEST(Cli, RenderPaintsEachCellInItsPaletteColour)
{
    tempdir dir;
    const ds1builder b = sample();  // three maps of 3 x 2
    ds1builder one;                 // one map of one cell
    // Last index 0 is a single column, and the same goes for the row below.
    one.xsize = 0;
    one.ysize = 0;
    ds1builder big;  // one map of 128 x 96: 6 MB deflated in several pieces
    big.xsize = 127;
    big.ysize = 95;
    // Leaves one map, which is all that this picture shows.
    big.objmaps = 0;
    writefile(dir / "m.ds1", b.build());
    writefile(dir / "one.ds1", one.build());
    writefile(dir / "big.ds1", big.build());
    struct {
        std::string file, options;
        // The sizes are written out as numbers, besides those that mapstack works out, so an error
        // in its formulas shows up as well. For big.ds1 they are 128 x 12 + 127 = 1663 and 96 x 12
        // + 95 = 1247.
        int width, height;
        mapstack stack;
    } cases[] = {
        {"m.ds1", "", 26, 17, {1, 3, 2, 8, {}}},
        {"m.ds1", "--cell 1", 3, 2, {1, 3, 2, 1, {}}},
        {"m.ds1", "--cell 3", 9, 6, {1, 3, 2, 3, {}}},
        {"m.ds1", "--cell 4 --map 2", 14, 9, {1, 3, 2, 4, {}}},
        {"m.ds1", "--map 3 --cell 32", 98, 65, {1, 3, 2, 32, {}}},
        {"m.ds1", "--map all --cell 4", 14, 3 * 9 + 2 * 8, {3, 3, 2, 4, {}}},
        {"m.ds1", "--map all --cell 1", 3, 3 * 2 + 2 * 8, {3, 3, 2, 1, {}}},
        {"one.ds1", "--cell 5", 5, 5, {1, 1, 1, 5, {}}},
        {"big.ds1", "--cell 12", 1663, 1247, {1, 128, 96, 12, {}}},
    };
    for (auto& c : cases) {
        const ds1builder& file = c.file == "one.ds1" ? one : c.file == "big.ds1" ? big : b;
        // The map at the top of the picture: the one asked for, else map 1, which is also the
        // first under --map all.
        const int first = c.options.find("--map 2") != std::string::npos   ? 2
                          : c.options.find("--map 3") != std::string::npos ? 3
                                                                           : 1;
        // Set here because it depends on the file and on the first map. It refers to variables of
        // this round of the loop, and is used only within it. The colour goes by the first byte of
        // the cell.
        c.stack.look = [&](int index, int x, int y) { return cellmark{palette[file.prop(first + index, x, y, 0)]}; };
        result r = ds1tool(dir, "render " + (dir / c.file) + " " + (dir / "out.png") + " " + c.options);
        ASSERT_EQ(r.code, 0) << c.options << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << c.options;
        const picture p = readpng(dir / "out.png");
        EXPECT_EQ(p.width, c.width) << c.options;
        EXPECT_EQ(p.height, c.height) << c.options;
        EXPECT_EQ(difference(p, c.stack), "") << c.file << " " << c.options;
    }
}

// --beneath N: where a cell's first byte is 0, the cell of map N beneath it
// in its colour made faint, unless that one is 0 too.
TEST(Cli, RenderShowsAnotherMapBeneath)
{
    tempdir dir;
    ds1builder b = sample();  // three maps of 3 x 2
    // map 1 has holes (0) at (0,0) and (2,1); map 2 has a 0 under (2,1)
    b.prop = [](int L, int x, int y, int k) {
        if (k == 0 && L == 1 && ((x == 0 && y == 0) || (x == 2 && y == 1)))
            return std::uint8_t(0);
        if (k == 0 && L == 2 && x == 2 && y == 1)
            return std::uint8_t(0);
        return std::uint8_t(k == 0 ? 150 + L * 10 + x + y : L * 100 + x * 10 + y + k);
    };
    writefile(dir / "m.ds1", b.build());
    for (const std::string map : {"1", "all"}) {
        result r =
            ds1tool(dir, "render " + (dir / "m.ds1") + " " + (dir / "out.png") + " --cell 4 --beneath 2 --map " + map);
        ASSERT_EQ(r.code, 0) << r.err;
        mapstack stack{map == "all" ? 3 : 1, 3, 2, 4, [&](int index, int x, int y) {
                           const std::uint8_t shown = b.prop(index + 1, x, y, 0), under = b.prop(2, x, y, 0);
                           return cellmark{shown == 0 && under != 0 ? faint(palette[under]) : palette[shown]};
                       }};
        EXPECT_EQ(difference(readpng(dir / "out.png"), stack), "") << map;
    }
    // the faint colour: a third of the colour over white
    EXPECT_EQ(faint(rgb{0, 90, 255}), (rgb{170, 200, 255}));
    const picture p = readpng(dir / "out.png");
    EXPECT_EQ(p.at(0, 0), faint(palette[std::size_t(b.prop(2, 0, 0, 0))]));
    EXPECT_EQ(p.at(10, 5), palette[0]);
}

// A file of two maps whose map 1 is drawn by rows of letters: a letter a
// cell of that first byte (the rest 0), '#' a cell of 9 8 7 6, '_' one of
// 0 0 0 0.
ds1builder lettermap(const std::vector<std::string>& rows)
{
    ds1builder b;
    b.xsize = std::uint32_t(rows[0].size() - 1);
    b.ysize = std::uint32_t(rows.size() - 1);
    b.objmaps = 0;
    b.floormaps = 1;
    b.prop = [rows](int L, int x, int y, int k) {
        if (L != 1)
            return std::uint8_t(L + k);
        const char ch = rows[std::size_t(y)][std::size_t(x)];
        return std::uint8_t(ch == '#' ? 9 - k : k == 0 && ch != '_' ? ch : 0);
    };
    return b;
}

// A command that edits map 1 of a file lettermap draws: its options, the
// map it leaves, and what it prints (the count of cells changed).
struct lettermapedit {
    std::string options;
    std::vector<std::string> after;
    std::string count;
};

// Each edit run on the file of map, writing OUT as the builder makes the
// map it should leave, and printing its count.
void expectedits(const std::vector<std::string>& map, const std::vector<lettermapedit>& edits)
{
    tempdir dir;
    writefile(dir / "m.ds1", lettermap(map).build());
    for (const lettermapedit& c : edits) {
        const std::string command = c.options.substr(0, c.options.find(' '));
        result r =
            ds1tool(dir, command + " " + (dir / "m.ds1") + " " + (dir / "out.ds1") + c.options.substr(command.size()));
        ASSERT_EQ(r.code, 0) << c.options << ": " << r.err;
        EXPECT_EQ(r.out, c.count) << c.options;
        EXPECT_EQ(r.err, "") << c.options;
        EXPECT_TRUE(readfile(dir / "out.ds1") == lettermap(c.after).build()) << c.options;
    }
}

// flip and rotate: the cells of a rectangle mirrored or turned a quarter
// from its top-left corner, clipped at the map's edges, the cells it leaves
// 0 0 0 0 ('_'); the count of cells changed.
TEST(Cli, FlipAndRotateTurnARectangle)
{
    expectedits({"abcd", "efgh", "ijkl"},
                {
                    {"flip --map 1 --at 0,0:2,1", {"cbad", "gfeh", "ijkl"}, "4\n"},
                    {"flip --map 1 --at 2,1:0,0 --vertical", {"efgd", "abch", "ijkl"}, "6\n"},
                    {"flip --map 1 --at 3,2", {"abcd", "efgh", "ijkl"}, "0\n"},
                    {"rotate --map 1 --at 0,0:1,1", {"eacd", "fbgh", "ijkl"}, "4\n"},
                    {"rotate --map 1 --at 0,0:1,1 --anticlockwise", {"bfcd", "aegh", "ijkl"}, "4\n"},
                    {"rotate --map 1 --at 1,0:3,0", {"ab__", "ecgh", "idkl"}, "4\n"},
                    {"rotate --map 1 --at 1,2:3,2 --anticlockwise", {"abcd", "efgh", "il__"}, "3\n"},
                });
}

// render --layers: the maps shown, the first at the bottom, each cell laid
// over what lies beneath (white first) at its map's strength, a cell of
// 0 0 0 0 seen through.
TEST(Cli, RenderLayersBlendsTheMapsShownOverWhite)
{
    tempdir dir;
    ds1builder b = sample();  // three maps of 3 x 2
    // 0 0 0 0 on map 3 at (0,0) and on every map at (2,1); map 2 at (1,0)
    // has a first byte of 0 and is not seen through
    b.prop = [](int L, int x, int y, int k) {
        if ((L == 3 && x == 0 && y == 0) || (x == 2 && y == 1))
            return std::uint8_t(0);
        if (L == 2 && x == 1 && y == 0)
            return std::uint8_t(k == 0 ? 0 : 5);
        return std::uint8_t(k == 0 ? 150 + L * 10 + x + y : L * 100 + x * 10 + y + k);
    };
    writefile(dir / "m.ds1", b.build());
    const auto over = [](rgb under, rgb colour, int strength) {
        const auto mix = [&](int u, int c) { return std::uint8_t((u * (100 - strength) + c * strength + 50) / 100); };
        return rgb{mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b)};
    };
    struct {
        std::string options;
        std::vector<std::pair<int, int>> layers;  // map, strength
    } cases[] = {
        {"--layers 1", {{1, 100}}},
        {"--layers 3,1 --strength 100,33", {{3, 100}, {1, 33}}},
        {"--layers 1,2,3 --strength 100,66,33", {{1, 100}, {2, 66}, {3, 33}}},
        {"--layers all", {{1, 100}, {2, 100}, {3, 100}}},
        {"--layers 2 --strength 0", {{2, 0}}},
    };
    for (const auto& c : cases) {
        result r = ds1tool(dir, "render " + (dir / "m.ds1") + " " + (dir / "out.png") + " --cell 4 " + c.options);
        ASSERT_EQ(r.code, 0) << c.options << ": " << r.err;
        EXPECT_EQ(r.out + r.err, "") << c.options;
        mapstack stack{1, 3, 2, 4, [&](int, int x, int y) {
                           rgb colour{255, 255, 255};
                           for (const auto& [L, strength] : c.layers) {
                               bool zero = true;
                               for (int k = 0; k < 4; ++k)
                                   zero &= b.prop(L, x, y, k) == 0;
                               if (!zero)
                                   colour = over(colour, palette[b.prop(L, x, y, 0)], strength);
                           }
                           return cellmark{colour};
                       }};
        EXPECT_EQ(difference(readpng(dir / "out.png"), stack), "") << c.options;
    }
    // white where no map shows a cell, as the grid's colour view shows it
    const picture p = readpng(dir / "out.png");
    EXPECT_EQ(p.at(10, 5), (rgb{255, 255, 255}));
}

// fill and draw: the cells of the Fill, Line and Rectangle tools, against
// the file the builder makes with them changed; the count of cells changed.
TEST(Cli, FillAndDrawChangeTheToolsCells)
{
    expectedits({"aaaaa", "awwwa", "awbaa", "bwaab"},
                {
                    {"fill --map 1 --at 0,0 --with 9,8,7,6", {"#####", "#www#", "#wb##", "bw##b"}, "12\n"},
                    {"fill --map 1 --at 4,3 --with 9,8,7,6", {"aaaaa", "awwwa", "awbaa", "bwaa#"}, "1\n"},
                    {"fill --map 1 --at 4,3 --with 9,8,7,6 --every", {"aaaaa", "awwwa", "aw#aa", "#waa#"}, "3\n"},
                    {"fill --map 1 --at 1,1 --with 119,0,0,0", {"aaaaa", "awwwa", "awbaa", "bwaab"}, "0\n"},
                    {"draw --map 1 --with 9,8,7,6 --line 0,0,4,2", {"#aaaa", "a##wa", "awb##", "bwaab"}, "5\n"},
                    {"draw --map 1 --with 9,8,7,6 --line 4,3,4,3", {"aaaaa", "awwwa", "awbaa", "bwaa#"}, "1\n"},
                    {"draw --map 1 --with 9,8,7,6 --rect 3,3,1,0", {"a###a", "a#w#a", "a#b#a", "b###b"}, "10\n"},
                });
}

// A place off the map, a bad cell or map, or a wrong shape of the options:
// exit 2 with the usage line, OUT as it was.
TEST(Cli, FillAndDrawRefuseBadPlacesAndCells)
{
    tempdir dir;
    writefile(dir / "m.ds1", lettermap({"aaaaa", "awwwa", "awbaa", "bwaab"}).build());
    const std::map<std::string, std::string> usage = synopses(dir);
    const char* cases[] = {
        // clang-format off
        "fill M O --map 1 --at 5,0 --with 1,2,3,4", "fill M O --map 1 --at 0,4 --with 1,2,3,4",
        "fill M O --map 1 --at -1,0 --with 1,2,3,4", "fill M O --map 3 --at 0,0 --with 1,2,3,4",
        "fill M O --map 0 --at 0,0 --with 1,2,3,4", "fill M O --map 1 --at 0,0 --with 1,2,3",
        "fill M O --map 1 --at 0,0 --with 1,2,3,256", "fill M O --map 1 --at 0,0", "fill M O --at 0,0 --with 1,2,3,4",
        "fill M O --map 1 --at 0:0 --with 1,2,3,4", "fill M O --map 1 --at 0,0 --with 1,2,3,4 --bogus",
        "fill M --map 1 --at 0,0 --with 1,2,3,4",
        "draw M O --map 1 --with 1,2,3,4", "draw M O --map 1 --with 1,2,3,4 --line 0,0,1,1 --rect 0,0,1,1",
        "draw M O --map 1 --with 1,2,3,4 --line 0,0,5,1", "draw M O --map 1 --with 1,2,3,4 --rect 0,0,1,4",
        "draw M O --map 1 --with 1,2,3,4 --line 0,0,1", "draw M O --map 1 --with 1,2,3,4 --line 0,0,1,1,1",
        "draw M O --map 3 --with 1,2,3,4 --line 0,0,1,1", "draw M O --map 1 --with 1,2,x,4 --line 0,0,1,1",
        "draw M O --with 1,2,3,4 --line 0,0,1,1", "draw M O --map 1 --line 0,0,1,1",
        "render M O --beneath 3", "render M O --beneath 0", "render M O --beneath",
        // clang-format on
    };
    for (const std::string line : cases) {
        writefile(dir / "out.ds1", {'o', 'l', 'd'});
        std::istringstream words(line);
        std::string args;
        for (std::string w; words >> w;)
            args += (w == "M" ? dir / "m.ds1" : w == "O" ? dir / "out.ds1" : w) + " ";
        result r = ds1tool(dir, args);
        EXPECT_EQ(r.code, 2) << line;
        const std::string command = line.substr(0, line.find(' '));
        EXPECT_TRUE(r.err.starts_with("ds1tool: ")) << line << ": " << r.err;
        EXPECT_TRUE(r.err.ends_with("\nusage: ds1tool " + usage.at(command) + "\nTry 'ds1tool --help'.\n"))
            << line << ": " << r.err;
        EXPECT_EQ(r.out, "") << line;
        EXPECT_EQ(slurp(dir / "out.ds1"), "old") << line;
    }
}

TEST(Cli, RenderRefusesAPictureTooLargeToWrite)
{
    tempdir dir;
    writefile(dir / "full.ds1", fullcapacity().build());
    // 20 maps of 256 x 256 cells of 32 pixels would be 8447 x 169,092 pixels
    result r = ds1tool(dir, "render " + (dir / "full.ds1") + " " + (dir / "out.png") + " --map all --cell 32");
    EXPECT_EQ(r.code, 2);
    // 256 x 32 + 255 = 8447 pixels across and 20 x 8447 + 19 x 8 = 169092 down; at three bytes a
    // pixel that is over 4 billion bytes. It counts as a wrong request, exit 2, and is refused
    // before a file is made.
    EXPECT_TRUE(r.err.starts_with("ds1tool: a picture of 8447 x 169092 pixels is more than 2 GB")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}

TEST(Cli, DiffPictureMarksExactlyTheChangedCells)
{
    tempdir dir;
    const ds1builder a = sample();  // maps 1 to 3 of 3 x 2
    ds1builder b = a;
    // Two object maps make 2 x 2 + 0 + 1 = 5 maps.
    b.objmaps = 2;  // maps 4 and 5 only in B
    // Changes the list of differences but not the picture, which shows cells only.
    b.endpart = {7};
    // Keeps its own copy of a's function, so cells not named here stay equal in both files.
    b.prop = [prop = a.prop](int L, int x, int y, int k) {
        if (L == 2 && x == 1 && y == 1)
            return std::uint8_t(k + 1);  // every byte
        // The colour depends on the first byte, so this cell keeps its colour and only the outline
        // gives the change away.
        if (L == 3 && x == 0 && y == 0 && k == 3)
            return std::uint8_t(0);  // the last byte alone
        return prop(L, x, y, k);
    };
    ds1builder wide = a;  // one column more, map 1 only
    wide.xsize = 3;
    wide.objmaps = 0;
    writefile(dir / "a.ds1", a.build());
    writefile(dir / "b.ds1", b.build());
    writefile(dir / "wide.ds1", wide.build());

    // Decides from the builders alone whether a cell differs, independent of what diff reports.
    auto changed = [](const ds1builder& from, const ds1builder& to, int L, int x, int y) {
        auto has = [&](const ds1builder& d) { return L <= d.layers() && x < d.columns() && y < d.rows(); };
        // A cell that only one of the documents has counts as changed, whatever bytes it holds.
        if (has(from) != has(to))
            return true;
        // Also reached when neither document has the cell, such as column 3 of map 2 beside wide.
        // Both then use the same function, so it comes out as unchanged.
        for (int k = 0; k < 4; ++k)
            if (from.prop(L, x, y, k) != to.prop(L, x, y, k))
                return true;
        return false;
    };
    struct {
        std::string from, to;
        const ds1builder &a, &b;
        // Only maps with a change are shown, so map 1 is missing in the first case. When nothing
        // changed, map 1 is shown all the same.
        std::vector<int> maps;  // the maps shown, top to bottom
        // The wider of the two documents decides, which is why the second case has 4 columns.
        int columns;
    } cases[] = {
        {"a.ds1", "b.ds1", a, b, {2, 3, 4, 5}, 3},
        // cells that B lacks: background, outlined where A has them
        {"a.ds1", "wide.ds1", a, wide, {1, 2, 3}, 4},
        // nothing changed: map 1, dimmed
        {"a.ds1", "a.ds1", a, a, {1}, 3},
    };
    for (const auto& c : cases) {
        const std::string args = "diff " + (dir / c.from) + " " + (dir / c.to);
        // Run once without the picture, to show that --png alters neither the exit code nor the
        // list.
        const result text = ds1tool(dir, args);
        const result r = ds1tool(dir, args + " --png " + (dir / "out.png"));
        EXPECT_EQ(r.code, text.code) << args;
        EXPECT_EQ(r.out, text.out) << args;
        EXPECT_EQ(r.err, "") << args;
        const mapstack expected{int(c.maps.size()), c.columns, 2, 8, [&](int index, int x, int y) {
                                    const int L = c.maps[std::size_t(index)];
                                    const bool change = changed(c.a, c.b, L, x, y);
                                    // B lacks the cell, so there is no colour to take from it. It
                                    // is background, with an outline only where A has a cell.
                                    if (L > c.b.layers() || x >= c.b.columns())
                                        return cellmark{background, change};
                                    const rgb colour = palette[c.b.prop(L, x, y, 0)];
                                    // A changed cell keeps B's full colour and gets the outline,
                                    // while an unchanged one is dimmed so that the changes stand
                                    // out.
                                    return change ? cellmark{colour, true} : cellmark{dimmed(colour)};
                                }};
        EXPECT_EQ(difference(readpng(dir / "out.png"), expected), "") << args;
    }
}

TEST(Cli, SamplePictureIsWhatRenderDraws)
{
    tempdir dir;
    // The std::string is needed because two plain literals, the word and the path from DS1SAMPLE,
    // cannot be added with +.
    ASSERT_EQ(ds1tool(dir, std::string("render ") + DS1SAMPLE + " " + (dir / "sample.png") + " --map all").code, 0);
    const picture drawn = readpng(dir / "sample.png"), committed = readpng(DS1SAMPLEPICTURE);
    EXPECT_EQ(committed.width, drawn.width);
    EXPECT_EQ(committed.height, drawn.height);
    // Compares decoded pixels and not the files, so a PNG that is merely compressed differently
    // still passes. A change in palette, layout or sample needs the committed picture drawn again.
    EXPECT_TRUE(committed.pixels == drawn.pixels) << "samples/sample.png is out of date";
}

}  // namespace
