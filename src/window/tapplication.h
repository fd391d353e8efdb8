// The application object: its title and the error box for errors that
// escape an event handler.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class TApplication {
public:
    // Captions the error box: the program file's name.
    QString Title = QStringLiteral("ds1grid");

    // Takes the title from the running program's file name.
    void Initialize();

    // Runs the message loop until the main window closes.
    int Run();

    // Runs one event handler; an error that escapes it is shown in the error
    // box, and then the program carries on.
    void Handle(const std::function<void()>& handler);

    // The error box: a critical message box with one OK button.
    void ShowException(const std::exception& e);
};

extern TApplication Application;
