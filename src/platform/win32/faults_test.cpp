// Failures on Windows that only it has: sharing, the read-only attribute,
// full disks, and names in any script.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "faults.h"

namespace fs = std::filesystem;

namespace {

std::wstring wide(const std::string& utf8)
{
    // The first call only measures. The length is passed explicitly, so no terminator is counted,
    // and an empty string gives an empty result.
    int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

void setattributes(const std::string& path, DWORD attributes)
{
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    ASSERT_TRUE(::SetFileAttributesW(wide(path).c_str(), attributes)) << path;
}

DWORD attributesof(const std::string& path)
{
    return ::GetFileAttributesW(wide(path).c_str());
}

// What identifies a file and how many names it has.
struct identity {
    // The volume's serial number and the two halves of the file index tell one file from another.
    // They stay 0 when the file can't be opened.
    DWORD volume = 0, high = 0, low = 0, links = 0;
    bool operator==(const identity&) const = default;
};

identity identityof(const std::string& path)
{
    identity id;
    // Access 0 asks for the file's details only, and sharing everything keeps this short look from
    // getting in the way of other handles.
    HANDLE h = ::CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    if (h != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(h, &info))
        id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, info.nNumberOfLinks};
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    return id;
}

TEST(Win32Faults, AnEmptyNameIsAnInvalidFilename)
{
    EXPECT_EQ(messageof([&] { readds1(""); }), "Invalid filename");
}

TEST(Win32Faults, AReadOnlyTargetIsNotTouched)
{
    tempdir dir;
    const bytes old = ds1builder{}.build();
    writefile(dir / "ro.ds1", old);
    setattributes(dir / "ro.ds1", FILE_ATTRIBUTE_READONLY);
    // Every writer must refuse by itself; the checks after the loop then show that none changed
    // the file or left another one beside it.
    for (const auto& w : writers)
        EXPECT_EQ(messageof([&] { w.write(*document(50), dir / "ro.ds1"); }), "File access denied") << w.name;
    EXPECT_EQ(readds1(dir / "ro.ds1")->endlen(), 3);  // and it still loads
    // Windows does not delete a read-only file, so the attribute has to go before the folder can
    // be cleared.
    setattributes(dir / "ro.ds1", FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(readfile(dir / "ro.ds1") == old);
    EXPECT_TRUE(others(dir.path(), {"ro.ds1"}).empty());
}

TEST(Win32Faults, AFileHeldWithoutSharingIsIOError32)
{
    tempdir dir;
    const bytes old = ds1builder{}.build();
    writefile(dir / "held.ds1", old);
    // Share mode 0 shuts out every other open, even one for reading; Windows reports that as
    // ERROR_SHARING_VIOLATION, which is 32.
    HANDLE held = ::CreateFileW(wide(dir / "held.ds1").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(messageof([&] { readds1(dir / "held.ds1"); }), "I/O error 32");
    for (const auto& w : writers)
        EXPECT_EQ(messageof([&] { w.write(*document(50), dir / "held.ds1"); }), "I/O error 32") << w.name;
    ::CloseHandle(held);
    EXPECT_TRUE(readfile(dir / "held.ds1") == old);
    EXPECT_TRUE(others(dir.path(), {"held.ds1"}).empty());
}

TEST(Win32Faults, AFileOthersReadAndWriteWithSharingLoads)
{
    tempdir dir;
    writefile(dir / "shared.ds1", ds1builder{}.build());
    // Sharing has to be agreed from both sides: this handle may write, so the load succeeds only
    // if its own open allows other writers too.
    HANDLE shared = ::CreateFileW(wide(dir / "shared.ds1").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(shared, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readds1(dir / "shared.ds1")->endlen(), 3);
    ::CloseHandle(shared);
}

TEST(Win32Faults, AReplacedFileKeepsItsAttributes)
{
    tempdir dir;
    const bytes old = ds1builder{}.build();
    for (const auto& w : writers) {
        // Each writer starts from the old bytes again, so that the check for a change below speaks
        // of this writer and not of the one before.
        writefile(dir / "hidden.ds1", old);
        setattributes(dir / "hidden.ds1", FILE_ATTRIBUTE_HIDDEN);
        w.write(*document(99), dir / "hidden.ds1");
        // Without this check a writer that did nothing at all would pass, since the attribute
        // would still be there.
        EXPECT_FALSE(readfile(dir / "hidden.ds1") == old) << w.name;
        EXPECT_TRUE(attributesof(dir / "hidden.ds1") & FILE_ATTRIBUTE_HIDDEN) << w.name;
        EXPECT_TRUE(others(dir.path(), {"hidden.ds1"}).empty()) << w.name;
        // Windows refuses to create a file afresh over a hidden one unless the hidden attribute is
        // asked for, so it is cleared before the next round.
        setattributes(dir / "hidden.ds1", FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(Win32Faults, AFileWithTwoNamesIsRewrittenInPlace)
{
    tempdir dir;
    writefile(dir / "map.ds1", ds1builder{}.build());
    ASSERT_TRUE(::CreateHardLinkW(wide(dir / "second.ds1").c_str(), wide(dir / "map.ds1").c_str(), nullptr));
    setattributes(dir / "map.ds1", FILE_ATTRIBUTE_HIDDEN);
    // Taken after the link is made, because the number of names is part of what is compared later.
    const identity before = identityof(dir / "map.ds1");
    ASSERT_EQ(before.links, 2u);
    auto doc = document(99);
    // expected runs parallel to writers: entry i holds the bytes that writer i must produce.
    const std::vector<bytes> expected = expectedbytes(*doc);
    for (std::size_t i = 0; i < std::size(writers); ++i) {
        writers[i].write(*doc, dir / "map.ds1");
        EXPECT_TRUE(readfile(dir / "map.ds1") == expected[i]) << writers[i].name;
        // A temporary file renamed over map.ds1 would leave the old bytes under this second name.
        EXPECT_TRUE(readfile(dir / "second.ds1") == expected[i]) << writers[i].name;
        EXPECT_TRUE(identityof(dir / "map.ds1") == before) << writers[i].name;
        EXPECT_TRUE(attributesof(dir / "map.ds1") & FILE_ATTRIBUTE_HIDDEN) << writers[i].name;
    }
    EXPECT_TRUE(others(dir.path(), {"map.ds1", "second.ds1"}).empty());
    setattributes(dir / "map.ds1", FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32Faults, AFileInAFolderThatTakesNoNewFileIsRewrittenInPlace)
{
    // a folder that refuses new files, holding a writable map.ds1, that the
    // test run made for this test
    const char* locked = std::getenv("DS1_LOCKEDFOLDER");
    if (!locked)
        GTEST_SKIP() << "DS1_LOCKEDFOLDER names no folder that refuses new files (scripts/test-windows makes one "
                        "as root; Windows' folder permissions are not there under Wine)";
    std::string dir = locked;
    // A Unix path gets the drive under which Wine shows the root: /tmp/x becomes Z:/tmp/x.
    if (dir.starts_with("/"))
        dir = "Z:" + dir;
    const std::string target = dir + "\\map.ds1";
    const identity before = identityof(target);
    auto doc = document(99);
    const std::vector<bytes> expected = expectedbytes(*doc);
    for (std::size_t i = 0; i < std::size(writers); ++i) {
        EXPECT_EQ(messageof([&] { writers[i].write(*doc, target); }), "no error") << writers[i].name;
        EXPECT_TRUE(readfile(target) == expected[i]) << writers[i].name;
        // The same file index as before shows that the file was rewritten and not swapped for a
        // new one.
        EXPECT_TRUE(identityof(target) == before) << writers[i].name;
    }
    EXPECT_TRUE(others(dir, {"map.ds1"}).empty());
}

TEST(Win32Faults, AFullDeviceIsADiskFull)
{
    // Wine shows the Unix root as drive Z:
    const std::string full = "Z:\\dev\\full";
    if (attributesof("Z:\\dev") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no " << full << " here (not under Wine)";
    auto ds1 = document(10);
    // On Linux /dev/full answers every write with "no space left", so this needs no disk that is
    // really full.
    for (const auto& w : writers)
        EXPECT_EQ(messageof([&] { w.write(*ds1, full); }), "Disk full") << w.name;
}

TEST(Win32Faults, AFullDiskKeepsTheOldFile)
{
    // a small, empty file system that the test run mounted for this test
    const char* smalldisk = std::getenv("DS1_SMALLDISK");
    if (!smalldisk)
        GTEST_SKIP() << "DS1_SMALLDISK names no small file system (scripts/test mounts one as root)";
    std::string dir = smalldisk;
    if (dir.starts_with("/"))
        dir = "Z:" + dir;
    const std::string target = dir + "\\map.ds1";
    // The old file is written while there is still room; the filler takes the rest only
    // afterwards.
    writeds1(*document(100), target);
    const bytes old = readfile(target);
    {
        // fill what is left
        std::ofstream filler(dir + "\\filler", std::ios::binary);
        const std::string block(4096, '\0');
        // Flushing after each block makes a full disk show at once instead of staying hidden in
        // the stream's buffer. The loop ends at the first write or flush that fails.
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    auto big = document(40000);
    for (const auto& w : writers) {
        EXPECT_EQ(messageof([&] { w.write(*big, target); }), "Disk full") << w.name;
        // The old file must survive each failure, which also gives the next writer the same start.
        EXPECT_TRUE(readfile(target) == old) << w.name;
        EXPECT_TRUE(others(dir, {"map.ds1", "filler"}).empty()) << w.name;
    }
    // with a second name the file is rewritten in place, and the old bytes
    // are put back
    const std::string second = dir + "\\second.ds1";
    ASSERT_TRUE(::CreateHardLinkW(wide(second).c_str(), wide(target).c_str(), nullptr));
    const identity before = identityof(target);
    for (const auto& w : writers) {
        EXPECT_EQ(messageof([&] { w.write(*big, target); }), "Disk full") << w.name;
        EXPECT_TRUE(readfile(target) == old) << w.name;
        EXPECT_TRUE(readfile(second) == old) << w.name;
        // The old bytes alone could also come from a new file put in place; the unchanged identity
        // rules that out.
        EXPECT_TRUE(identityof(target) == before) << w.name;
        EXPECT_TRUE(others(dir, {"map.ds1", "second.ds1", "filler"}).empty()) << w.name;
    }
    // This file system belongs to the test run and no tempdir clears it, so the test removes its
    // own files.
    fs::remove(dir + "\\filler");
    fs::remove(second);
    fs::remove(target);
}

// A name as UTF-8 from its UTF-8 literal.
std::string utf8(const char8_t* s)
{
    return std::string(reinterpret_cast<const char*>(s));
}

TEST(Win32Names, AnyNameOpens)
{
    tempdir dir;
    const bytes contents = ds1builder{}.build();
    // Cyrillic, Japanese with a euro sign, an emoji that needs a surrogate pair, and plain ASCII
    // for comparison.
    const std::string names[] = {
        utf8(u8"карта.ds1"),
        utf8(u8"地図 €.ds1"),
        utf8(u8"emoji 🗺.ds1"),
        "plain.ds1",
    };
    writefile(dir / "plain.ds1", contents);
    for (const std::string& name : names) {
        // made by the Windows API with the UTF-16 name, found by it too
        const std::string path = dir / name;
        // For plain.ds1 source and target are the same file; the reading is finished before the
        // writing starts.
        writeds1(*readds1(dir / "plain.ds1"), path);
        // Asks Windows for the UTF-16 name directly. Had the UTF-8 bytes been taken for another
        // code page, the program would still find its own garbled name, but this call would not.
        EXPECT_NE(::GetFileAttributesW(wide(path).c_str()), INVALID_FILE_ATTRIBUTES) << path;
        EXPECT_TRUE(readds1(path)->endpart == ds1builder::threebytes()) << path;
        exportraw(*readds1(path), path + ".raw");
        EXPECT_NE(::GetFileAttributesW(wide(path + ".raw").c_str()), INVALID_FILE_ATTRIBUTES) << path;
    }
}

TEST(Win32Names, SlashesAndDriveLetters)
{
    tempdir dir;
    writefile(dir / "m.ds1", ds1builder{}.build());
    std::string forward = dir.path().string();
    for (char& c : forward)
        if (c == '\\')
            c = '/';
    // The third path works although there is no sub: Windows resolves the .. in the text of the
    // name before it looks at the disk.
    const std::string paths[] = {
        dir / "m.ds1",                             // C:\...\m.ds1
        forward + "/m.ds1",                        // C:/.../m.ds1
        dir.path().string() + "\\sub\\..\\m.ds1",  // through a missing folder's ..
    };
    for (const std::string& path : paths) {
        EXPECT_EQ(readds1(path)->endlen(), 3) << path;
        writeds1(*document(7), path);
        EXPECT_EQ(readds1(path)->endlen(), 7) << path;
        // Back to 3 end bytes, which the first check expects for the next path.
        writeds1(*document(3), path);
    }
    EXPECT_TRUE(others(dir.path(), {"m.ds1"}).empty());
    // relative to the current folder of the drive
    fs::path here = fs::current_path();
    // The current folder belongs to the whole process. Until it is set back, the checks use EXPECT
    // and messageof, so that a failure does not leave the test early.
    fs::current_path(dir.path());
    EXPECT_EQ(messageof([&] { writeds1(*document(5), "rel.ds1"); }), "no error");
    EXPECT_EQ(messageof([&] { writeds1(*document(6), ".\\rel.ds1"); }), "no error");
    fs::current_path(here);
    // The length 6 comes from the second write, so rel.ds1 and .\rel.ds1 were the same file in
    // this folder.
    EXPECT_EQ(readds1(dir / "rel.ds1")->endlen(), 6);
}

}  // namespace
