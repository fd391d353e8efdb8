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

#include <grp.h>

#include <filesystem>
#include <optional>

#include "faults.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an inode flag of a file or folder; false where the file
// system can't.
bool inodeflag(const std::string& path, int flag, bool on)
{
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | flag) : (flags & ~flag);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Sets or clears the immutable flag; false where the file system can't.
bool immutable(const std::string& path, bool on)
{
    return inodeflag(path, FS_IMMUTABLE_FL, on);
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
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Runs check in a child process with a 64 KiB tmpfs mounted at a fresh
// folder, in a mount namespace of its own; 77 from the child means the
// machine can't set that up.
int withsmalltmpfs(const std::function<int(const std::string&)>& check)
{
    tempdir dir;
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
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
    // the save is first made through a temporary file, then, once the file
    // has a second name, in place
    int result = withsmalltmpfs([](const std::string& dir) {
        const std::string target = dir + "/map.ds1", second = dir + "/second.ds1";
        try {
            writeds1(*document(100), target);
            const bytes old = readfile(target);
            struct stat before;
            ::stat(target.c_str(), &before);
            // fill what is left
            int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
            char block[4096] = {};
            while (::write(fd, block, sizeof block) > 0) {
            }
            ::close(fd);
            auto big = document(40000);
            for (bool twonames : {false, true}) {
                if (twonames && ::link(target.c_str(), second.c_str()) != 0)
                    return 5;
                for (const auto& w : writers) {
                    try {
                        w.write(*big, target);
                        return 1;  // written on a full disk
                    } catch (const ds1error& e) {
                        if (std::string(e.what()) != "Disk full")
                            return 2;
                    }
                    struct stat after;
                    ::stat(target.c_str(), &after);
                    if (readfile(target) != old || after.st_ino != before.st_ino ||
                        (twonames && readfile(second) != old))
                        return 3;
                    if (others(dir, {"map.ds1", "second.ds1", "filler"}).size() != 0)
                        return 4;
                }
            }
            return 0;
        } catch (...) {
            return 5;
        }
    });
    if (result == 77)
        GTEST_SKIP() << "no private mount namespace with a tmpfs here (needs root)";
    EXPECT_EQ(result, 0) << "1 written, 2 wrong message, 3 old file changed, 4 something left behind, "
                            "5 setup failed";
}

// Runs check in a child process as the user nobody and returns what it
// returned; nothing when the child could not become nobody (not root).
std::optional<std::string> asnobody(const std::function<std::string()>& check)
{
    int out[2];
    if (::geteuid() != 0 || ::pipe(out) != 0)
        return std::nullopt;
    const uid_t nobody = 65534;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(77);
        const std::string result = check();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char block[256];
    for (ssize_t n; (n = ::read(out[0], block, sizeof block)) != 0;)
        if (n > 0)
            result.append(block, std::size_t(n));
        else if (errno != EINTR)
            break;
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return WIFEXITED(status) && WEXITSTATUS(status) == 77 ? std::nullopt
                                                              : std::optional<std::string>("the child failed");
    return result;
}

// Saves doc over target with every writer; what went wrong, or nothing.
std::string saveseverywhere(const ds1t& doc, const std::vector<bytes>& expected, const std::string& target,
                            const std::vector<std::string>& names)
{
    struct stat before;
    if (::stat(target.c_str(), &before) != 0)
        return "no target";
    const std::string folder = fs::path(target).parent_path().string();
    std::string wrong;
    for (std::size_t i = 0; i < std::size(writers); ++i) {
        const std::string message = messageof([&] { writers[i].write(doc, target); });
        struct stat after;
        if (message != "no error")
            wrong += std::string(writers[i].name) + ": " + message + "; ";
        else if (readfile(target) != expected[i])
            wrong += std::string(writers[i].name) + ": other bytes; ";
        else if (::stat(target.c_str(), &after) != 0 || after.st_ino != before.st_ino ||
                 after.st_mode != before.st_mode || after.st_uid != before.st_uid)
            wrong += std::string(writers[i].name) + ": another file; ";
    }
    if (!others(folder, names).empty())
        wrong += "left behind: " + others(folder, names).front();
    return wrong;
}

// Folders that take no new file, and a file with a second name: each
// existing file there is rewritten in place, the same file with the new
// bytes.
TEST(PosixFaults, FilesThatCannotBeReplacedAreSavedInPlace)
{
    const bool root = ::geteuid() == 0;
    struct row {
        const char* name;
        // makes the folder and its map.ds1 so; false when the machine can't
        bool (*make)(const std::string& folder);
        bool asnobody;  // where root, the save is made by the user nobody
    };
    const row rows[] = {
        {"a file with a second name",
         [](const std::string& folder) {
             return ::link((folder + "/map.ds1").c_str(), (folder + "/second.ds1").c_str()) == 0;
         },
         false},
        {"a folder with the immutable flag",
         [](const std::string& folder) { return ::geteuid() == 0 && inodeflag(folder, FS_IMMUTABLE_FL, true); }, false},
        {"a folder with the append-only flag",
         [](const std::string& folder) { return ::geteuid() == 0 && inodeflag(folder, FS_APPEND_FL, true); }, false},
        {"a folder without write permission",
         [](const std::string& folder) {
             return ::chmod((folder + "/map.ds1").c_str(), 0666) == 0 && ::chmod(folder.c_str(), 0555) == 0;
         },
         true},
        {"another user's file in a sticky folder",
         [](const std::string& folder) {
             return ::geteuid() == 0 && ::chmod((folder + "/map.ds1").c_str(), 0666) == 0 &&
                    ::chmod(folder.c_str(), 01777) == 0;
         },
         true},
    };
    auto doc = document(99);
    const std::vector<bytes> expected = expectedbytes(*doc);
    std::vector<std::string> skipped;
    for (const row& r : rows) {
        tempdir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string folder = dir / "folder";
        fs::create_directory(folder);
        writefile(folder + "/map.ds1", ds1builder{}.build());
        if (!r.make(folder)) {
            skipped.push_back(r.name);
        } else {
            const auto check = [&] {
                return saveseverywhere(*doc, expected, folder + "/map.ds1", {"map.ds1", "second.ds1"});
            };
            std::optional<std::string> wrong = r.asnobody && root ? asnobody(check) : check();
            if (wrong)
                EXPECT_EQ(*wrong, "") << r.name;
            else
                skipped.push_back(r.name);
        }
        inodeflag(folder, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
        ::chmod(folder.c_str(), 0755);
    }
    if (!skipped.empty())
        std::cout << "not set up here (needs root, or a file system with inode flags):" << [&] {
            std::string list;
            for (const auto& name : skipped)
                list += std::string(" ") + name + ";";
            return list;
        }() << '\n';
}

}  // namespace
