// Failures on the real file system that every platform reports alike: what
// the user is told, and that the old file survives every failed save or
// export.
#include <gtest/gtest.h>

#include <filesystem>

#include "faults.h"
#include "io/inplacesave.h"
#include "io/replacefile.h"

namespace fs = std::filesystem;

namespace {

TEST(Faults, LoadFailures)
{
    tempdir dir;
    fs::create_directory(dir / "folder");
    // The three paths fail for different reasons and must read differently: a missing file in a
    // folder that exists, a file whose folder is missing too, and a folder where a file is
    // expected. The missing folder gives "Invalid filename", not "File not found".
    struct {
        std::string path;
        const char* message;
    } cases[] = {
        {dir / "missing.ds1", "File not found"},
        {dir / "nofolder/missing.ds1", "Invalid filename"},
        {dir / "folder", "File access denied"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageof([&] { readds1(c.path); }), c.message) << c.path;
}

TEST(Faults, AReadOnlyFileLoads)
{
    tempdir dir;
    writefile(dir / "ro.ds1", ds1builder{}.build());
    // All three write bits go, so that no class of user keeps the right to write; loading must
    // need read access alone.
    fs::permissions(dir / "ro.ds1", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(readds1(dir / "ro.ds1")->endlen(), 3);
    // Windows refuses to delete a read-only file, so the owner's write permission comes back while
    // the temporary folder still exists.
    fs::permissions(dir / "ro.ds1", fs::perms::owner_write, fs::perm_options::add);
}

TEST(Faults, WriteFailuresLeaveNothingBehind)
{
    tempdir dir;
    fs::create_directory(dir / "folder");
    auto ds1 = document(10);
    struct {
        std::string path;
        const char* message;
    } cases[] = {
        {dir / "nofolder/new.ds1", "Invalid filename"},
        {dir / "folder", "File access denied"},
    };
    // Each writer meets each bad path, and the checks after the loops look at what all these
    // attempts together left on the disk.
    for (const auto& w : writers)
        for (const auto& c : cases)
            EXPECT_EQ(messageof([&] { w.write(*ds1, c.path); }), c.message) << w.name << " " << c.path;
    // A stray file could lie beside the folder or inside it, so both places are checked.
    EXPECT_TRUE(others(dir.path(), {"folder"}).empty());
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST(Faults, AWriteThatFailsHalfWayKeepsTheOldFileAndLeavesNoTemporary)
{
    tempdir dir;
    const bytes old = ds1builder{}.build();
    writefile(dir / "old.ds1", old);
    // Three buffers' worth of zeros and a flush come before the throw, so the failure strikes
    // after output has left the buffer, not while all of it is still in memory.
    const auto halfway = [](bytesink& out) {
        out.zerobytes(3 * bytesink::buffersize);
        out.flush();
        throw ds1error(ioerr::diskfull);
    };
    EXPECT_EQ(messageof([&] { replacefile(dir / "old.ds1", halfway); }), "Disk full");
    // The same failure with no old file to keep: new.ds1 must not appear at all, which the last
    // check shows by allowing old.ds1 alone.
    EXPECT_EQ(messageof([&] { replacefile(dir / "new.ds1", halfway); }), "Disk full");
    EXPECT_TRUE(readfile(dir / "old.ds1") == old);
    EXPECT_TRUE(others(dir.path(), {"old.ds1"}).empty());
}

TEST(Faults, AnInPlaceWriteThatFailsHalfWayPutsTheOldBytesBack)
{
    tempdir dir;
    const bytes old = ds1builder{}.build();
    writefile(dir / "map.ds1", old);
    // The second hard link gives the file two names for the same bytes. Renaming a new file over
    // map.ds1 would part the two names, so this is the case for writing in place, where the old
    // bytes themselves get overwritten.
    fs::create_hard_link(dir / "map.ds1", dir / "second.ds1");
    const auto halfway = [](bytesink& out) {
        out.zerobytes(3 * bytesink::buffersize);
        out.flush();
        throw ds1error(ioerr::diskfull);
    };
    EXPECT_EQ(messageof([&] { replacefile(dir / "map.ds1", halfway); }), "Disk full");
    EXPECT_TRUE(readfile(dir / "map.ds1") == old);
    EXPECT_TRUE(readfile(dir / "second.ds1") == old);
    EXPECT_TRUE(others(dir.path(), {"map.ds1", "second.ds1"}).empty());
}

TEST(Faults, AnOldFileThatCannotBePutBackIsSaidSoAfterTheMessage)
{
    // The second case pairs a plain number with its own text, so the sentence must be added to the
    // message the error carries. The code stays that of the first error, so callers can still tell
    // the cause.
    struct {
        ds1error first;
        const char* shown;
    } cases[] = {
        {ds1error(ioerr::diskfull), "Disk full. The old file could not be restored."},
        {ds1error(5, "I/O error 5"), "I/O error 5. The old file could not be restored."},
    };
    for (const auto& c : cases) {
        const ds1error e = notrestored(c.first);
        EXPECT_EQ(e.code(), c.first.code());
        EXPECT_EQ(errortext(e.what()), c.shown);
    }
}

}  // namespace
