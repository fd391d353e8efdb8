// ds1tool on Windows: arguments in any script, Windows paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "deepfolder.h"
#include "ds1builder.h"
#include "runprogram.h"
#include "slurp.h"
#include "tempdir.h"

namespace {

// Runs ds1tool as a separate process and checks its exit code, its printed text and the files it
// leaves. Each test builds its maps with ds1builder in a tempdir of its own and passes names as
// UTF-8. The out and err files are used again from run to run, so a slurp has to come before the
// next run that writes to the same file.
std::string utf8(const char8_t* s)
{
    return std::string(reinterpret_cast<const char*>(s));
}

// A file named in UTF-8, written and read through the wide names.
void putfile(const std::string& path, const bytes& data)
{
    // u8path is needed because a plain std::string would be read in the system's code page on
    // Windows, and the file would get another name.
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

bytes getfile(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(Win32Cli, ArgumentsInAnyScript)
{
    tempdir dir;
    ds1builder b;
    b.names = {"floor"};
    writefile(dir / "m.ds1", b.build());
    // The map sign lies beyond U+FFFF and takes two UTF-16 units, so the name also tries surrogate
    // pairs, besides Cyrillic and Han letters.
    const std::string name = dir / utf8(u8"карта 地図 🗺.ds1");
    const std::string out = dir / "out", err = dir / "err";
    ASSERT_EQ(runprogram({DS1TOOL, "copy", dir / "m.ds1", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(runprogram({DS1TOOL, "info", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(slurp(out), "Filetype: 7\nXsize: 2\nYsize: 1\nAct: 1\nTilesnum: 1\nTilename: floor\n"
                          "Object maps: 1 Floor maps: 0\n");
    EXPECT_EQ(runprogram({DS1TOOL, "info", name + ".none"}, out, err), 2);  // trouble of a command over many files
    EXPECT_EQ(slurp(err), "ds1tool: " + name + ".none: File not found.\n");
}

TEST(Win32Cli, ForwardSlashesAndRelativeNames)
{
    tempdir dir;
    writefile(dir / "m.ds1", ds1builder{}.build());
    std::string forward = dir / "m.ds1";
    // Every separator is turned, not just the last, so the tool gets a path without a single
    // backslash.
    for (char& c : forward)
        if (c == '\\')
            c = '/';
    const std::string out = dir / "out", err = dir / "err";
    EXPECT_EQ(runprogram({DS1TOOL, "copy", forward, forward + ".copy"}, out, err), 0) << slurp(err);
    // The copy is opened by its usual name, which shows that both spellings lead to the same file;
    // a second build gives the bytes to compare with.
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
    // The long name serves first as the target of a copy, then as the input of info and as the
    // source of the copy back.
    const std::string name = deep / "m.ds1", out = dir / "out", err = dir / "err";
    ASSERT_EQ(runprogram({DS1TOOL, "copy", dir / "m.ds1", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(runprogram({DS1TOOL, "info", name}, out, err), 0) << slurp(err);
    EXPECT_EQ(slurp(out), "Filetype: 7\nXsize: 2\nYsize: 1\nAct: 1\nTilesnum: 1\nTilename: floor\n"
                          "Object maps: 1 Floor maps: 0\n");
    ASSERT_EQ(runprogram({DS1TOOL, "copy", name, dir / "back.ds1"}, out, err), 0) << slurp(err);
    EXPECT_TRUE(readfile(dir / "back.ds1") == original);
    // Looks at the file in the deep folder itself, without going through ds1tool.
    EXPECT_TRUE(deep.contents("m.ds1") == std::string(original.begin(), original.end()));
}

// The block that area prints ends its lines as Windows' text files do, and
// paste reads it back.
TEST(Win32Cli, AreaEndsLinesWithCrLf)
{
    tempdir dir;
    ds1builder b;
    // Only byte 3 is set, to 16 * x + y, so that each cell shows its own place: the cell (1,1)
    // holds 17, printed as 00000011.
    b.prop = [](int, int x, int y, int k) { return std::uint8_t(k == 3 ? 16 * x + y : 0); };
    writefile(dir / "m.ds1", b.build());
    const std::string out = dir / "out", err = dir / "err";
    ASSERT_EQ(runprogram({DS1TOOL, "area", dir / "m.ds1", "--map", "1", "--at", "0,0:1,1"}, out, err), 0) << slurp(err);
    // One line for each y, with the cells along x parted by tabs: 16 at (1,0) stands in the first
    // line as 00000010.
    EXPECT_EQ(slurp(out), "00000000\t00000010\r\n00000001\t00000011\r\n");
    // The last argument makes the printed block the standard input of paste. Its own output goes
    // to another file, as out is both being read and needed for the comparison at the end.
    ASSERT_EQ(runprogram({DS1TOOL, "paste", dir / "m.ds1", dir / "pasted.ds1", "--map", "2", "--at", "1,0"},
                         dir / "none", err, out),
              0)
        << slurp(err);
    // A block of two by two cells put down at 1,0 covers 1,0 to 2,1, so reading that area back has
    // to give the same text.
    ASSERT_EQ(runprogram({DS1TOOL, "area", dir / "pasted.ds1", "--map", "2", "--at", "1,0:2,1"}, dir / "back", err), 0);
    EXPECT_EQ(slurp(dir / "back"), slurp(out));
}

// A folder of maps, as Windows lists it: the paths printed with its
// backslashes, in path order, folders of any script, links to folders left
// alone.
TEST(Win32Cli, FindOverAFolderOfMaps)
{
    tempdir dir;
    const std::string root = dir / utf8(u8"карты");
    std::filesystem::create_directories(std::filesystem::u8path(root + "\\b"));
    std::filesystem::create_directories(std::filesystem::u8path(root + "\\empty"));
    ds1builder b;
    b.prop = [](int L, int x, int y, int k) { return std::uint8_t(L == 2 && x == 1 && y == 0 && k == 0 ? 152 : 0); };
    // The upper-case ending and the name with a space must be found like the others.
    for (const char* name : {"\\a.ds1", "\\b\\c.DS1", "\\b\\d e.ds1", "\\z.ds1"})
        putfile(root + name, b.build());
    putfile(root + "\\b\\notes.txt", {'n'});
    // A single byte is too short for a map. The text file beside it is passed over without a
    // message, but this one is reported and makes the exit code 2 although the other maps match.
    putfile(root + "\\b\\bad.ds1", {'x'});
    const std::string out = dir / "out", err = dir / "err";
    // The output must be the same with one job or four, whichever map is finished first.
    for (const char* jobs : {"1", "4"}) {
        EXPECT_EQ(runprogram({DS1TOOL, "find", root, "--props", "152,*,*,*", "--jobs", jobs}, out, err), 2);
        EXPECT_EQ(slurp(out), root + "\\a.ds1\t2\t1\t0\t98000000\n" + root + "\\b\\c.DS1\t2\t1\t0\t98000000\n" + root +
                                  "\\b\\d e.ds1\t2\t1\t0\t98000000\n" + root + "\\z.ds1\t2\t1\t0\t98000000\n");
        EXPECT_EQ(slurp(err), "ds1tool: " + root + "\\b\\bad.ds1: Read beyond end of file.\n");
    }
    // For check the bad map is a finding, so it goes to standard output with exit code 1, where
    // find wrote it to standard error and gave 2.
    EXPECT_EQ(runprogram({DS1TOOL, "check", root + "\\b"}, out, err), 1);
    EXPECT_EQ(slurp(out), root + "\\b\\bad.ds1: Read beyond end of file.\n");
    EXPECT_EQ(runprogram({DS1TOOL, "find", root, "--props", "152,*,*,*", "--total", "--quiet"}, out, err), 2);
    // Four readable maps with one match each.
    EXPECT_EQ(slurp(out), "4\n");
}

// A three-way merge of maps named in any script.
TEST(Win32Cli, MergeTwoEdits)
{
    tempdir dir;
    // A map that differs from the pattern in one cell of map 1, (x0,0), whose four bytes count up
    // from v: 50 gives 50 to 53, printed as 32333435.
    const auto withcell = [](int x0, std::uint8_t v) {
        ds1builder b;
        b.prop = [=](int L, int x, int y, int k) {
            return L == 1 && y == 0 && x == x0 ? std::uint8_t(v + k) : ds1builder::pattern(L, x, y, k);
        };
        return b;
    };
    // The expected merge: (0,0) from ours with 50 to 53 and (1,0) from theirs with 60 to 63.
    ds1builder both;
    both.prop = [](int L, int x, int y, int k) {
        return L == 1 && y == 0 && x < 2 ? std::uint8_t((x ? 60 : 50) + k) : ds1builder::pattern(L, x, y, k);
    };
    const std::string base = dir / utf8(u8"основа.ds1"), ours = dir / "ours.ds1", theirs = dir / "theirs.ds1";
    const std::string merged = dir / utf8(u8"合并.ds1");
    putfile(base, ds1builder{}.build());
    putfile(ours, withcell(0, 50).build());
    putfile(theirs, withcell(1, 60).build());
    const std::string out = dir / "out", err = dir / "err";
    ASSERT_EQ(runprogram({DS1TOOL, "merge", base, ours, theirs, "-o", merged}, out, err), 0) << slurp(err);
    EXPECT_EQ(slurp(out), "");
    EXPECT_TRUE(getfile(merged) == both.build());
    // Now theirs changes the same cell as ours, to 70 to 73, so the two edits can no longer both
    // be kept.
    putfile(theirs, withcell(0, 70).build());
    EXPECT_EQ(runprogram({DS1TOOL, "merge", base, ours, theirs, "-o", merged, "--name", utf8(u8"地図.ds1")}, out, err),
              1);
    // The report bears the name given with --name in place of the output path, and shows the
    // cell's bytes in all three maps.
    EXPECT_EQ(slurp(out), utf8(u8"地図.ds1") + ": map 1 (0,0): base 205d9ad7 ours 32333435 theirs 46474849\n" +
                              utf8(u8"地図.ds1") + ": 1 conflict (1 cell)\n");
    // On a conflict the output is still written, with the cell as ours has it; the merge before
    // had left both edits there.
    EXPECT_TRUE(getfile(merged) == withcell(0, 50).build());
    // --favour resolves: exit 0, the conflict on standard error
    EXPECT_EQ(runprogram({DS1TOOL, "merge", base, ours, theirs, "-o", merged, "--favour", "theirs"}, out, err), 0);
    EXPECT_EQ(slurp(out), "");
    EXPECT_EQ(slurp(err), "map 1 (0,0): base 205d9ad7 ours 32333435 theirs 46474849\n"
                          "1 conflict (1 cell), resolved by --favour theirs\n");
    // The same conflict now ends with the cell from theirs.
    EXPECT_TRUE(getfile(merged) == withcell(0, 70).build());
}

}  // namespace
