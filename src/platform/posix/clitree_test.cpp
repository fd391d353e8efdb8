// ds1tool over trees of maps on POSIX systems: names that hold control
// characters, an edit in place whose output is a closed pipe or that a
// signal interrupts, a memory limit, and the processors of the affinity
// mask.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "ds1builder.h"
#include "runprogram.h"
#include "startprogram.h"
#include "slurp.h"
#include "tempdir.h"

namespace {

namespace fs = std::filesystem;

int waitstatus(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid ? status : -1;
}

bool has(const std::string& program)
{
    return runprogram({"/bin/sh", "-c", "command -v " + program}, "/dev/null", "/dev/null") == 0;
}

// A map file of its own for each n, and what replace --with 9,*,*,* makes of it.
bytes mapfile(int n, bool replaced)
{
    ds1builder b;
    b.xsize = std::uint32_t(20 + n % 7);
    b.ysize = std::uint32_t(10 + n % 5);
    b.prop = [=](int L, int x, int y, int k) {
        return k == 0 && replaced ? std::uint8_t(9) : std::uint8_t(L * 3 + x + y * 5 + k + n);
    };
    return b.build();
}

// count map files in tree/ of dir, in folders of 50.
std::vector<std::string> writetree(const tempdir& dir, int count)
{
    std::vector<std::string> paths;
    for (int n = 0; n < count; ++n) {
        const std::string folder = dir / ("tree/f" + std::to_string(n / 50));
        fs::create_directories(folder);
        paths.push_back(folder + "/map" + std::to_string(n) + ".ds1");
        writefile(paths.back(), mapfile(n, false));
    }
    return paths;
}

// The names in tree/ of dir that are not map files (temporary files left).
std::vector<std::string> leftovers(const tempdir& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir.path() / "tree"))
        if (e.is_regular_file() && e.path().extension() != ".ds1")
            out.push_back(e.path().string());
        else if (e.path().filename().string().starts_with("."))
            out.push_back(e.path().string());
    return out;
}

// Paths with a tab and a line end are printed quoted as git quotes them,
// and as they are, each ended by a NUL, with -0.
TEST(PosixCliTree, NullEndsPathsAndControlCharactersAreQuoted)
{
    tempdir dir;
    fs::create_directory(dir.path() / "d");
    for (const char* name : {"d/a\tb.ds1", "d/c\nd.ds1", "d/e.ds1"})
        writefile(dir / name, ds1builder{}.build());
    const std::string d = dir / "d";
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), DS1TOOL);
        EXPECT_EQ(runprogram(args, dir / "out", dir / "err"), 0) << args[1];
        EXPECT_EQ(slurp(dir / "err"), "");
        return slurp(dir / "out");
    };
    const std::string tab = d + "/a\tb.ds1", newline = d + "/c\nd.ds1", plain = d + "/e.ds1";
    EXPECT_EQ(run({"find", d, "--props", "*,*,*,*", "--files"}),
              "\"" + d + "/a\\tb.ds1\"\n\"" + d + "/c\\nd.ds1\"\n" + plain + "\n");
    EXPECT_EQ(run({"find", d, "--props", "*,*,*,*", "--files", "-0"}), tab + '\0' + newline + '\0' + plain + '\0');
    EXPECT_EQ(run({"find", d, "--props", "*,*,*,*", "--count", "--null"}),
              tab + '\0' + "18\n" + newline + '\0' + "18\n" + plain + '\0' + "18\n");
    const std::string lines = run({"find", d, "--props", "*,*,*,*", "-0"});
    EXPECT_TRUE(lines.starts_with(tab + '\0' + "1\t0\t0\t")) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\0'), 54);
    const std::string info = run({"info", d, "-0"});
    EXPECT_TRUE(info.starts_with("file " + tab + '\0' + "Filetype: 7\n")) << info;
    EXPECT_EQ(run({"replace", "--dry-run", d, "--props", "*,*,*,*", "--with", "1,*,*,*"}),
              "\"" + d + "/a\\tb.ds1\"\t18\n\"" + d + "/c\\nd.ds1\"\t18\n" + plain + "\t18\n");
    // and in the messages
    writefile(dir / "d/f\tg.ds1", {});
    runprogram({DS1TOOL, "check", d}, dir / "out", dir / "err");
    EXPECT_EQ(slurp(dir / "out"), "\"" + d + "/f\\tg.ds1\": Read beyond end of file.\n");
}

