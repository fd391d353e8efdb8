// The open and save dialogs: Execute shows the dialog modally and tells
// whether the user confirmed; FileName is the chosen full path, kept on
// cancel and shown pre-filled next time.
#pragma once

#include <QString>

class TFileDialog {
public:
    QString Title;          // empty: the dialog's own title
    QString Filter;         // "name|pattern", pairs separated by "|"
    QString DefaultExt;     // added to a name typed without extension
    QString FileName;

    bool OverwritePrompt = false;   // ask before replacing a file
    bool PathMustExist = false;     // refuse a name in a folder that does not exist
    bool FileMustExist = false;     // refuse a name that does not exist

    bool Execute();

protected:
    explicit TFileDialog(bool save) : save_(save) {}

private:
    bool save_;
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(false) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(true) {}
};
