// An open file that is closed on every path.
#pragma once

#include "io/nativefile.h"

class filehandle {
public:
    explicit filehandle(nativefile f = nofile) : f_(f) {}
    filehandle(const filehandle&) = delete;
    filehandle& operator=(const filehandle&) = delete;
    ~filehandle()
    {
        if (f_ != nofile)
            fileclose(f_);
    }

    nativefile get() const { return f_; }
    // Gives the file up: the caller closes it and checks the result.
    nativefile release()
    {
        nativefile f = f_;
        f_ = nofile;
        return f;
    }

private:
    nativefile f_;
};
