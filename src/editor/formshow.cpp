// What Form1 shows of the editor state: after an operation what it returns
// (shown.h), and the grid's cells, the summary, the status bar and the
// palette as the editor state has them.
#include <string>

#include "displaytext.h"
#include "format/gridchar.h"
#include "format/summary.h"
#include "palette.h"
#include "statustext.h"
#include "tapplication.h"
#include "tform1.h"

void TForm1::show(const shown& s)
{
    if (s.document) {
        // a clamp of the selector comes to the map the editor state edits
        ScrollBar1->Max(editor.document().maplayers());
        summary();
    }
    if (s.map)
        ScrollBar1->Position(s.map);
    showgrid(s);
    if (s.map && Layers->Visible())
        Layers->ItemIndex(s.map - 1);
    if (s.palette)
        refreshpalette();
    if (s.layers || s.palette)
        refreshlayers();
    if (s.inspector)
        mapClick();
    if (s.status)
        refreshstatus();
    if (s.focusgrid)
        map->SetFocus();
    if (!s.message.empty())
        Application.ShowMessage(Application.Title, s.message);
    if (s.error)
        Application.ShowException(*s.error);
}

// The grid's part of what an operation shows: its cells, the current cell
// and the selection.
void TForm1::showgrid(const shown& s)
{
    if (s.allcells)
        redraw();
    else if (s.colours)
        drawsights(false);
    else
        redrawcells(s.cells);
    if (s.renew)
        map->Renew();
    if (s.current)
        map->Select(s.current->col, s.current->row);
    if (s.selection) {
        map->Selection({s.selection->left, s.selection->top, s.selection->right, s.selection->bottom});
        map->Shape(s.shape);
    }
}

void TForm1::redraw()
{
    Label21->Caption("Map: " + std::to_string(editor.maps().edited()));
    const int cols = editor.document().columns();
    map->ColCount(cols);
    map->RowCount(editor.document().rows());
    drawsights(true);
    refreshpalette();
    refreshlayers();
}

// Every cell's colour, and with letters its letter, in the grid and the
// mini-map: the maps shown composed a row at a time.
void TForm1::drawsights(bool letters)
{
    const int cols = editor.document().columns(), rows = editor.document().rows();
    const bool mini = MiniMap->Visible();
    if (mini && (MiniMap->PictureWidth() != cols || MiniMap->PictureHeight() != rows))
        MiniMap->PictureSize(cols, rows);
    std::vector<cellsight> row(static_cast<std::size_t>(cols));
    for (int y = 0; y < rows; ++y) {
        editor.sightrow(y, row);
        for (int x = 0; x < cols; ++x) {
            const cellsight& sight = row[std::size_t(x)];
            if (letters)
                map->Cells(x, y, displaychar(gridbyte(sight.letter)));
            map->CellColour(x, y, sight.shade, sight.strength == mapstrength::faint);
            if (mini)
                MiniMap->Pixel(x, y, sight.shade);
        }
    }
    minimapframe();
}

// A cell's letter and colour: the colour of other maps shown where the map
// edited lays none shows in every view.
void TForm1::redrawcell(int x, int y)
{
    const cellsight sight = editor.sight(x, y);
    map->Cells(x, y, displaychar(gridbyte(sight.letter)));
    map->CellColour(x, y, sight.shade, sight.strength == mapstrength::faint);
    if (MiniMap->Visible())
        MiniMap->Pixel(x, y, sight.shade);
}

void TForm1::redrawcells(const std::vector<cellxy>& cells)
{
    const ds1t& ds1 = editor.document();
    for (const cellxy& c : cells)
        if (c.col >= 0 && c.row >= 0 && c.col < ds1.columns() && c.row < ds1.rows() && c.col < map->ColCount() &&
            c.row < map->RowCount())
            redrawcell(c.col, c.row);
}

void TForm1::summary()
{
    Memo2->Lines.Clear();
    for (const std::string& line : summarylines(editor.document()))
        Memo2->Lines.Add(displaytext(line));
}

// The status bar: the cell under the pointer, the tool, the brush, the
// zoom and the selection's size.
void TForm1::refreshstatus()
{
    if (!StatusBar1)
        return;
    const gridstate& s = map->State();
    const int actual = map->Look().StepPitch(gridlook::actualpitch);
    statusview v =
        state().status(s.Pointing(), {s.PointerCol(), s.PointerRow()}, (s.Pitch() * 100 + actual / 2) / actual);
    if (v.pointing)
        v.letter = displaychar(gridbyte(v.cell.props[0]));
    v.brushletter = displaychar(gridbyte(editor.tools().Brush().cells.front().props[0]));
    const statusparts parts = statustext(v);
    StatusBar1->Parts({parts.begin(), parts.end()});
}

// The palette, while it shows: the census of the map edited.
void TForm1::refreshpalette()
{
    if (!ListBox1 || !ListBox1->Visible())
        return;
    palette_ = editor.census();
    ListBox1->Count(int(palette_.size()));
}
