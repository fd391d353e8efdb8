// Failures on a POSIX file system that only it has: what the user is told,
// and that the old file survives every failed save or export.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "faults.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears the immutable flag; false where the file system can't.
bool immutable(const std::string& path, bool on)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST(PosixFaults, AnEmptyNameIsAFileNotFound)
{
    EXPECT_EQ(messageof([&] { readds1(""); }), "File not found");
}

TEST(PosixFaults, AFullDeviceIsADiskFull)
{
    auto ds1 = document(10);
    for (const auto& w : writers)
        EXPECT_EQ(messageof([&] { w.write(*ds1, "/dev/full"); }), "Disk full") << w.name;
}

TEST(PosixFaults, AReadOnlyTargetIsNotTouched)
{
    tempdir dir;
    const bytes old = ds1builder{}.build();
    writefile(dir / "ro.ds1", old);
    if (::geteuid() == 0) {
        if (!immutable(dir / "ro.ds1", true))
            GTEST_SKIP() << "running as root and this file system has no immutable flag";
    } else {
        ::chmod((dir / "ro.ds1").c_str(), 0444);
    }
    std::vector<std::string> messages;
    for (const auto& w : writers)
        messages.push_back(std::string(w.name) + ": " + messageof([&] { w.write(*document(50), dir / "ro.ds1"); }));
    immutable(dir / "ro.ds1", false);
    EXPECT_EQ(messages, (std::vector<std::string>{"save: File access denied", "raw export: File access denied",
                                                  "filtered export: File access denied"}));
    EXPECT_TRUE(readfile(dir / "ro.ds1") == old);
    EXPECT_TRUE(others(dir.path(), {"ro.ds1"}).empty());
}

TEST(PosixFaults, SaveKeepsPermissionsAndSymlinks)
{
    tempdir dir;
    fs::create_directory(dir / "real");
    writefile(dir / "real/map.ds1", ds1builder{}.build());
    ::chmod((dir / "real/map.ds1").c_str(), 0640);
    fs::create_symlink("real/map.ds1", dir / "link.ds1");
    auto ds1 = document(99);
    writeds1(*ds1, dir / "link.ds1");
    EXPECT_TRUE(fs::is_symlink(dir / "link.ds1"));
    EXPECT_EQ(readds1(dir / "real/map.ds1")->endlen(), 99);
    EXPECT_EQ(fs::status(dir / "real/map.ds1").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(others(dir / "real", {"map.ds1"}).empty());

    // a new file gets the usual mode for new files
    mode_t mask = ::umask(022);
    writeds1(*ds1, dir / "new.ds1");
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "new.ds1").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// Runs check in a child process with a 64 KiB tmpfs mounted at a fresh
// folder, in a mount namespace of its own; 77 from the child means the
// machine can't set that up.
int withsmalltmpfs(const std::function<int(const std::string&)>& check)
{
    tempdir dir;
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        ::_exit(check(dir.path().string()));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(PosixFaults, AFullDiskKeepsTheOldFile)
{
    int result = withsmalltmpfs([](const std::string& dir) {
        const std::string target = dir + "/map.ds1";
        try {
            writeds1(*document(100), target);
            const bytes old = readfile(target);
            // fill what is left
            int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
            char block[4096] = {};
            while (::write(fd, block, sizeof block) > 0) {
            }
            ::close(fd);
            auto big = document(40000);
            for (const auto& w : writers) {
                try {
                    w.write(*big, target);
                    return 1;  // written on a full disk
                } catch (const ds1error& e) {
                    if (std::string(e.what()) != "Disk full")
                        return 2;
                }
                if (readfile(target) != old)
                    return 3;
                if (others(dir, {"map.ds1", "filler"}).size() != 0)
                    return 4;
            }
            return 0;
        } catch (...) {
            return 5;
        }
    });
    if (result == 77)
        GTEST_SKIP() << "no private mount namespace with a tmpfs here (needs root)";
    EXPECT_EQ(result, 0) << "1 written, 2 wrong message, 3 old file changed, 4 temporary left, "
                            "5 setup failed";
}

}  // namespace
