// Starting a program for the tests on POSIX systems.
#include "runprogram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "startprogram.h"

// Starts a program with its three standard streams redirected. startprogram hands back the process
// id at once and leaves the waiting to its caller; runprogram opens the output file, waits and
// returns the exit code. Both go through spawn, which leaves the descriptor out open in the
// parent.
extern char** environ;

namespace {

// args with the input in (or /dev/null), the output the descriptor out and
// the errors the file err.
pid_t spawn(const std::vector<std::string>& args, const std::string& in, int out, const std::string& err)
{
    // The pointers borrow the strings in args, and args must not be empty, since argv[0] names the
    // program.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.empty() ? "/dev/null" : in.c_str(), O_RDONLY, 0);
    // The copy made as descriptor 1 does not inherit close-on-exec, so it outlives the exec.
    posix_spawn_file_actions_adddup2(&files, out, 1);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

}  // namespace

pid_t startprogram(const std::vector<std::string>& args, int out, const std::string& err)
{
    return spawn(args, "", out, err);
}

int runprogram(const std::vector<std::string>& args, const std::string& out, const std::string& err,
               const std::string& in)
{
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    const pid_t pid = spawn(args, in, fd, err);
    ::close(fd);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    // A program ended by a signal gives -1, like one that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
