// Form1's handlers: each reads its control or its event's cells, calls the
// editor state and shows what it returns. The controls' places are in
// formlayout.cpp, the menus and the tool bar in formbars.cpp (from the
// table in commandtable.cpp), what is shown in formshow.cpp.
#include "tform1.h"

#include <string>

#include "blocktext.h"
#include "celldialog.h"
#include "documentdialogs.h"
#include "manual.h"
#include "paint/brushpaint.h"
#include "paletteitems.h"
#include "searchdialogs.h"
#include "tapplication.h"
#include "tclipboard.h"

namespace {

std::string number(int n)
{
    return std::to_string(n);
}

toolbutton buttonof(gridbutton b)
{
    return b == gridbutton::left ? toolbutton::left : b == gridbutton::right ? toolbutton::right : toolbutton::middle;
}

// The pointer's cell, which may lie off the map.
cellxy pointerof(const gridstate& s)
{
    return {s.PointerCol(), s.PointerRow()};
}

}  // namespace

TForm1::TForm1()
{
    placecontrols();
    makedialogs();
    makebars();
    connect();
    refreshstatus();
}

// The events, once the window is built.
void TForm1::connect()
{
    ListBox1->OnClick = [this] { ListBox1Click(); };
    map->OnClick = [this] { mapClick(); };
    map->OnMouseDown = [this] { mapMouseDown(); };
    map->OnMouseUp = [this] { mapMouseUp(); };
    map->OnDblClick = [this] { mapDblClick(); };
    map->OnMouseMove = [this] { mapMouseMove(); };
    map->OnMouseLost = [this] { mapMouseLost(); };
    map->OnChange = [this] { mapChange(); };
    // screen readers name a cell by its bytes in the map edited
    map->OnCellBytes = [this](int col, int row) {
        const cellt cell = editor.cell(col, row);
        return cellbytes{cell.props[0], cell.props[1], cell.props[2], cell.props[3]};
    };
    Button1->OnClick = [this] { Button1Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    ScrollBar1->OnChange = [this] { ScrollBar1Change(); };
    OnKeyDown = [this](TKeyPress& key) { FormKeyDown(key); };
    OnDropFiles = [this](const std::vector<std::string>& files) { FormDropFiles(files); };
}

// The editor state told the grid's current cell and selection, which the
// grid's mouse and keys make.
editorstate& TForm1::state()
{
    editor.select(selected());
    return editor;
}

gridselection TForm1::selected() const
{
    const gridstate::area s = map->Selection();
    return {{map->Col(), map->Row()}, {s.left, s.top, s.right, s.bottom}};
}

void TForm1::ScrollBar1Change()
{
    // the selector shows the map that the editor state made the one edited
    if (ScrollBar1->Position() == editor.maps().edited())
        return;
    show(state().endpaint());
    show(state().choosemap(ScrollBar1->Position()));
}

void TForm1::Button1Click()
{
    if (!OpenDialog1->Execute())
        return;
    show(state().load(OpenDialog1->FileName));
}

void TForm1::openfile(const std::string& filename)
{
    OpenDialog1->FileName = filename;
    show(state().load(filename));
}

void TForm1::Button5Click()
{
    if (!SaveDialog1->Execute())
        return;
    show(state().save(SaveDialog1->FileName));
}

void TForm1::Button2Click()
{
    if (!SaveDialog2->Execute())
        return;
    show(state().exportend(SaveDialog2->FileName, editorstate::endpart::raw));
}

void TForm1::Button3Click()
{
    if (!SaveDialog2->Execute())
        return;
    show(state().exportend(SaveDialog2->FileName, editorstate::endpart::filtered));
}

void TForm1::mapClick()
{
    Label4->Caption("X: " + number(map->Col()));
    Label5->Caption("Y: " + number(map->Row()));
    const cellt cell = editor.cell(map->Col(), map->Row());
    Label1->Caption(number(cell.props[0]));
    Label2->Caption(number(cell.props[1]));
    Label3->Caption(number(cell.props[2]));
    Label13->Caption(number(cell.props[3]));
}

// A painting tool takes the pointer's cell, which the press does not make
// current; Drag the current cells of the press and the release.
void TForm1::mapMouseDown()
{
    const gridstate& s = map->State();
    show(state().press(buttonof(s.Button()), pointerof(s), map->Shifted(), map->Ctrled()));
}

void TForm1::mapMouseUp()
{
    const gridstate& s = map->State();
    show(state().release(buttonof(s.Button()), pointerof(s), map->Shifted(), move->Checked()));
}

void TForm1::mapDblClick()
{
    // a double-click of a painting or selection tool is two clicks of it
    if (!editor.tools().Points())
        editcell();
}

void TForm1::mapMouseMove()
{
    show(state().move(pointerof(map->State())));
}

// The mouse lost during a press: a stroke stays as far as it went, as one
// step; a line or rectangle not placed yet is taken back.
void TForm1::mapMouseLost()
{
    show(state().lost());
}

void TForm1::mapChange()
{
    // the grid's rectangle of several cells may have replaced a selection
    // of another shape
    if (map->Shape() != state().selection().shape)
        map->Shape(editor.selection().shape);
    refreshstatus();
    minimapframe();
}

void TForm1::FormKeyDown(TKeyPress& key)
{
    if ((key.Key == TKeyPress::Menu || (key.Key == TKeyPress::F10 && key.Shift && !key.Ctrl && !key.Alt)) &&
        map->Focused()) {
        key.Handled = true;
        map->CancelPress();
        gridmenu();
        return;
    }
    // a command's key, where it acts: the cell commands on the grid only;
    // Memo2 keeps its own undo of what is typed into it, and its other keys.
    // A command during a press on the grid first forgets the press, as a
    // menu or a dialog does: its release, on a document or a map that the
    // command may have changed, edits nothing.
    const command* c = commandof(commands_, key);
    if (!c || (c->scope == keyscope::grid && !map->Focused()) || (c->scope == keyscope::notmemo && Memo2->Focused()))
        return;
    key.Handled = true;
    map->CancelPress();
    c->run();
}

void TForm1::FormDropFiles(const std::vector<std::string>& files)
{
    if (!files.empty())
        openfile(files.front());
}

void TForm1::undo()
{
    show(state().undo());
}

void TForm1::redo()
{
    show(state().redo());
}

void TForm1::colourview()
{
    map->Colours(!map->Colours());
}

void TForm1::zoomin()
{
    map->Look().zoomin();
}

void TForm1::zoomout()
{
    map->Look().zoomout();
}

void TForm1::actualsize()
{
    map->Look().actualsize();
}

void TForm1::choosetool(toolkind tool)
{
    // a press held is forgotten first: a stroke under way ends as one step
    map->PressSelects(tool == toolkind::drag);
    show(state().choosetool(tool));
    for (std::size_t i = 0; i < ToolBar1->Buttons.size(); ++i)
        ToolBar1->Buttons[i].Down = alltools[i].kind == tool;
    ToolBar1->Update();
}

void TForm1::applytool(bool shift, bool ctrl)
{
    show(state().applytool(shift, ctrl));
}

void TForm1::turnbrush(blockturn how)
{
    show(state().turnbrush(how));
}

void TForm1::brushfromclipboard()
{
    // no more of the text than the reader needs to refuse it
    show(state().brushfromtext(Clipboard.AsTextUpTo(blockreadmost)));
}

void TForm1::fillwithbrush()
{
    show(state().fillwithbrush());
}

void TForm1::brushcell()
{
    if (const std::optional<cellt> typed = askbrushcell(editor.tools().Brush().cells.front()))
        show(state().brush(onecell(*typed)));
}

void TForm1::showpalette()
{
    ListBox1->Visible(!ListBox1->Visible());
    refreshpalette();
}

void TForm1::showstatusbar()
{
    StatusBar1->Visible(!StatusBar1->Visible());
}

void TForm1::mapbeneath(int L)
{
    show(state().mapbeneath(L));
}

void TForm1::ListBox1Click()
{
    const int i = ListBox1->ItemIndex();
    if (i >= 0 && std::size_t(i) < palette_.size())
        show(state().brush(onecell(palettecell(palette_[std::size_t(i)]))));
}

void TForm1::saveas()
{
    SaveDialog3->FileName = editor.filename();
    if (!SaveDialog3->Execute())
        return;
    show(state().save(SaveDialog3->FileName));
}

void TForm1::exit()
{
    Close();
}

void TForm1::nextmap()
{
    ScrollBar1->Position(ScrollBar1->Position() + 1);  // its OnChange shows the map
}

void TForm1::previousmap()
{
    ScrollBar1->Position(ScrollBar1->Position() - 1);
}

void TForm1::newfile()
{
    std::unique_ptr<ds1t> fresh = asknew(editor.made() ? valuesof(editor.document()) : newvalues{});
    if (fresh)
        show(state().newdocument(std::move(fresh)));
}

void TForm1::properties()
{
    if (const std::optional<propertyvalues> typed = askproperties(editor.document()))
        show(state().properties(typed->filetype, typed->act, typed->names));
}

void TForm1::resizemaps()
{
    if (const std::optional<resizevalues> typed = askresize(editor.document()))
        show(state().resize(typed->columns, typed->rows, typed->dx, typed->dy));
}

void TForm1::maps()
{
    if (const std::optional<mapvalues> typed = askmaps(editor.document()))
        show(state().maps(typed->objmaps, typed->floormaps, typed->order));
}

void TForm1::movemapup()
{
    show(state().movemap(-1));
}

void TForm1::movemapdown()
{
    show(state().movemap(1));
}

void TForm1::keys()
{
    Application.ShowMessage("Keys", keylist(commands_));
}

void TForm1::manual()
{
    Application.OpenDocument(manualpage(Application.ExeName));
}

void TForm1::about()
{
    Application.ShowMessage("About ds1grid", "ds1grid " DS1_VERSION "\n"
                                             "An editor of .ds1 map files.\n"
                                             "Licence: MIT");
}

void TForm1::copycells()
{
    // (nothing of a selection beyond the map, before the first load)
    const std::string text = state().copytext();
    if (!text.empty())
        Clipboard.AsText(text);
}

void TForm1::cutcells()
{
    copycells();
    clearcells();
}

void TForm1::clearcells()
{
    show(state().clear());
}

void TForm1::pastecells()
{
    // no more of the text than the reader needs to refuse it
    show(state().paste(Clipboard.AsTextUpTo(blockreadmost)));
}

void TForm1::selectall()
{
    show(state().selectall());
}

void TForm1::selectnone()
{
    show(state().selectnone());
}

void TForm1::invertselection()
{
    show(state().invertselection());
}

void TForm1::turncells(blockturn how)
{
    show(state().turn(how));
}

void TForm1::editcell()
{
    const int col = map->Col(), row = map->Row();
    if (const std::optional<cellt> typed = askcell(col, row, editor.cell(col, row)))
        show(state().fill(*typed));
}

void TForm1::find()
{
    const std::optional<findvalues> typed =
        askpattern("Find", {editor.search().pattern, searchwhere::everymap}, state().selection().several());
    if (typed)
        show(state().find(typed->pattern, typed->where));
}

void TForm1::findnext()
{
    if (!editor.canfindagain())
        find();
    else
        show(state().findagain(searchway::next));
}

void TForm1::findprevious()
{
    if (!editor.canfindagain())
        find();
    else
        show(state().findagain(searchway::previous));
}

void TForm1::replacecells()
{
    const bool selected = state().selection().several();
    const findmemory& last = editor.search();
    const std::optional<replacevalues> typed = askreplace(
        {last.pattern, last.replacement, selected ? searchwhere::selection : searchwhere::thismap}, selected);
    if (typed)
        show(state().replace(typed->pattern, typed->replacement, typed->where));
}

void TForm1::countmatches()
{
    const std::optional<findvalues> typed =
        askpattern("Count", {editor.search().pattern, searchwhere::everymap}, state().selection().several());
    if (typed)
        show(state().count(typed->pattern, typed->where));
}
