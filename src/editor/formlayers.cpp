// The layers panel: a row a map of the document, "Map 3  1204 cells" (its
// cells that are not 0 0 0 0), its eye and its strength, the map edited
// marked. Its clicks and keys go to the editor state; the selector follows
// a map chosen in it, and it follows the selector.
#include <string>

#include "tform1.h"

namespace {

// The panel's width beside the grid, as the palette's.
constexpr int layerswidth = 190;

}  // namespace

void TForm1::makelayers()
{
    Layers = std::make_unique<TCheckList>(*this);
    Layers->Name("Layers");
    Layers->AccessibleName("Layers");
    Layers->TabOrder(9);
    DockRight(*Layers, layerswidth);
    Layers->Visible(false);
    Layers->OnRow = [this](int row) { return layerrow(row); };
    Layers->OnCheck = [this](int row) { show(state().showmap(row + 1, !editor.maps().shows(row + 1))); };
    // the selector's OnChange makes the map the one edited
    Layers->OnChoose = [this](int row) { ScrollBar1->Position(row + 1); };
    Layers->OnStep = [this](int row, int by) {
        if (row + 1 != editor.maps().edited())
            show(state().stepstrength(row + 1, by));
    };
}

checkrow TForm1::layerrow(int row) const
{
    const int L = row + 1;
    const mapsshown& maps = editor.maps();
    const bool edited = L == maps.edited();
    checkrow r;
    r.checked = maps.shows(L);
    r.marked = edited;
    const std::string cells = std::to_string(laidcells(editor.document(), L));
    r.text = "Map " + std::to_string(L) + "  " + cells + " cells";
    r.value = edited ? "edited" : std::to_string(maps.strength(L)) + " %";
    r.name = "Map " + std::to_string(L) + ", " + cells + " cells, " + (r.checked ? "shown" : "hidden") + ", " + r.value;
    return r;
}

// Shown, it takes the keyboard's focus, its map edited's row focused;
// hidden, the grid takes it back.
void TForm1::showlayers()
{
    Layers->Visible(!Layers->Visible());
    refreshlayers();
    if (Layers->Visible()) {
        Layers->ItemIndex(editor.maps().edited() - 1);
        Layers->SetFocus();
    } else {
        map->SetFocus();
    }
}

// The panel, while it shows: a row a map, the map edited focused when it
// moved.
void TForm1::refreshlayers()
{
    if (!Layers || !Layers->Visible())
        return;
    const int count = editor.document().maplayers();
    if (Layers->Count() != count)
        Layers->Count(count);
    else
        Layers->Refresh();
}
