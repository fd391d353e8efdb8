// A document in the window and how it is being edited, without the window:
// the document, the file it came from and whether it changed since, the
// history, the maps shown, the selection, what Find remembers and the
// toolbox; with the operations of the window's commands and of the grid's
// presses. Each operation returns what the window must show (shown.h).
//
// The form (tform1.h) reads its controls and the event's cells, calls an
// operation and shows what it returns; the editor state knows no control.
// It is one object a document and its view: a window of several documents
// holds one for each.
//
// Cells are those of the map edited, from 0, as the grid gives them (a
// painting tool's pointer may lie off the map: what it paints there is
// clipped away). An operation that fails (a file, a text that is no block)
// changes nothing and returns its error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gridselection.h"
#include "edits/edithistory.h"
#include "findmemory.h"
#include "format/ds1.h"
#include "mapsshown.h"
#include "savepoint.h"
#include "search/cellsearch.h"
#include "selecttool.h"
#include "shown.h"
#include "toolbox.h"

struct statusview;  // statustext.h

class editorstate {
public:
    // The document: a zero one until the first load or New.
    const ds1t& document() const { return *ds1_; }
    // The file the document was loaded from or saved to last; empty for a
    // new document.
    const std::string& filename() const { return filename_; }
    // Whether a document has been loaded or made by New (New then starts
    // from its values).
    bool made() const { return made_; }
    // Whether the document differs from the file as it was loaded, made
    // or saved (undone back to there, it does not).
    bool changed() const { return saved_.changed(history_); }
    const edithistory& history() const { return history_; }
    const mapsshown& maps() const { return maps_; }
    const gridselection& selection() const { return selection_; }
    const findmemory& search() const { return search_; }
    const toolbox& tools() const { return tools_; }

    // A cell of the map edited: its bytes, and what the grid shows there
    // (the maps shown over each other; a preview or a mini-map reads the
    // same).
    cellt cell(int col, int row) const { return ds1_->cell(maps_.edited(), col, row); }
    cellsight sight(int col, int row) const { return maps_.sight(*ds1_, col, row); }
    void sightrow(int row, std::span<cellsight> out) const { maps_.sightrow(*ds1_, row, 0, out); }
    // The census of the map edited, for the palette.
    std::vector<censusentry> census() const;
    // The status bar's parts but the letters, which are the window's to
    // give (the pointer over a cell at pointer or off the cells; the zoom
    // in percent).
    statusview status(bool pointing, cellxy pointer, int zoom) const;

    // File: the document from a file, in place of the one shown, with the
    // history afresh and Find's scope forgotten; a new one (New); the
    // document written to a file (Save, Save As); its end part exported.
    shown load(const std::string& filename);
    shown newdocument(std::unique_ptr<ds1t> fresh);
    shown save(const std::string& filename);
    enum class endpart { raw, filtered };
    shown exportend(const std::string& filename, endpart how);

    // The grid's gestures made these the current cell and the selected
    // cells (the form tells them before each operation that reads them). A
    // selection of another shape stays while the grid's rectangle is the
    // current cell alone, and in the selection tools, where the rectangle
    // is what Space applies the tool to; else the rectangle replaces it.
    void select(const gridselection& selected);
    // The selector's map, or a row of the layers panel, made the one edited:
    // only the current cell selected on it.
    shown choosemap(int map);
    // View > Map beneath: a map of the document seen faint beneath, alone,
    // 0 for none.
    shown mapbeneath(int map);
    // The layers panel: a map's eye, and its strength in percent (the
    // nearest of mapsshown::strengths), or a step from it
    // (mapsshown::stepped).
    shown showmap(int map, bool on);
    shown mapstrength(int map, int percent);
    shown stepstrength(int map, int by);

    // Edit: every cell selected (Select all), none but the current cell
    // (Select none, Esc), every cell that was not (Invert selection).
    shown selectall();
    shown selectnone();
    shown invertselection();
    // Edit: the cells selected flipped or turned within their bounding
    // rectangle, one step (turnstep.h); the cells they landed on selected.
    shown turn(blockturn how);
    // Tools: the brush flipped or turned (X, Y, Z, Shift+Z).
    shown turnbrush(blockturn how);

    // Edit: the last edit undone, the last undone made again; each shows
    // its map with its target cell current and its selection.
    bool canundo() const { return history_.undoable() > 0; }
    bool canredo() const { return history_.redoable() > 0; }
    shown undo();
    shown redo();

