// The application object: start-up, the message loop, and the error box for
// errors that escape an event handler.
//
// A back end provides:
// - Initialize: makes the toolkit's application object if there is none yet,
//   sets Title to the running program file's name without extension,
//   ExeName to its full path, and Params to the program's arguments: argv's after the program's name as
//   they are where names are bytes, or taken from the program's own UTF-16
//   command line where the system gives one (argv is not used there);
// - Queue: runs a handler through Handle from the message loop, after the
//   events that are waiting when it is queued;
// - Run: the message loop, until the first form created is closed; returns
//   the program's exit code (0);
// - showerror(text): the error box, a modal message box captioned Title with
//   a stop icon and one OK button, showing text as plain text;
// - ShowMessage: a modal message box captioned caption with an information
//   icon and one OK button, showing text as plain text (lines end with
//   "\n"; a tab moves on to the next tab stop);
// - OpenDocument(path): opens the file in the system's viewer of its type
//   (a browser for a page), a ds1error when the system can't.
// Handle and ShowException are shared (tapplication.cpp).
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TApplication {
public:
    // Captions the error box (UTF-8).
    std::string Title = "ds1grid";
    // The program's arguments after its name (UTF-8).
    std::vector<std::string> Params;
    // The running program file's full path (UTF-8).
    std::string ExeName;

    void Initialize(int argc = 0, char** argv = nullptr);
    int Run();

    // Runs handler through Handle once the message loop gets to it.
    void Queue(std::function<void()> handler);

    // Runs one event handler; an error that escapes it, of any type, is shown
    // in the error box, and then the program carries on.
    void Handle(const std::function<void()>& handler);

    // The error box with the error's message and its full stop.
    void ShowException(const std::exception& e);

    // A box that tells the user something (UTF-8), until OK.
    void ShowMessage(const std::string& caption, const std::string& text);

    // The file (UTF-8) in the system's viewer, outside this program.
    void OpenDocument(const std::string& path);

private:
    void showerror(const std::string& text);
};

extern TApplication Application;
