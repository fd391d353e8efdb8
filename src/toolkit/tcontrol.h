// A control on a form: its name, place, font and tab order. TStringGrid,
// TScrollBar, TMemo, TLabel, TButton and TCheckBox derive from it.
//
// A back end provides:
// - the definition of struct TControl::impl: the native control and whatever
//   else the back end keeps for it;
// - TControl::TControl() (no native control yet) and TControl::~TControl(),
//   which destroys the native control;
// - Name, SetBounds, Anchors, Font, TabOrder, AccessibleName, Visible,
//   SetFocus and Focused below; a control keeps its place by its anchors (anchoring.h) whenever
//   the form's client area changes size, before the form's OnResize runs;
//   a control that sizes itself (TLabel) only moves;
// - each derived control's native control, made by the back end as a shown
//   child of the form's client area and kept in impl_ (the derived headers
//   say which of their members the back end defines).
// Every event that the back end fires runs through Application.Handle.
#pragma once

#include <memory>
#include <string>

#include "tfont.h"

// The edges of the form's client area that a control keeps its distance to
// when the client area changes size: left and top at first (anchoring.h).
struct TAnchors {
    bool Left = true, Top = true, Right = false, Bottom = false;
};

class TControl {
public:
    struct impl;

    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    // The component's name; it does not show (tests find controls by it).
    void Name(const std::string& name);
    // Left, top, width and height in pixels in the form's client area as
    // it is now (in designed pixels, 96 to the inch: the back end scales
    // them to the screen's DPI).
    void SetBounds(int left, int top, int width, int height);
    // The edges the control keeps its distance to from its place on.
    void Anchors(const TAnchors& anchors);
    // A control without a font of its own shows the form's font.
    void Font(const TFont& font);
    // Tab moves the focus through a form's focusable controls in the order
    // of their TabOrder, from 0.
    void TabOrder(int order);
    // What a screen reader calls the control (a control with a caption is
    // called by it without one); a label is read as its name and then its
    // caption (tlabel.h).
    void AccessibleName(const std::string& name);
    // Whether the control shows (at first it does). A control docked at
    // the form's right edge (TForm::DockRight) widens the window by itself
    // while it shows.
    bool Visible() const;
    void Visible(bool on);
    // Gives the control the keyboard focus (when its form's window is
    // active, or as soon as it is again).
    void SetFocus();
    // Whether the control has the keyboard focus.
    bool Focused() const;

    // The back end's part, for the back end and its tests.
    impl& Impl() const { return *impl_; }

protected:
    TControl();
    std::unique_ptr<impl> impl_;
};
