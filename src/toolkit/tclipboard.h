// The system clipboard, as text.
//
// A back end provides AsText: the clipboard's text (UTF-8, empty when it
// holds none), and text put there (UTF-8) in place of what it held. Line
// ends pass as they are.
#pragma once

#include <string>

class TClipboard {
public:
    std::string AsText() const;
    void AsText(const std::string& text);
};

extern TClipboard Clipboard;
