// A push button.
//
// A back end provides: the constructor (a push button on the form), Caption,
// and OnClick run through Application.Handle at every click (mouse, Space).
#pragma once

#include <functional>
#include <string>

#include "tcontrol.h"
#include "tform.h"

class TButton : public TControl {
public:
    explicit TButton(TForm& parent);

    std::string Caption() const;
    void Caption(const std::string& caption);

    std::function<void()> OnClick;
};