    // The cell commands on the selection. copytext: its cells as a block's
    // text with the system's line ends, empty when there are none (beyond
    // the map). paste: a block's text with its top-left corner on the
    // current cell, clipped at the map's edges (one cell with more
    // selected fills them); a text that is no block gives the code's
    // message (where it goes wrong is ds1tool's to say). fill: every
    // selected cell those bytes (the cell dialog).
    std::string copytext() const;
    shown clear();
    shown paste(const std::string& text);
    shown fill(const cellt& value);

    // Tools: the tool in use (an edit under way ends as a lost mouse ends
    // it); the brush, from a block, a block's text (as paste reads it) or
    // one cell; the selection filled with the brush, repeated from its
    // top-left corner.
    shown choosetool(toolkind tool);
    shown brush(cellblock block);
    shown brushfromtext(const std::string& text);
    shown fillwithbrush();

    // The grid's presses. A painting tool takes the pointer's cell, which
    // a press does not make current, and paints inside the selection only
    // while one is made; Drag the press's and the release's current cells
    // (the selection told before each): a release with Shift held
    // (shifted) selects and edits nothing; with move the drag moves the
    // cell. A selection tool's left press (selecttool.h, its mode by Shift
    // and Ctrl) makes the pressed cell current and selects as it goes.
    // lost: the mouse lost during a press, a stroke stays as far as it
    // went, a line or rectangle not placed yet is taken back, and so is a
    // selection under way. endpaint: an edit under way ends so.
    shown press(toolbutton button, cellxy pointer, bool shift, bool ctrl = false);
    shown move(cellxy pointer);
    shown release(toolbutton button, cellxy pointer, bool shifted, bool move);
    shown lost();
    shown endpaint();
    // Space (Shift+Space, Ctrl+Space, both): the tool in use as the left
    // button's press on the current cell and its release on the
    // selection's far corner.
    shown applytool(bool shift, bool ctrl = false);

    // Find: the first cell after the current one that pattern matches in
    // where, remembered for findagain (the next or the previous match),
    // which can repeat it until a load, New or a change of the document as
    // a whole; shown on its map, the current cell alone selected, or the
    // message "No cell matches.". Replace: every match gets the
    // replacement, one step; the message tells how many changed. Count:
    // the message tells the matches, map by map.
    shown find(const cellpattern& pattern, searchwhere where);
    bool canfindagain() const { return search_.scope.has_value(); }
    shown findagain(searchway way);
    shown replace(const cellpattern& pattern, const cellreplacement& replacement, searchwhere where);
    shown count(const cellpattern& pattern, searchwhere where);

    // The Map menu, each one step of the history shown with the document
    // as a whole: the header and the tile names (names: none to keep them
    // byte for byte), the maps' size, the maps' counts and order, and the
    // map edited swapped with the one by maps before or after it.
    shown properties(int filetype, int act, const std::optional<std::vector<std::string>>& names);
    shown resize(int columns, int rows, int dx, int dy);
    shown maps(int objmaps, int floormaps, const std::vector<int>& order);
    bool canmovemap(int by) const;
    shown movemap(int by);

private:
    shown replacedocument(std::unique_ptr<ds1t> fresh);
    shown travel(const editstep* (edithistory::*way)(ds1t&));
    static shown readtext(const std::string& text, cellblock& block);
    editview view() const;
    shown record(editstep step);
    shown apply(editstep step);
    shown showstep(const editview& view, bool whole);
    shown paintstep(editstep step);
    shown changedcells();
    shown findfrom(searchway way);
    // the selection tools (editorselect.cpp)
    cellselection selectedcells() const;
    void makeselection(const cellselection& cells);
    shown showselection() const;
    shown selectpress(toolbutton button, cellxy pointer, bool shift, bool ctrl);
    shown selectrelease(toolbutton button, cellxy pointer);
    shown selectlost();
    shown layerschanged() const;

    std::unique_ptr<ds1t> ds1_ = ds1t::create();
    std::string filename_;
    bool made_ = false;
    edithistory history_;  // the edits since the last load or New
    savepoint saved_;
    mapsshown maps_;
    gridselection selection_;
    findmemory search_;
    toolbox tools_;
    cellxy dragfrom_;                      // Drag's current cell at its last press
    std::optional<selecttool> selecting_;  // a selection tool's press held
};
