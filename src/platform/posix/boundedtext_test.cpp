// ds1tool build on texts without end: a device, a file of brackets, a pipe
// that never stops. Each is refused with a message after reading no more
// than the largest map document's text, at a small peak of memory (the
// child's own, from wait4).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tempdir.h"

extern char** environ;

namespace {

// Far above what build needs for the largest text (some 30 MB), far below
// what it took before it bounded its reading (gigabytes).
constexpr long mostkilobytes = 100 * 1024;

struct outcome {
    int code = -1;
    long peakkilobytes = 0;  // the largest resident set of the run
    std::string err;
};

// A run that takes more than this much address space fails where it asks
// for it, rather than taking the machine's memory (but AddressSanitizer
// needs far more than that to start).
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t mostaddresses = RLIM_INFINITY;
#else
constexpr rlim_t mostaddresses = rlim_t{2} << 30;
#endif

// ds1tool build JSON OUT with the descriptor in as its standard input.
outcome build(const tempdir& dir, const std::string& json, int in)
{
    std::vector<std::string> args{DS1TOOL, "build", json, dir / "out.ds1"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string err = dir / "stderr";
    outcome o;
    const pid_t pid = ::fork();
    if (pid < 0)
        return o;
    if (pid == 0) {
        // only what may be called between fork and exec
        const int out = ::open("/dev/null", O_WRONLY), errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const rlimit most{mostaddresses, mostaddresses};
        if (out < 0 || errors < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(errors, 2) < 0 ||
            ::setrlimit(RLIMIT_AS, &most) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    int status = 0;
    rusage used{};
    while (::wait4(pid, &status, 0, &used) < 0 && errno == EINTR) {
    }
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.peakkilobytes = used.ru_maxrss;
    std::ifstream text(err);
    std::getline(text, o.err);
    return o;
}

TEST(PosixBoundedText, BuildRefusesEndlessTextsAtASmallPeakOfMemory)
{
    tempdir dir;
    const std::string brackets = dir / "brackets.json";
    std::ofstream(brackets) << std::string(10'000'000, '[');
    const int none = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(none, 0);
    const std::pair<std::string, std::string> files[] = {
        {"/dev/zero", "ds1tool: /dev/zero: not a map document: more than 14381848 bytes."},
        {brackets, "ds1tool: " + brackets +
                       ": not a map document: at line 1, column 4: nested deeper than a map document's lists and "
                       "objects."},
    };
    for (const auto& [json, message] : files) {
        const outcome o = build(dir, json, none);
        EXPECT_EQ(o.code, 1) << json;
        EXPECT_EQ(o.err, message);
        EXPECT_LT(o.peakkilobytes, mostkilobytes) << json;
    }
    ::close(none);

    // 200 MB of text on a pipe, of which build reads no more than it takes
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);  // build holds only its own end
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);  // a write after build has gone fails, and the writer stops
    std::thread writer([out = pipe[1]] {
        const std::string piece(1 << 16, ' ');
        for (long left = 200'000'000; left > 0; left -= long(piece.size()))
            if (::write(out, piece.data(), piece.size()) < 0)
                break;
        ::close(out);
    });
    const outcome o = build(dir, "/dev/stdin", pipe[0]);
    ::close(pipe[0]);
    writer.join();
    ::sigaction(SIGPIPE, &before, nullptr);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "ds1tool: /dev/stdin: not a map document: more than 14381848 bytes.");
    EXPECT_LT(o.peakkilobytes, mostkilobytes);
}

}  // namespace