// A path longer than the system takes, as a whole or in one name, reads
// "File name too long."; a merge whose lines cannot be written writes no
// OUT and exits 2, as the status 2 says.
TEST(PosixCliTree, LongNamesAndAMergeIntoAFullDisk)
{
    tempdir dir;
    const std::string name = dir / (std::string(300, 'n') + ".ds1");
    const std::string path = dir.path().string() + std::string(3000, '/') + "x/" + std::string(2000, 'y') + ".ds1";
    for (const std::string& p : {name, path}) {
        EXPECT_EQ(runprogram({DS1TOOL, "info", p}, dir / "out", dir / "err"), 2);
        EXPECT_EQ(slurp(dir / "err"), "ds1tool: " + p + ": File name too long.\n");
    }
    ds1builder ours, theirs;
    ours.act = 5;
    theirs.act = 6;
    writefile(dir / "base.ds1", ds1builder{}.build());
    writefile(dir / "ours.ds1", ours.build());
    writefile(dir / "theirs.ds1", theirs.build());
    EXPECT_EQ(
        runprogram({DS1TOOL, "merge", dir / "base.ds1", dir / "ours.ds1", dir / "theirs.ds1", "-o", dir / "out.ds1"},
                   "/dev/full", dir / "err"),
        2);
    EXPECT_EQ(slurp(dir / "err"), "ds1tool: standard output: Disk full.\n");
    EXPECT_FALSE(fs::exists(dir / "out.ds1"));
}

// replace --in-place whose standard output is a pipe nobody reads (as
// `| head -1` leaves it): every file is still edited, no temporary file is
// left, and the lost output is reported at the end, exit 2.
TEST(PosixCliTree, EditInPlaceFinishesUnderAClosedPipe)
{
    tempdir dir;
    const std::vector<std::string> paths = writetree(dir, 300);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);  // the reader gone before the first line
    const pid_t pid = startprogram(
        {DS1TOOL, "replace", "--in-place", dir / "tree", "--props", "*,*,*,*", "--with", "9,*,*,*", "--jobs", "4"},
        ends[1], dir / "err");
    ::close(ends[1]);
    ASSERT_GT(pid, 0);
    const int status = waitstatus(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(slurp(dir / "err"), "ds1tool: standard output: Broken pipe.\n");
    for (std::size_t n = 0; n < paths.size(); ++n)
        EXPECT_TRUE(readfile(paths[n]) == mapfile(int(n), true)) << paths[n];
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{});

    // through a shell's pipe into head -1, as a user types it
    writetree(dir, 300);
    const std::string script = "'" + std::string(DS1TOOL) + "' replace --in-place '" + (dir / "tree") +
                               "' --props '*,*,*,*' --with '9,*,*,*' | head -1";
    EXPECT_EQ(runprogram({"/bin/sh", "-c", script}, dir / "out", dir / "err"), 0);
    const std::string first = slurp(dir / "out");
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    for (std::size_t n = 0; n < paths.size(); ++n)
        EXPECT_TRUE(readfile(paths[n]) == mapfile(int(n), true)) << paths[n];
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{});
}

// SIGINT (and SIGTERM, SIGHUP) at a random moment of an edit in place: every
// file is old or new, no temporary file is left, the files printed are the
// files changed, and the program ends by the signal.
TEST(PosixCliTree, EditInPlaceInterruptedLeavesEveryFileWhole)
{
    tempdir dir;
    std::mt19937 random(43);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int round = 0; round < 24; ++round) {
        const std::vector<std::string> paths = writetree(dir, 200);
        const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(out, 0);
        const pid_t pid = startprogram({DS1TOOL, "replace", "--in-place", dir / "tree", "--props", "*,*,*,*", "--with",
                                        "9,*,*,*", "--jobs", round % 2 ? "6" : "1"},
                                       out, dir / "err");
        ::close(out);
        ASSERT_GT(pid, 0);
        const int signal = signals[round % 3];
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(pid, signal);
        const int status = waitstatus(pid);
        EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
                    (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "round " << round << ": " << status << " " << slurp(dir / "err");
        std::set<std::string> changed, printed;
        for (std::size_t n = 0; n < paths.size(); ++n) {
            const bytes now = readfile(paths[n]);
            const bool isnew = now == mapfile(int(n), true);
            EXPECT_TRUE(isnew || now == mapfile(int(n), false)) << "round " << round << ": " << paths[n];
            if (isnew)
                changed.insert(paths[n]);
        }
        std::istringstream lines(slurp(dir / "out"));
        for (std::string line; std::getline(lines, line);)
            printed.insert(line.substr(0, line.find('\t')));
        EXPECT_EQ(printed, changed) << "round " << round;
        EXPECT_EQ(leftovers(dir), std::vector<std::string>{}) << "round " << round;
    }
}

