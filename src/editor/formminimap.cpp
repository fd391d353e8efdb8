// The mini-map: the whole map edited, a pixel a cell or more, in the
// colours the grid's colour view gives its cells (the maps shown blended as
// the grid blends them), with the grid's view framed over it; drawn anew
// where cells change, framed anew as the grid scrolls. A click or a drag on
// it scrolls the grid so that the cell under the pointer is in the middle
// of the view, as far as the view goes.
#include <algorithm>

#include "tform1.h"

namespace {

// The dock's side: a map of 256 x 256 cells at a pixel a cell, and a frame.
constexpr int minimapside = 264;

}  // namespace

void TForm1::makeminimap()
{
    MiniMap = std::make_unique<TPixelBox>(*this);
    MiniMap->Name("MiniMap");
    MiniMap->AccessibleName("Mini-map");
    DockRight(*MiniMap, minimapside, minimapside);
    MiniMap->Visible(false);
    MiniMap->OnPress = [this] {
        const gridstate& s = map->State();
        map->ScrollTo(MiniMap->PressX() - s.FullCols() / 2, MiniMap->PressY() - s.FullRows() / 2);
    };
}

// Shown, it is drawn whole with the grid's colours (drawsights,
// formshow.cpp).
void TForm1::showminimap()
{
    MiniMap->Visible(!MiniMap->Visible());
    if (MiniMap->Visible())
        drawsights(false);
}

// The grid's view over the picture.
void TForm1::minimapframe()
{
    if (!MiniMap || !MiniMap->Visible())
        return;
    const gridstate& s = map->State();
    MiniMap->Frame({s.LeftCol(), s.TopRow(), std::min(s.FullCols(), map->ColCount() - s.LeftCol()),
                    std::min(s.FullRows(), map->RowCount() - s.TopRow())});
}
