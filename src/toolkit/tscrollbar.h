// A scroll bar used as a number selector: Min, Max, Position and OnChange.
//
// A back end provides: the constructor (a horizontal bar on the form, any
// range until the program sets one; the arrows, clicks in the track and the
// Left and Right keys step by 1, dragging the thumb changes the position
// continuously), the six accessors, and OnChange as below.
#pragma once

#include <functional>

#include "tcontrol.h"
#include "tform.h"

class TScrollBar : public TControl {
public:
    explicit TScrollBar(TForm& parent);

    // Setting Min or Max keeps Position inside Min to Max.
    int Min() const;
    void Min(int min);
    int Max() const;
    void Max(int max);
    int Position() const;
    void Position(int position);

    // Runs through Application.Handle once for every actual change of
    // Position: by the user, by the program, or by the clamp of Min and Max.
    // Assign it once the window is built.
    std::function<void()> OnChange;
};
