// A modal dialog of labelled one-line text fields with OK and Cancel.
//
// A back end provides Execute: it shows the dialog, captioned Caption, over
// the active window, with one field for each entry of Labels (the label
// before it) holding the matching entry of Values. The first field has the
// focus with its text selected; Tab moves through the fields and buttons,
// Enter is OK and Escape is Cancel. OK runs OnCheck with the fields' texts
// through Application.Handle: when it throws, the error box shows the error
// and the dialog stays open with what was typed; otherwise Values takes the
// texts and Execute returns true. Cancel (or closing the dialog) returns
// false and leaves Values as they were.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TInputDialog {
public:
    std::string Caption;
    std::vector<std::string> Labels;
    std::vector<std::string> Values;   // UTF-8, one for each label
    std::function<void(const std::vector<std::string>& values)> OnCheck;

    bool Execute();
};
