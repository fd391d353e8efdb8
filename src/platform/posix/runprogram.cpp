// Starting a program for the tests on POSIX systems.
#include "runprogram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int runprogram(const std::vector<std::string>& args, const std::string& out, const std::string& err,
               const std::string& in)
{
    // The pointers borrow the strings in args, which the caller keeps alive until the child has
    // been started.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.empty() ? "/dev/null" : in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // argv[0] is taken as a path as it stands; PATH is not searched.
    int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (failed != 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    // Exit codes are 0 to 255, so -1 can't be mistaken for one: it means not started, not waited
    // for, or ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
