// A list of items that are made when they are shown or read, never all at
// once (a view over the owner's data): each item a square of its colour and
// a line of text, asked for by its index. A click on an item, or the arrows,
// Home, End and the page keys on the focused list, choose one.
//
// A back end provides:
// - the constructor: the list on the form, focusable by Tab and by click;
// - Count: the number of items; setting it (also to the same number) takes
//   every item anew from OnItemText and OnItemColour, keeping the item
//   chosen when it is still there;
// - ItemIndex: the item chosen, -1 for none; setting it fires nothing;
// - OnClick through Application.Handle after the user chose an item;
// - screen readers: the list and its items, each read by its text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tcontrol.h"
#include "tform.h"

class TListBox : public TControl {
public:
    explicit TListBox(TForm& parent);

    int Count() const { return count_; }
    void Count(int count)
    {
        count_ = count < 0 ? 0 : count;
        recount();
    }

    int ItemIndex() const;
    void ItemIndex(int index);

    // An item's text (UTF-8) and its colour, 0xRRGGBB, for index 0 to
    // Count() - 1.
    std::function<std::string(int index)> OnItemText;
    std::function<std::uint32_t(int index)> OnItemColour;
    std::function<void()> OnClick;

private:
    void create(TForm& parent);  // the back end's
    void recount();              // the back end's: the items anew
    int count_ = 0;
};
