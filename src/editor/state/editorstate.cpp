// The editor state's document, view and history; its other operations are
// in editoredits.cpp (the cell commands and the Map menu), editorpaint.cpp
// (the tools and the grid's presses) and editorsearch.cpp (Find, Replace,
// Count).
#include "editorstate.h"

#include <algorithm>
#include <utility>

#include "blocktext.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "statustext.h"

std::vector<censusentry> editorstate::census() const
{
    return ::census(*ds1_, maps_.edited());
}

statusview editorstate::status(bool pointing, cellxy pointer, int zoom) const
{
    statusview v;
    v.pointing = pointing && pointer.col < ds1_->columns() && pointer.row < ds1_->rows();
    v.col = pointer.col;
    v.row = pointer.row;
    if (v.pointing)
        v.cell = cell(pointer.col, pointer.row);
    v.tool = tools_.Tool();
    v.brush = &tools_.Brush();
    v.zoom = zoom;
    const cellrect bounds = selection_.bounds();
    v.selcols = bounds.width();
    v.selrows = bounds.height();
    if (selection_.shape) {
        v.shaped = true;
        v.selcells = selection_.shape->isrectangle() ? 0 : selection_.shape->count();
    }
    return v;
}

shown editorstate::load(const std::string& filename)
{
    std::unique_ptr<ds1t> fresh;
    std::string name;
    try {
        name = filename;
        fresh = readds1(filename);
    } catch (...) {
        return refused();
    }
    shown s = replacedocument(std::move(fresh));
    filename_ = std::move(name);
    return s;
}

shown editorstate::newdocument(std::unique_ptr<ds1t> fresh)
{
    shown s = replacedocument(std::move(fresh));
    filename_.clear();
    s.inspector = true;
    return s;
}

// A document in place of the one shown, as a load puts it: the history
// afresh, only the current cell selected, the whole document anew.
shown editorstate::replacedocument(std::unique_ptr<ds1t> fresh)
{
    // an edit under way goes with the document it was made on
    tools_.lost();
    tools_.takechanged();
    tools_.forgetlast();
    ds1_ = std::move(fresh);
    maps_.fit(ds1_->maplayers());
    made_ = true;
    history_.clear();
    saved_.mark(history_);
    search_.scope.reset();
    // the current cell stays, inside the document's size
    selection_ = gridselection::at(
        {std::min(selection_.current.col, ds1_->columns() - 1), std::min(selection_.current.row, ds1_->rows() - 1)});
    shown s;
    s.document = true;
    s.map = maps_.edited();
    s.allcells = true;
    s.renew = true;
    s.selection = selection_.area;
    s.layers = true;
    return s;
}

shown editorstate::save(const std::string& filename)
{
    try {
        std::string name = filename;
        writeds1(*ds1_, filename);
        filename_ = std::move(name);
    } catch (...) {
        return refused();
    }
    saved_.mark(history_);
    return {};
}

shown editorstate::exportend(const std::string& filename, endpart how)
{
    try {
        if (how == endpart::raw)
            exportraw(*ds1_, filename);
        else
            exportfiltered(*ds1_, filename);
    } catch (...) {
        return refused();
    }
    return {};
}

shown editorstate::choosemap(int map)
{
    shown s = endpaint();
    tools_.forgetlast();
    maps_.edit(map);
    selection_ = gridselection::at(selection_.current);
    shown chosen;
    chosen.map = map;
    chosen.allcells = true;
    chosen.renew = true;
    chosen.selection = selection_.area;
    chosen.layers = true;
    chosen.status = true;
    return s.then(std::move(chosen));
}

shown editorstate::mapbeneath(int map)
{
    maps_.beneath(map, ds1_->maplayers());
    return layerschanged();
}

shown editorstate::showmap(int map, bool on)
{
    if (map < 1 || map > ds1_->maplayers())
        return {};
    maps_.shows(map, on);
    return layerschanged();
}

shown editorstate::mapstrength(int map, int percent)
{
    if (map < 1 || map > ds1_->maplayers())
        return {};
    maps_.strength(map, percent);
    return layerschanged();
}

shown editorstate::stepstrength(int map, int by)
{
    return mapstrength(map, mapsshown::stepped(maps_.strength(map), by));
}

// The maps shown or their strengths changed: every cell's colour anew.
shown editorstate::layerschanged() const
{
    shown s;
    s.colours = true;
    s.layers = true;
    return s;
}

shown editorstate::undo()
{
    return travel(&edithistory::undo);
}

shown editorstate::redo()
{
    return travel(&edithistory::redo);
}

// An undo or a redo, shown with the view of the step it undid or made.
shown editorstate::travel(const editstep* (edithistory::*way)(ds1t&))
{
    const editstep* step = nullptr;
    try {
        step = (history_.*way)(*ds1_);
    } catch (...) {
        return refused();
    }
    return step ? showstep(*step, step->whole != nullptr) : shown{};
}

// The block of a text, or a refusal with the code's message alone: where
// the text goes wrong is ds1tool's to say.
shown editorstate::readtext(const std::string& text, cellblock& block)
{
    try {
        block = readblock(text);
    } catch (const ds1error& e) {
        shown s;
        s.error = ds1error(e.code());
        return s;
    }
    return {};
}

// What an edit keeps to show when it is undone and redone: the map edited,
// the current cell and the selection.
editview editorstate::view() const
{
    return {maps_.edited(), selection_.current.col, selection_.current.row, selection_.area, selection_.shape};
}

// An edit made on the selection: kept in the history, the map's cells and
// the inspector anew.
shown editorstate::record(editstep step)
{
    saved_.record(history_, std::move(step));
    shown s;
    s.allcells = true;
    s.inspector = true;
    return s;
}

// A change of the whole document made: kept in the history, and shown with
// the document as it is now.
shown editorstate::apply(editstep step)
{
    const editview shows = step;
    saved_.record(history_, std::move(step));
    return showstep(shows, true);
}

// The document as it is now with a view of it: its map edited (another map
// as the selector's change makes it), its cell current and its selection;
// after a change of the whole document also its maps' count and summary,
// and Find's scope forgotten (its map or selection may be another now).
shown editorstate::showstep(const editview& view, bool whole)
{
    shown s;
    if (maps_.edited() != view.map) {
        s = endpaint();
        tools_.forgetlast();
        s.renew = true;
    }
    if (whole) {
        s.document = true;
        search_.scope.reset();
    }
    maps_.fit(ds1_->maplayers());
    maps_.edit(view.map);
    // a selection of another shape than a rectangle comes back as it was,
    // its bounding rectangle's top-left corner current
    selection_ = {{view.col, view.row}, view.selection, view.shape};
    if (view.shape)
        selection_.area = gridselection::at(selection_.current).area;
    s.map = view.map;
    s.allcells = true;
    s.current = selection_.current;
    s.selection = selection_.area;
    s.shape = selection_.shape;
    s.inspector = true;
    s.layers = true;
    s.status = true;
    return s;
}
