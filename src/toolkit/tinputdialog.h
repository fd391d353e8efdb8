// A modal dialog of labelled fields with OK and Cancel: one-line text
// fields, boxes of several lines of text, and choices of a few entries.
//
// A back end provides Execute: it shows the dialog, captioned Caption, over
// the active window, with one field for each entry of Fields (its label
// before it) holding the matching entry of Values: for a Line, its text; for
// Lines, its lines, separated by "\n" ("\r\n" taken as "\n"); for a Choice,
// the entry of its Choices of that text chosen (the first when none is).
// The first field has the focus with its text selected; Tab moves through
// the fields and buttons, Enter is OK (Enter in a Lines box makes a new
// line there, and Ctrl+Enter is OK) and Escape is Cancel. OK runs OnCheck
// with the fields' values, as Values holds them, through Application.Handle:
// when it throws, the error box shows the error and the dialog stays open
// with what was typed; otherwise Values takes them and Execute returns true.
// Cancel (or closing the dialog) returns false and leaves Values as they
// were.
//
// A field's value is exactly the text it holds (a Lines box's lines joined
// by "\n"; no character changed, no space for a no-break space); a Line or
// Lines field whose text is as it was when the dialog was shown gives back
// its entry of Values byte for byte, also where it could not show that text
// exactly (a carriage return in a box of lines).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TInputField {
    enum TKind { Line, Lines, Choice };

    std::string Label;  // UTF-8
    TKind Kind = Line;
    std::vector<std::string> Choices;  // a Choice's entries, in their order (UTF-8)
};

class TInputDialog {
public:
    std::string Caption;
    std::vector<TInputField> Fields;
    std::vector<std::string> Values;  // UTF-8, one for each field
    std::function<void(const std::vector<std::string>& values)> OnCheck;

    bool Execute();
};
