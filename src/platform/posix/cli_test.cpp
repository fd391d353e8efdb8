// ds1tool on POSIX systems: the progress line on a terminal (a
// pseudo-terminal under script(1)) and never elsewhere, and the merge
// driver under git.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ds1builder.h"
#include "runprogram.h"
#include "slurp.h"
#include "tempdir.h"

extern char** environ;

namespace {

// "'text'" for sh, whatever text holds.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// sh -c script, started and not waited for; its output and errors to out.
pid_t start(const std::string& script, const std::string& out)
{
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, const_cast<char**>(argv), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

int wait(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool has(const std::string& program)
{
    return runprogram({"/bin/sh", "-c", "command -v " + program}, "/dev/null", "/dev/null") == 0;
}

// A folder of three map files and a FIFO beside it that a load waits on for
// as long as the test holds it open: a run over them lasts until released.
struct slowrun {
    tempdir dir;
    std::string fifo = dir / "slow.ds1";
    int writer = -1;

    slowrun()
    {
        std::filesystem::create_directory(dir.path() / "maps");
        for (const char* name : {"maps/a.ds1", "maps/b.ds1", "maps/c.ds1"})
            writefile(dir / name, ds1builder{}.build());
        if (::mkfifo(fifo.c_str(), 0600) == 0)
            writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // a writer that writes nothing, yet
    }
    ~slowrun() { release(); }
    void release()
    {
        if (writer >= 0)
            ::close(writer);
        writer = -1;
    }
    // ds1tool check over the maps and the FIFO, as a shell command.
    std::string check(const std::string& options = "") const
    {
        return quoted(DS1TOOL) + " check " + quoted(dir / "maps") + " " + quoted(fifo) + options;
    }
};

// Waits until file holds text, for a minute at most.
bool waitfor(const std::string& file, const std::string& text)
{
    for (int i = 0; i < 600; ++i) {
        if (slurp(file).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(PosixCli, ProgressLineOnATerminalOnly)
{
    if (!has("script"))
        GTEST_SKIP() << "script(1) is missing (util-linux, bsdutils): no pseudo-terminal to run ds1tool on";
    {
        slowrun run;
        ASSERT_GE(run.writer, 0);
        const std::string typescript = run.dir / "typescript";
        const pid_t pid = start("script -qfec " + quoted(run.check()) + " " + quoted(typescript), run.dir / "out");
        ASSERT_GT(pid, 0);
        // the line shows while the FIFO holds the run up
        EXPECT_TRUE(waitfor(typescript, "3 of 4 files, ")) << slurp(typescript);
        run.release();
        EXPECT_EQ(wait(pid), 1);
        const std::string text = slurp(typescript);
        const std::size_t line = text.find("\r3 of 4 files, ");
        ASSERT_NE(line, std::string::npos) << text;
        // cleared before the FIFO's line, which a terminal ends with CR LF
        const std::size_t cleared = text.find(" \r" + run.fifo + ": Read beyond end of file.\r\n", line);
        EXPECT_NE(cleared, std::string::npos) << text;
        EXPECT_EQ(text.find(" files, ", cleared), std::string::npos) << text;
    }
    // never with --quiet, nor on a file; the run held up for a second and a
    // half, longer than the half second the line waits for
    for (const char* how : {"terminal", "file"}) {
        slowrun run;
        ASSERT_GE(run.writer, 0);
        const std::string output = run.dir / "output";
        const std::string command = std::string(how) == "file" ? run.check() + " 2>&1"
                                                               : "script -qfec " + quoted(run.check(" --quiet")) + " " +
                                                                     quoted(output) + " >/dev/null";
        const pid_t pid = start(command, std::string(how) == "file" ? output : run.dir / "out");
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        run.release();
        EXPECT_EQ(wait(pid), 1) << how;
        EXPECT_NE(slurp(output).find(run.fifo + ": Read beyond end of file."), std::string::npos) << how;
        EXPECT_EQ(slurp(output).find(" files, "), std::string::npos) << how << ": " << slurp(output);
    }
}

// git merges two branches that edit one map through ds1tool merge, as
// the manual's page on git says to set it up: edits of different cells merge clean, edits of
// the same cell conflict.
TEST(PosixCli, GitMergesMapsThroughTheDriver)
{
    if (!has("git"))
        GTEST_SKIP() << "git is missing (scripts/setup installs it)";
    tempdir dir;
    const auto withcell = [](int x0, std::uint8_t v) {
        ds1builder b;
        b.prop = [=](int L, int x, int y, int k) {
            return L == 1 && x == x0 && y == 0 ? std::uint8_t(v + k) : ds1builder::pattern(L, x, y, k);
        };
        return b;
    };
    ds1builder both = withcell(0, 50);
    both.prop = [](int L, int x, int y, int k) {
        return L == 1 && y == 0 && x < 2 ? std::uint8_t((x ? 60 : 50) + k) : ds1builder::pattern(L, x, y, k);
    };
    writefile(dir / "base.ds1", ds1builder{}.build());
    writefile(dir / "ours.ds1", withcell(0, 50).build());
    writefile(dir / "theirs.ds1", withcell(1, 60).build());
    writefile(dir / "same.ds1", withcell(0, 70).build());
    // a repository of its own, with no configuration from outside it
    const std::string git = "HOME=" + quoted(dir.path().string()) +
                            " GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t"
                            " GIT_COMMITTER_EMAIL=t@t git -c init.defaultBranch=main";
    const std::string setup = "cd " + quoted(dir.path().string()) + " && " + git + " init -q repo && cd repo && " +
                              "echo '*.ds1 diff=ds1 merge=ds1' > .gitattributes && " + git +
                              " config merge.ds1.driver " + quoted(quoted(DS1TOOL) + " merge %O %A %B -o %A") +
                              " && cp ../base.ds1 town.ds1 && " + git + " add . && " + git + " commit -qm base && " +
                              git + " checkout -qb theirs && cp ../THEIRS town.ds1 && " + git +
                              " commit -qam theirs && " + git + " checkout -q main && cp ../ours.ds1 town.ds1 && " +
                              git + " commit -qam ours && " + git + " merge -q --no-edit theirs";
    const auto merged = [&](const std::string& theirs) {
        std::filesystem::remove_all(dir.path() / "repo");
        std::string script = setup;
        script.replace(script.find("THEIRS"), 6, theirs);
        return runprogram({"/bin/sh", "-c", script}, dir / "out", dir / "err");
    };
    EXPECT_EQ(merged("theirs.ds1"), 0) << slurp(dir / "out") << slurp(dir / "err");
    EXPECT_TRUE(readfile(dir / "repo/town.ds1") == both.build());

    // the same cell: git reports the conflict, with ours in place
    EXPECT_NE(merged("same.ds1"), 0);
    EXPECT_NE((slurp(dir / "out") + slurp(dir / "err")).find("CONFLICT"), std::string::npos)
        << slurp(dir / "out") << slurp(dir / "err");
    EXPECT_TRUE(readfile(dir / "repo/town.ds1") == withcell(0, 50).build());
}

}  // namespace