// find over big maps under a limit of the address space: a run whose every
// cell matches prints all its lines within the limit; under a limit too
// small for it, it stops with one message, exit 2, and what it printed is
// the start of the whole output, no file left out in it.
TEST(PosixCliTree, FindOverBigMapsStaysWithinAMemoryLimit)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "ds1tool under AddressSanitizer needs terabytes of address space to start: no limit of it holds";
#endif
    tempdir dir;
    fs::create_directory(dir.path() / "big");
    for (int n = 0; n < 4; ++n) {
        ds1builder b = fullcapacity();
        b.endpart = bytes(10, 1);
        writefile(dir / ("big/full" + std::to_string(n) + ".ds1"), b.build());
    }
    const auto find = [&](int limitkb, const std::string& out) {
        const std::string script = "ulimit -v " + std::to_string(limitkb) + " && exec '" + std::string(DS1TOOL) +
                                   "' find '" + (dir / "big") + "' --props '*,*,*,*' --jobs 4";
        return runprogram({"/bin/sh", "-c", script}, out, dir / "err");
    };
    // the lines of four full maps: some 220 MB, within 200 MB of address space
    EXPECT_EQ(find(200 * 1024, dir / "all"), 0) << slurp(dir / "err");
    std::size_t lines = 0;
    {
        std::ifstream in(dir / "all");
        for (std::string line; std::getline(in, line);)
            ++lines;
    }
    EXPECT_EQ(lines, 4u * 20 * 65536);
    EXPECT_EQ(slurp(dir / "err"), "");
    // too little for four threads and their text
    const int code = find(24 * 1024, dir / "some");
    EXPECT_EQ(code, 2);
    const std::string err = slurp(dir / "err");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const std::string some = slurp(dir / "some"), all = slurp(dir / "all");
    EXPECT_TRUE(all.starts_with(some));
    // stats loads each map whole: with room for the threads but not for
    // their maps, the run ends at the first map it has no room for
    const auto stats = [&](int limitkb, const std::string& out) {
        const std::string script = "ulimit -v " + std::to_string(limitkb) + " && exec '" + std::string(DS1TOOL) +
                                   "' stats '" + (dir / "big") + "' --jobs 2";
        return runprogram({"/bin/sh", "-c", script}, out, dir / "err");
    };
    EXPECT_EQ(stats(200 * 1024, dir / "all"), 0);
    EXPECT_EQ(stats(30 * 1024, dir / "some"), 2);
    const std::string once = slurp(dir / "err");
    EXPECT_EQ(std::count(once.begin(), once.end(), '\n'), 1) << once;
    EXPECT_TRUE(slurp(dir / "all").starts_with(slurp(dir / "some")));
}

// --jobs by default: the processors this process may run on, so under
// taskset -c 0 a run works on its one thread alone.
TEST(PosixCliTree, JobsFollowTheAffinityMask)
{
    if (!has("taskset"))
        GTEST_SKIP() << "taskset(1) is missing (util-linux): no affinity mask to set";
    tempdir dir;
    writetree(dir, 3);
    // three FIFOs, each of which holds a thread that reads it until closed
    std::vector<std::string> fifos;
    std::vector<int> writers;
    for (const char* name : {"slow1.ds1", "slow2.ds1", "slow3.ds1"}) {
        fifos.push_back(dir / name);
        ASSERT_EQ(::mkfifo(fifos.back().c_str(), 0600), 0);
        writers.push_back(::open(fifos.back().c_str(), O_RDWR | O_CLOEXEC));
        ASSERT_GE(writers.back(), 0);
    }
    const std::string fifo = fifos.front();
    // the threads of a run once it reads the first FIFO
    const auto threads = [&](const std::vector<std::string>& args) {
        const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t pid = startprogram(args, out, dir / "err");
        ::close(out);
        int count = -1;
        const std::string proc = "/proc/" + std::to_string(pid);
        for (int i = 0; i < 600 && count < 0; ++i) {
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(proc + "/fd", ec))
                if (fs::read_symlink(e.path(), ec) == fs::path(fifo)) {
                    std::istringstream status(slurp(proc + "/status"));
                    for (std::string line; std::getline(status, line);)
                        if (line.starts_with("Threads:"))
                            count = std::stoi(line.substr(8));
                }
            if (count < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::make_pair(pid, count);
    };
    // the first processor this process may run on, which need not be 0
    cpu_set_t mask;
    ASSERT_EQ(::sched_getaffinity(0, sizeof mask, &mask), 0);
    int first = 0;
    while (!CPU_ISSET(first, &mask))
        ++first;
    const auto [one, alone] =
        threads({"taskset", "-c", std::to_string(first), DS1TOOL, "check", fifos[0], fifos[1], fifos[2]});
    const auto [four, several] = threads({DS1TOOL, "check", fifos[0], fifos[1], fifos[2], "--jobs", "3"});
    for (const int writer : writers)
        ::close(writer);
    waitstatus(one);
    waitstatus(four);
    EXPECT_EQ(alone, 1);
    EXPECT_EQ(several, 4);  // three threads and the one that writes
}

}  // namespace
