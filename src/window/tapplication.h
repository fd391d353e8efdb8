// The application object: start-up, the message loop, and the error box for
// errors that escape an event handler.
//
// A back end provides:
// - Initialize: makes the toolkit's application object if there is none yet,
//   and sets Title to the running program file's name without extension;
// - Run: the message loop, until the first form created is closed; returns
//   the program's exit code (0);
// - showerror(text): the error box, a modal message box captioned Title with
//   a stop icon and one OK button, showing text as plain text.
// Handle and ShowException are shared (tapplication.cpp).
#pragma once

#include <exception>
#include <functional>
#include <string>

class TApplication {
public:
    // Captions the error box (UTF-8).
    std::string Title = "ds1grid";

    void Initialize();
    int Run();

    // Runs one event handler; an error that escapes it, of any type, is shown
    // in the error box, and then the program carries on.
    void Handle(const std::function<void()>& handler);

    // The error box with the error's message and its full stop.
    void ShowException(const std::exception& e);

private:
    void showerror(const std::string& text);
};

extern TApplication Application;
