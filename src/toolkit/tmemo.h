// A multi-line text box whose lines the program clears and appends to.
//
// A back end provides: the constructor (an editable, empty text box on the
// form that wraps at word boundaries and always shows a vertical scroll bar)
// and the four members of TLines.
#pragma once

#include <string>

#include "tcontrol.h"
#include "tform.h"

class TMemo : public TControl {
public:
    explicit TMemo(TForm& parent);

    // The memo's text, one entry a line (UTF-8, without line ends).
    class TLines {
    public:
        explicit TLines(TMemo& memo) : memo_(memo) {}
        void Clear();
        void Add(const std::string& line);  // appends one line
        int Count() const;                  // 0 when the memo is empty
        std::string operator[](int index) const;

    private:
        TMemo& memo_;
    };

    TLines Lines{*this};
};
