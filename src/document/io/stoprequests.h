// Work that must not end half done: while a stoprequests lives, the signals
// that ask a program to end (SIGINT from Ctrl+C, SIGTERM, SIGHUP; on Windows
// Ctrl+C, Ctrl+Break and a closed console) ask it to stop instead, and
// output to a reader that has gone (a closed pipe) fails as a write instead
// of ending the program. Each platform implements it in its own folder under
// src/platform/.
#pragma once

class stoprequests {
public:
    stoprequests();
    ~stoprequests();
    stoprequests(const stoprequests&) = delete;
    stoprequests& operator=(const stoprequests&) = delete;

    // Whether such a signal came since the object was made.
    static bool asked();

    // Ends the program as the signal that asked it to stop would have (on
    // POSIX systems by that signal, so that the shell sees it), once the
    // work is left whole; returns when none came.
    void endasasked();
};
