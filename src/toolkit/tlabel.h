// A label that sizes itself to its caption.
//
// A back end provides: the constructor (a label on the form, without a frame,
// taking no focus) and Caption; setting the caption resizes the label to fit
// the text in its font, keeping its left and top; a label with an
// AccessibleName is read as spokenlabel says.
#pragma once

#include <string>

#include "tcontrol.h"
#include "tform.h"

// What a screen reader reads of a label called name that shows caption:
// "Props 1, 152"; the caption alone without a name.
inline std::string spokenlabel(const std::string& name, const std::string& caption)
{
    return name.empty() ? caption : name + ", " + caption;
}

class TLabel : public TControl {
public:
    explicit TLabel(TForm& parent);

    std::string Caption() const;
    void Caption(const std::string& caption);
};
