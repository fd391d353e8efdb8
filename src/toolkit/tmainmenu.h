// The menu bar of a form: a row of menus above the form's client area.
//
// A back end provides:
// - the definition of struct TMainMenu::impl;
// - the constructor: the bar on the form, with a menu for each entry of
//   items, captioned with its Caption (its "&" letter opens it with Alt),
//   holding the entry's Items (shownitems and menulabel of tmenuitem.h, a
//   line for "-"). The form's window grows by the bar's height: the client
//   area keeps its size, and every control its place in it. F10 (when the
//   form's OnKeyDown leaves it) and Alt with a menu's letter open the menus,
//   the arrows move through them, Enter chooses, Escape closes;
// - the destructor, which takes the bar off the form;
// - as a menu opens: its own OnClick through Application.Handle, then its
//   items shown with their Enabled (greyed when not) and Checked as they
//   are then;
// - the chosen item's OnClick, through Application.Handle, once the menu has
//   closed; nothing when the user closes the menu without choosing.
// The keys that menulabel shows are the program's to handle (the form's
// OnKeyDown): the bar takes none of them.
#pragma once

#include <memory>
#include <vector>

#include "tform.h"
#include "tmenuitem.h"

class TMainMenu {
public:
    struct impl;

    TMainMenu(TForm& form, std::vector<TMenuItem> items);
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;
    ~TMainMenu();

    // The menus, left to right. A menu's OnClick may change its items'
    // Enabled and Checked, which show the next time it opens; the items
    // themselves, their number and captions, stay as built.
    std::vector<TMenuItem> Items;

    // The back end's part, for the back end and its tests.
    impl& Impl() const { return *impl_; }

private:
    std::unique_ptr<impl> impl_;
};
