// A label that sizes itself to its caption.
//
// A back end provides: the constructor (a label on the form, without a frame,
// taking no focus) and Caption; setting the caption resizes the label to fit
// the text in its font, keeping its left and top.
#pragma once

#include <string>

#include "tcontrol.h"
#include "tform.h"

class TLabel : public TControl {
public:
    explicit TLabel(TForm& parent);

    std::string Caption() const;
    void Caption(const std::string& caption);
};
