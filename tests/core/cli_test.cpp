// ds1tool from a shell: output, exit codes and files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ds1builder.h"
#include "runprogram.h"
#include "tempdir.h"

namespace {

struct result {
    int code;
    std::string out, err;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ds1tool with the words of args (names without spaces) as its arguments.
result ds1tool(const tempdir& dir, const std::string& args)
{
    std::vector<std::string> argv{DS1TOOL};
    std::istringstream words(args);
    for (std::string w; words >> w;)
        argv.push_back(w);
    int code = runprogram(argv, dir / "stdout", dir / "stderr");
    return {code, slurp(dir / "stdout"), slurp(dir / "stderr")};
}

// Two maps of 3 x 2 with names in the code page's upper half.
ds1builder sample()
{
    ds1builder b;
    b.names = {"floor", "\x80\x81", ""};
    b.prop = [](int L, int x, int y, int k) { return std::uint8_t(k == 0 ? 150 + L * 10 + x + y : L * 100 + x * 10 + y + k); };
    return b;
}

TEST(Cli, InfoPrintsTheLoadSummaryAsUtf8)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    result r = ds1tool(dir, "info " + (dir / "m.ds1"));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "Filetype: 7\nXsize: 2\nYsize: 1\nAct: 1\nTilesnum: 3\nTilename: floor\n"
              "Tilename: \xE2\x82\xAC\xC2\x81\nTilename: \nObject maps: 1 Floor maps: 0\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, CopyWritesTheSameBytes)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    EXPECT_EQ(ds1tool(dir, "copy " + (dir / "m.ds1") + " " + (dir / "out.ds1")).code, 0);
    EXPECT_TRUE(readfile(dir / "out.ds1") == sample().build());
}

TEST(Cli, FailuresPrintTheMessageAndExit1)
{
    tempdir dir;
    bytes cut = sample().build();
    writefile(dir / "sample.ds1", cut);
    cut.resize(30);
    writefile(dir / "cut.ds1", cut);
    struct {
        std::string args, err;
    } cases[] = {
        {"info " + (dir / "none.ds1"), "ds1tool: File not found.\n"},
        {"info " + (dir / "no/none.ds1"), "ds1tool: Invalid filename.\n"},
        {"info " + (dir / "cut.ds1"), "ds1tool: Read beyond end of file.\n"},
        {"copy " + (dir / "cut.ds1") + " " + (dir / "out.ds1"), "ds1tool: Read beyond end of file.\n"},
        {"show " + (dir / "cut.ds1"), "ds1tool: Read beyond end of file.\n"},
        {"export-raw " + (dir / "cut.ds1") + " " + (dir / "out.ds1"), "ds1tool: Read beyond end of file.\n"},
        {"export-filtered " + (dir / "sample.ds1") + " /dev/full", "ds1tool: Disk full.\n"},
    };
    for (const auto& c : cases) {
        result r = ds1tool(dir, c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.ds1"));
}

TEST(Cli, ExportsWriteTheEndPart)
{
    tempdir dir;
    ds1builder b = sample();
    b.endpart = {200, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    writefile(dir / "m.ds1", b.build());
    EXPECT_EQ(ds1tool(dir, "export-raw " + (dir / "m.ds1") + " " + (dir / "end.bin")).code, 0);
    EXPECT_TRUE(readfile(dir / "end.bin") == b.endpart);
    EXPECT_EQ(ds1tool(dir, "export-filtered " + (dir / "m.ds1") + " " + (dir / "end.txt")).code, 0);
    EXPECT_EQ(slurp(dir / "end.txt"), "200\r\n1\t5\t9\t13\t\r\n21\t25\t0\t0\t\r\n");
}

TEST(Cli, CellPrintsFourBytes)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    EXPECT_EQ(ds1tool(dir, "cell " + (dir / "m.ds1") + " 3 2 1").out, "183 66 67 68\n");
}

TEST(Cli, DragCopiesOrMovesAndSaves)
{
    tempdir dir;
    const ds1builder b = sample();
    writefile(dir / "m.ds1", b.build());
    for (bool move : {false, true}) {
        result r = ds1tool(dir, "drag " + (dir / "m.ds1") + " " + (dir / "out.ds1") +
                                    " --map 2 --from 0,0 --to 2,1" + (move ? " --move" : ""));
        ASSERT_EQ(r.code, 0) << r.err;
        bytes expected = b.build();
        for (int k = 0; k < 4; ++k) {
            expected[b.celloffset(2, 2, 1) + k] = b.prop(2, 0, 0, k);
            if (move)
                expected[b.celloffset(2, 0, 0) + k] = 0;
        }
        EXPECT_TRUE(readfile(dir / "out.ds1") == expected) << "move " << move;
    }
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
    EXPECT_EQ(r.out, " A\xEF\xBF\xBD\xE2\x82\xAC\n\xEF\xBF\xBD" "B  \n");
    EXPECT_EQ(ds1tool(dir, "show " + (dir / "m.ds1") + " --map 3").out, "\xC2\xB2\xC2\xB2\xC2\xB2\xC2\xB2\n\xC2\xB2\xC2\xB2\xC2\xB2\xC2\xB2\n");
}

TEST(Cli, UsageErrorsExit2AndWriteNothing)
{
    tempdir dir;
    writefile(dir / "m.ds1", sample().build());
    const std::string m = dir / "m.ds1", out = dir / "out.ds1";
    const char* cases[] = {
        "", "frobnicate", "info", "copy " ,
        "cell M 0 0 0", "cell M 4 0 0", "cell M 1 3 0", "cell M 1 0 2", "cell M 1 x 0",
        "cell M 1 -1 0", "cell M 1 0", "show M --map 4", "show M --map", "show M extra",
        "drag M O --map 1 --from 0,0", "drag M O --map 4 --from 0,0 --to 1,1",
        "drag M O --map 1 --from 0:0 --to 1,1", "drag M O --map 1 --from 0,0 --to 3,1",
        "drag M O --map 1 --from 0,2 --to 1,1", "drag M O --map 1 --from 0,0 --to 1,1 --bogus",
        "drag M --map 1 --from 0,0 --to 1,1", "export-raw M", "export-filtered M", "export-raw M O extra",
    };
    for (const std::string line : cases) {
        // M and O stand for the map file and the output file
        std::istringstream words(line);
        std::string args;
        for (std::string w; words >> w;)
            args += (w == "M" ? m : w == "O" ? out : w) + " ";
        result r = ds1tool(dir, args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_TRUE(r.err.starts_with("ds1tool: ")) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: ds1tool"), std::string::npos) << args;
        EXPECT_EQ(r.out, "") << args;
    }
    EXPECT_FALSE(std::filesystem::exists(out));

    result help = ds1tool(dir, "--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("usage: ds1tool")) << help.out;
}

TEST(Cli, VersionPrintsTheProjectVersion)
{
    tempdir dir;
    result r = ds1tool(dir, "--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "ds1tool " DS1_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
