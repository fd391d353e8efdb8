// ds1tool on Windows: arguments in any script, Windows paths.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "deepfolder.h"
#include "ds1builder.h"
#include "runprogram.h"
#include "tempdir.h"

namespace {

// A u8 literal is made of char8_t in C++20, which std::string does not take; the cast keeps the
// bytes as they are.
std::string utf8(const char8_t* s)
{
    return std::string(reinterpret_cast<const char*>(s));
}

// Binary mode keeps CR LF apart from LF, which the exact comparisons below depend on. A file that
// can't be opened reads as an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Win32Cli, ArgumentsInAnyScript)
{
    tempdir dir;
    ds1builder b;
    b.names = {"floor"};
    writefile(dir / "m.ds1", b.build());
    // Cyrillic, Japanese and an emoji in one name: the emoji lies above U+FFFF and so takes two
    // UTF-16 units.
    const std::string name = dir / utf8(u8"карта 地図 🗺.ds1");
    const std::string out = dir / "out", err = dir / "err";
    // An assertion that stops the test, since the info call after it needs the file that this copy
    // makes.
    ASSERT_EQ(runprogram({DS1TOOL, "copy", dir / "m.ds1", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(runprogram({DS1TOOL, "info", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(slurp(out), "Filetype: 7\nXsize: 2\nYsize: 1\nAct: 1\nTilesnum: 1\nTilename: floor\n"
                          "Object maps: 1 Floor maps: 0\n");
    EXPECT_EQ(runprogram({DS1TOOL, "info", name + ".none"}, out, err), 1);
    EXPECT_EQ(slurp(err), "ds1tool: " + name + ".none: File not found.\n");
}

TEST(Win32Cli, ForwardSlashesAndRelativeNames)
{
    tempdir dir;
    writefile(dir / "m.ds1", ds1builder{}.build());
    std::string forward = dir / "m.ds1";
    for (char& c : forward)
        if (c == '\\')
            c = '/';
    const std::string out = dir / "out", err = dir / "err";
    EXPECT_EQ(runprogram({DS1TOOL, "copy", forward, forward + ".copy"}, out, err), 0) << slurp(err);
    // Written under the name with forward slashes and read back under the one with backslashes, so
    // both must lead to the same file.
    EXPECT_TRUE(readfile(dir / "m.ds1.copy") == ds1builder{}.build());
}

TEST(Win32Cli, NamesLongerThanTheOldLimit)
{
    tempdir dir;
    deepfolder deep(dir);
    ds1builder b;
    b.names = {"floor"};
    const bytes original = b.build();
    writefile(dir / "m.ds1", original);
    // The folder alone adds six parts of 55 characters and a separator each, 336 in all, which is
    // past the classic limit of 260.
    const std::string name = deep / "m.ds1", out = dir / "out", err = dir / "err";
    ASSERT_EQ(runprogram({DS1TOOL, "copy", dir / "m.ds1", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(runprogram({DS1TOOL, "info", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(slurp(out), "Filetype: 7\nXsize: 2\nYsize: 1\nAct: 1\nTilesnum: 1\nTilename: floor\n"
                          "Object maps: 1 Floor maps: 0\n");
    ASSERT_EQ(runprogram({DS1TOOL, "copy", name, dir / "back.ds1"}, out, err), 0) << slurp(err);
    EXPECT_TRUE(readfile(dir / "back.ds1") == original);
    EXPECT_TRUE(deep.contents("m.ds1") == std::string(original.begin(), original.end()));
}

// The block that area prints ends its lines as Windows' text files do, and
// paste reads it back.
TEST(Win32Cli, AreaEndsLinesWithCrLf)
{
    tempdir dir;
    ds1builder b;
    // Byte 3 of each cell holds its own position: x = 1, y = 0 gives 16, printed as 00000010, and
    // x = 0, y = 1 gives 00000001. A swap of rows and columns would show.
    b.prop = [](int, int x, int y, int k) { return std::uint8_t(k == 3 ? 16 * x + y : 0); };
    writefile(dir / "m.ds1", b.build());
    const std::string out = dir / "out", err = dir / "err";
    ASSERT_EQ(runprogram({DS1TOOL, "area", dir / "m.ds1", "--map", "1", "--at", "0,0:1,1"}, out, err), 0) << slurp(err);
    EXPECT_EQ(slurp(out), "00000000\t00000010\r\n00000001\t00000011\r\n");
    // The block printed by area is the standard input here, so the output of paste goes to another
    // file rather than over it.
    ASSERT_EQ(runprogram({DS1TOOL, "paste", dir / "m.ds1", dir / "pasted.ds1", "--map", "2", "--at", "1,0"},
                         dir / "none", err, out),
              0)
        << slurp(err);
    // The 2 by 2 block pasted at 1,0 covers 1,0 to 2,1, which is the area read back.
    ASSERT_EQ(runprogram({DS1TOOL, "area", dir / "pasted.ds1", "--map", "2", "--at", "1,0:2,1"}, dir / "back", err), 0);
    EXPECT_EQ(slurp(dir / "back"), slurp(out));
}

}  // namespace
