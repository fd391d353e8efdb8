// A check box that the program reads.
//
// A back end provides: the constructor (an unchecked check box on the form,
// its caption right of the box), Caption and Checked.
#pragma once

#include <string>

#include "tcontrol.h"
#include "tform.h"

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TForm& parent);

    std::string Caption() const;
    void Caption(const std::string& caption);

    bool Checked() const;
    void Checked(bool checked);
};
