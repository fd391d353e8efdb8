// The system clipboard, as text.
//
// A back end provides AsText and AsTextUpTo: the clipboard's text (UTF-8,
// empty when it holds none), and text put there (UTF-8) in place of what it
// held. Line ends pass as they are.
#pragma once

#include <cstddef>
#include <string>

class TClipboard {
public:
    std::string AsText() const;
    // No more than the first most bytes of the text (cut in the middle of a
    // character where it must be), for a reader that needs no more; the
    // rest is never converted.
    std::string AsTextUpTo(std::size_t most) const;
    void AsText(const std::string& text);
};

extern TClipboard Clipboard;
