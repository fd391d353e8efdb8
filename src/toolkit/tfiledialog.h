// The open and save dialogs. Text is UTF-8; FileName is the full path.
//
// A back end provides Execute: it shows the toolkit's modal file dialog
// (resizable, without a read-only check box) titled Title (the dialog's own
// title when empty), with the entries of Filter, FileName pre-filled, and
// DefaultExt added to a name typed without extension; it refuses inside the
// dialog a name that the three options do not allow; on confirmation it sets
// FileName and returns true, on cancel it keeps FileName and returns false.
#pragma once

#include <string>

class TFileDialog {
public:
    std::string Title;       // empty: the dialog's own title
    std::string Filter;      // "name|pattern", pairs separated by "|"
    std::string DefaultExt;  // without the dot
    std::string FileName;

    bool OverwritePrompt = false;  // ask before replacing a file
    bool PathMustExist = false;    // refuse a name in a folder that does not exist
    bool FileMustExist = false;    // refuse a name that does not exist

    bool Execute();

protected:
    explicit TFileDialog(bool save) : save_(save) {}

    bool save_;  // a save dialog, else an open dialog
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(false) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(true) {}
};
