// An open descriptor that is closed on every path.
#pragma once

#include <unistd.h>

class filehandle {
public:
    explicit filehandle(int fd = -1) : fd_(fd) {}
    filehandle(const filehandle&) = delete;
    filehandle& operator=(const filehandle&) = delete;
    ~filehandle() { if (fd_ >= 0) ::close(fd_); }

    int get() const { return fd_; }
    // Gives the descriptor up: the caller closes it and checks the result.
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};
