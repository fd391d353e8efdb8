// A status bar across the bottom of the form, under its client area: parts
// of text side by side, the first taking the room that the others leave.
//
// A back end provides:
// - the definition of struct TStatusBar::impl;
// - the constructor: the bar, shown, across the bottom of the form; the
//   window grows by its height, and the client area keeps its size and
//   every control its place in it;
// - Parts: the texts shown, one part each (an empty part stays empty);
// - Visible: hidden, the window is lower by the bar, and the client area
//   keeps its size;
// - screen readers: the bar as a status bar whose text is the parts that
//   are not empty, joined by two spaces, told as a change when it changes;
// - the destructor, which takes the bar off the form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tform.h"

class TStatusBar {
public:
    struct impl;

    explicit TStatusBar(TForm& form);
    TStatusBar(const TStatusBar&) = delete;
    TStatusBar& operator=(const TStatusBar&) = delete;
    ~TStatusBar();

    // UTF-8.
    const std::vector<std::string>& Parts() const { return parts_; }
    void Parts(const std::vector<std::string>& parts)
    {
        if (parts == parts_)
            return;
        parts_ = parts;
        showparts();
    }
    // The text screen readers are given: the parts that are not empty,
    // joined by two spaces.
    std::string Text() const
    {
        std::string text;
        for (const std::string& p : parts_)
            if (!p.empty())
                text += (text.empty() ? "" : "  ") + p;
        return text;
    }

    bool Visible() const { return visible_; }
    void Visible(bool on)
    {
        if (on != visible_) {
            visible_ = on;
            show(on);
        }
    }

    // The back end's part, for the back end and its tests.
    impl& Impl() const { return *impl_; }

private:
    void show(bool on);  // the back end's
    void showparts();    // the back end's

    std::unique_ptr<impl> impl_;
    std::vector<std::string> parts_;
    bool visible_ = true;
};
