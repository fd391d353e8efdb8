#include "tform1.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "blocktext.h"
#include "celldialog.h"
#include "displaytext.h"
#include "documentdialogs.h"
#include "edits/editops.h"
#include "edits/headerstep.h"
#include "edits/mapsstep.h"
#include "edits/namesstep.h"
#include "edits/resizestep.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "format/ds1error.h"
#include "format/gridchar.h"
#include "format/readds1.h"
#include "format/summary.h"
#include "format/writeds1.h"
#include "gridspeech.h"
#include "io/textnewline.h"
#include "manual.h"
#include "paint/brushpaint.h"
#include "palette.h"
#include "statustext.h"
#include "tapplication.h"
#include "tclipboard.h"
#include "toolicons.h"
#include "tpopupmenu.h"

namespace {

// The designed client area; the frame makes it 696 x 587 outside.
constexpr int clientwidth = 688;
constexpr int clientheight = 553;
// The grid's designed height, and the least it shrinks to: five rows of
// cells at the size at start, with a scroll bar under them.
constexpr int gridheight = 345;
constexpr int mingridheight = 100;
// The palette's width at the right edge.
constexpr int palettewidth = 190;

TFont windowfont()
{
    return {"MS Sans Serif", 11, false, TFontCharset::Ansi};
}

TFont gridfont()
{
    return {"Courier New", 13, true, TFontCharset::Ansi};
}

TFont largefont()
{
    return {"Courier New", 19, true, TFontCharset::EastEurope};
}

template <class T>
std::unique_ptr<T> place(TForm& form, const char* name, int left, int top, int width, int height)
{
    auto control = std::make_unique<T>(form);
    control->Name(name);
    control->SetBounds(left, top, width, height);
    return control;
}

template <class T>
std::unique_ptr<T> captioned(TForm& form, const char* name, int left, int top, int width, int height,
                             const char* caption)
{
    auto control = place<T>(form, name, left, top, width, height);
    control->Caption(caption);
    return control;
}

std::unique_ptr<TLabel> large(TForm& form, const char* name, int left, int top, int width, int height,
                              const char* caption)
{
    auto label = place<TLabel>(form, name, left, top, width, height);
    label->Font(largefont());
    label->Caption(caption);
    return label;
}

std::string number(int n)
{
    return std::to_string(n);
}

// Whether the clipboard holds a block of cells that Paste can take.
bool clipboardblock()
{
    try {
        readblock(Clipboard.AsTextUpTo(blockreadmost));
        return true;
    } catch (const ds1error&) {
        return false;
    }
}

// The clipboard's block; a text that is not one shows the code's message
// ("Invalid numeric input"): where the text goes wrong is ds1tool's to say.
cellblock clipboardcells()
{
    // no more of the text than the reader needs to refuse it
    const std::string text = Clipboard.AsTextUpTo(blockreadmost);
    try {
        return readblock(text);
    } catch (const ds1error& e) {
        throw ds1error(e.code());
    }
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

std::string lower(std::string_view name)
{
    std::string text(name);
    for (char& c : text)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

}  // namespace

TForm1::TForm1()
{
    Name("Form1");
    Caption("Form1");
    Font(windowfont());
    Position(192, 107);
    ClientSize(clientwidth, clientheight);

    map = place<TStringGrid>(*this, "map", 0, 0, clientwidth, gridheight);
    map->Font(gridfont());
    map->TabOrder(3);
    Button1 = captioned<TButton>(*this, "Button1", 16, 352, 75, 25, "Load");
    Button1->TabOrder(0);
    Button5 = captioned<TButton>(*this, "Button5", 16, 416, 75, 25, "Save");
    Button5->TabOrder(1);
    Memo2 = place<TMemo>(*this, "Memo2", 270, 376, 415, 180);
    Memo2->TabOrder(2);
    move = captioned<TCheckBox>(*this, "move", 176, 360, 57, 17, "move?");
    move->TabOrder(4);
    Button2 = captioned<TButton>(*this, "Button2", 272, 348, 177, 25, "Save end part of ds1 to file (RAW)");
    Button2->TabOrder(5);
    ScrollBar1 = place<TScrollBar>(*this, "ScrollBar1", 152, 424, 73, 13);
    ScrollBar1->Min(1);
    ScrollBar1->Max(20);
    ScrollBar1->Position(1);
    ScrollBar1->TabOrder(6);
    Button3 = captioned<TButton>(*this, "Button3", 488, 348, 193, 25, "Save end part of ds1 to file (Filtered)");
    Button3->TabOrder(7);

    Label21 = captioned<TLabel>(*this, "Label21", 152, 408, 27, 13, "Map: ");
    Label10 = captioned<TLabel>(*this, "Label10", 6, 448, 30, 13, "Props:");
    Label1 = large(*this, "Label1", 6, 464, 11, 22, "1");
    Label2 = large(*this, "Label2", 6, 488, 11, 22, "1");
    Label3 = large(*this, "Label3", 6, 512, 11, 22, "1");
    Label13 = large(*this, "Label13", 6, 536, 11, 22, "1");
    Label4 = large(*this, "Label4", 134, 464, 22, 22, "X:");
    Label5 = large(*this, "Label5", 134, 488, 22, 22, "Y:");

    // The grid takes whatever room the window has beyond its designed size;
    // the controls under it keep their arrangement and follow the bottom
    // edge, Memo2 the right edge too. Smaller, the grid shrinks to a few
    // rows, and there the window stops.
    map->Anchors({true, true, true, true});
    for (TControl* c : std::initializer_list<TControl*>{
             Button1.get(), Button5.get(), move.get(), Button2.get(), ScrollBar1.get(), Button3.get(), Label21.get(),
             Label10.get(), Label1.get(), Label2.get(), Label3.get(), Label13.get(), Label4.get(), Label5.get()})
        c->Anchors({true, false, false, true});
    Memo2->Anchors({false, false, true, true});
    MinClientSize(clientwidth, clientheight - gridheight + mingridheight);

    // What screen readers call the controls that show no name of their own.
    map->AccessibleName("Cells");
    ScrollBar1->AccessibleName("Map");
    Memo2->AccessibleName("Summary");
    Label1->AccessibleName("Props 1");
    Label2->AccessibleName("Props 2");
    Label3->AccessibleName("Props 3");
    Label13->AccessibleName("Props 4");

    OpenDialog1 = std::make_unique<TOpenDialog>();
    OpenDialog1->Title = "Open File";
    OpenDialog1->Filter = ".ds1 files|*.ds1";
    OpenDialog1->DefaultExt = "ds1";

    SaveDialog1 = std::make_unique<TSaveDialog>();
    SaveDialog1->Title = "Save file";
    SaveDialog1->Filter = ".ds1|*.ds1";
    SaveDialog1->DefaultExt = "ds1";
    SaveDialog1->OverwritePrompt = true;
    SaveDialog1->PathMustExist = true;
    SaveDialog1->FileMustExist = true;

    SaveDialog2 = std::make_unique<TSaveDialog>();
    SaveDialog2->Filter = "txt|*.txt";
    SaveDialog2->DefaultExt = "txt";
    SaveDialog2->OverwritePrompt = true;
    SaveDialog2->PathMustExist = true;

    SaveDialog3 = std::make_unique<TSaveDialog>();
    SaveDialog3->Title = "Save As";
    SaveDialog3->Filter = ".ds1 files|*.ds1";
    SaveDialog3->DefaultExt = "ds1";
    SaveDialog3->OverwritePrompt = true;
    SaveDialog3->PathMustExist = true;

    // the menu bar and the tool bar above the designed client area, the
    // status bar under it and the palette at its right: it keeps its size
    commands_ = maketable();
    MainMenu1 = std::make_unique<TMainMenu>(*this, menubar());
    ToolBar1 = std::make_unique<TToolBar>(*this, toolbuttons());
    StatusBar1 = std::make_unique<TStatusBar>(*this);
    ListBox1 = std::make_unique<TListBox>(*this);
    ListBox1->Name("ListBox1");
    ListBox1->AccessibleName("Palette");
    ListBox1->TabOrder(8);
    DockRight(*ListBox1, palettewidth);
    ListBox1->Visible(false);
    ListBox1->OnItemText = [this](int i) {
        const censusentry& e = palette_[std::size_t(i)];
        const cellbytes bytes{std::uint8_t(e.value >> 24), std::uint8_t(e.value >> 16), std::uint8_t(e.value >> 8),
                              std::uint8_t(e.value)};
        return cellname(displaychar(gridbyte(bytes[0])), &bytes) + ": " + std::to_string(e.count) +
               (e.count == 1 ? " cell" : " cells");
    };
    ListBox1->OnItemColour = [this](int i) {
        const rgb c = palette[palette_[std::size_t(i)].value >> 24];
        return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    };
    ListBox1->OnClick = [this] { ListBox1Click(); };

    // The events, once the window is built.
    map->OnClick = [this] { mapClick(); };
    map->OnMouseDown = [this] { mapMouseDown(); };
    map->OnMouseUp = [this] { mapMouseUp(); };
    map->OnDblClick = [this] { mapDblClick(); };
    map->OnMouseMove = [this] { mapMouseMove(); };
    map->OnMouseLost = [this] { mapMouseLost(); };
    map->OnChange = [this] { mapChange(); };
    // screen readers name a cell by its bytes in the map shown
    map->OnCellBytes = [this](int col, int row) {
        const cellt cell = ds1->cell(curmap, col, row);
        return cellbytes{cell.props[0], cell.props[1], cell.props[2], cell.props[3]};
    };
    Button1->OnClick = [this] { Button1Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    ScrollBar1->OnChange = [this] { ScrollBar1Change(); };
    OnKeyDown = [this](TKeyPress& key) { FormKeyDown(key); };
    OnDropFiles = [this](const std::vector<std::string>& files) { FormDropFiles(files); };
    refreshstatus();
}

void TForm1::redraw()
{
    curmap = ScrollBar1->Position();
    Label21->Caption("Map: " + number(curmap));
    map->ColCount(ds1->columns());
    map->RowCount(ds1->rows());
    for (int y = 0; y < ds1->rows(); ++y)
        for (int x = 0; x < ds1->columns(); ++x)
            redrawcell(x, y);
    refreshpalette();
}

// A cell's letter and colour; where it is 0 and the map beneath is not,
// that one's colour, faint, in every view.
void TForm1::redrawcell(int x, int y)
{
    const std::uint8_t b = ds1->cell(curmap, x, y).props[0];
    map->Cells(x, y, displaychar(gridbyte(b)));
    const std::uint8_t under = beneath ? ds1->cell(beneath, x, y).props[0] : 0;
    if (showsbeneath(b, under))
        map->CellColour(x, y, faint(palette[under]), true);
    else
        map->CellColour(x, y, palette[b]);
}

void TForm1::ScrollBar1Change()
{
    endpaint();
    tools.forgetlast();
    redraw();
    map->Renew();
    collapse();
}

void TForm1::Button1Click()
{
    if (!OpenDialog1->Execute())
        return;
    load();
}

void TForm1::openfile(const std::string& filename)
{
    OpenDialog1->FileName = filename;
    load();
}

// Load with the name in OpenDialog1; a failed load changes nothing, also
// not the history.
void TForm1::load()
{
    replace(readds1(OpenDialog1->FileName));
    filename = OpenDialog1->FileName;
}

// A document in place of the one shown, as a load puts it: the history
// afresh, the selector's range, the grid and the summary.
void TForm1::replace(std::unique_ptr<ds1t> fresh)
{
    // an edit under way goes with the document it was made on
    tools.lost();
    tools.takechanged();
    tools.forgetlast();
    ds1 = std::move(fresh);
    if (beneath > ds1->maplayers())
        beneath = 0;
    made_ = true;
    history.clear();
    findscope_.reset();
    ScrollBar1->Max(ds1->maplayers());
    redraw();
    map->Renew();
    collapse();
    summary();
}

void TForm1::summary()
{
    Memo2->Lines.Clear();
    for (const std::string& line : summarylines(*ds1))
        Memo2->Lines.Add(displaytext(line));
}

void TForm1::Button5Click()
{
    if (!SaveDialog1->Execute())
        return;
    writeds1(*ds1, SaveDialog1->FileName);
    filename = SaveDialog1->FileName;
}

void TForm1::Button2Click()
{
    if (!SaveDialog2->Execute())
        return;
    exportraw(*ds1, SaveDialog2->FileName);
}

void TForm1::Button3Click()
{
    if (!SaveDialog2->Execute())
        return;
    exportfiltered(*ds1, SaveDialog2->FileName);
}

void TForm1::mapClick()
{
    Label4->Caption("X: " + number(map->Col()));
    Label5->Caption("Y: " + number(map->Row()));
    const cellt cell = ds1->cell(curmap, map->Col(), map->Row());
    Label1->Caption(number(cell.props[0]));
    Label2->Caption(number(cell.props[1]));
    Label3->Caption(number(cell.props[2]));
    Label13->Caption(number(cell.props[3]));
}

void TForm1::mapMouseDown()
{
    if (tools.Paints()) {
        // a painting tool: the pointer's cell, which the press does not make current
        const gridstate& s = map->State();
        paintstep(tools.press(*ds1, curmap, buttonof(s.Button()), pointerof(s), map->Shifted(), view()));
        redrawchanged();
        return;
    }
    downcol = std::uint8_t(map->Col());
    downrow = std::uint8_t(map->Row());
}

void TForm1::mapMouseUp()
{
    if (tools.Paints()) {
        const gridstate& s = map->State();
        editstep step = tools.release(buttonof(s.Button()), pointerof(s));
        redrawchanged();
        paintstep(std::move(step));
        return;
    }
    // a press and release with Shift held select cells and edit none
    if (map->Shifted())
        return;
    upcol = std::uint8_t(map->Col());
    uprow = std::uint8_t(map->Row());
    editstep step = dragstep(*ds1, curmap, downcol, downrow, upcol, uprow, move->Checked());
    // the cells selected at the release: after a left press the release's
    // cell alone, after a right or middle press those selected before it
    step.selection = selection();
    history.record(std::move(step));
    redraw();
}

void TForm1::mapDblClick()
{
    // a double-click of a painting tool is two clicks of it
    if (!tools.Paints())
        editcell();
}

void TForm1::mapMouseMove()
{
    if (tools.Busy()) {
        tools.move(pointerof(map->State()));
        redrawchanged();
    }
    refreshstatus();
}

// The mouse lost during a press: a stroke stays as far as it went, as one
// step; a line or rectangle not placed yet is taken back.
void TForm1::mapMouseLost()
{
    paintstep(tools.lost());
    redrawchanged();
}

void TForm1::mapChange()
{
    refreshstatus();
}

// An edit of a painting tool that ended: one step of the history, the
// palette and the inspector as the cells are now.
void TForm1::paintstep(editstep step)
{
    if (!step.changes.empty()) {
        history.record(std::move(step));
        refreshpalette();
        mapClick();
    }
    refreshstatus();
}

// An edit under way ends as a lost mouse ends it.
void TForm1::endpaint()
{
    if (tools.Busy())
        mapMouseLost();
}

// The cells an edit changed since the last look, drawn anew.
void TForm1::redrawchanged()
{
    for (const cellxy& c : tools.takechanged())
        if (c.col >= 0 && c.row >= 0 && c.col < ds1->columns() && c.row < ds1->rows() && c.col < map->ColCount() &&
            c.row < map->RowCount())
            redrawcell(c.col, c.row);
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
    for (const commandmenu& menu : commands_)
        for (const command& c : menu.commands)
            for (const commandkey& k : c.keys) {
                if (!ispressed(k, key))
                    continue;
                if ((c.scope == keyscope::grid && !map->Focused()) ||
                    (c.scope == keyscope::notmemo && Memo2->Focused()))
                    return;
                key.Handled = true;
                map->CancelPress();
                c.run();
                return;
            }
}

void TForm1::FormDropFiles(const std::vector<std::string>& files)
{
    if (!files.empty())
        openfile(files.front());
}

void TForm1::undo()
{
    if (const editstep* step = history.undo(*ds1))
        show(*step);
}

void TForm1::redo()
{
    if (const editstep* step = history.redo(*ds1))
        show(*step);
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

std::vector<commandmenu> TForm1::maketable()
{
    const auto key = [](char k) { return commandkey{k}; };
    const auto ctrl = [](char k) { return commandkey{k, true}; };
    const auto ctrlshift = [](char k) { return commandkey{k, true, true}; };
    const auto ctrlanyshift = [](char k) { return commandkey{k, true, false, false, true}; };
    const auto alt = [](char k) { return commandkey{k, false, false, true}; };
    command line;
    line.caption = "-";
    const keyscope grid = keyscope::grid, notmemo = keyscope::notmemo, anywhere = keyscope::anywhere;
    const auto sized = [this] { return selection() != cellrect{0, 0, map->ColCount() - 1, map->RowCount() - 1}; };
    // clang-format off
    return {
        {"&File",
         {
             {"&New...", {ctrl('N')}, anywhere, false, {}, [this] { newfile(); }, {}},
             {"&Open...", {ctrl('O')}, anywhere, false, {}, [this] { Button1Click(); }, {}},
             {"&Save", {ctrl('S')}, anywhere, false, {}, [this] { Button5Click(); }, {}},
             {"Save &As...", {ctrlshift('S')}, anywhere, false, {}, [this] { saveas(); }, {}},
             line,
             {"Export end part (&raw)...", {}, anywhere, false, {}, [this] { Button2Click(); }, {}},
             {"Export end part (&filtered)...", {}, anywhere, false, {}, [this] { Button3Click(); }, {}},
             line,
             {"E&xit", {}, anywhere, false, {}, [this] { exit(); }, {}},
         }},
        {"&Edit",
         {
             {"&Undo", {ctrl('Z')}, notmemo, true, [this] { return history.undoable() > 0; }, [this] { undo(); }, {}},
             {"&Redo", {ctrlanyshift('Y'), ctrlshift('Z')}, notmemo, true, [this] { return history.redoable() > 0; },
              [this] { redo(); }, {}},
             {"-", {}, anywhere, true, {}, {}, {}},
             {"Cu&t", {ctrl('X')}, grid, true, {}, [this] { cutcells(); }, {}},
             {"&Copy", {ctrl('C')}, grid, true, {}, [this] { copycells(); }, {}},
             {"&Paste", {ctrl('V')}, grid, true, [] { return clipboardblock(); }, [this] { pastecells(); }, {}},
             {"Cl&ear", {{TKeyPress::Delete, false, false, false, true}}, grid, true, {}, [this] { clearcells(); }, {}},
             {"Select &all", {ctrl('A')}, grid, true, sized, [this] { selectall(); }, {}},
             {"E&dit cell...", {{TKeyPress::F2, false, false, false, true}, {TKeyPress::Return, false, false, false, true}},
              grid, true, {}, [this] { editcell(); }, {}},
             {"Use clipboard as &brush", {}, anywhere, false, [] { return clipboardblock(); },
              [this] { brushfromclipboard(); }, {}},
             {"Fill selection &with brush", {}, anywhere, false, {}, [this] { fillwithbrush(); }, {}},
             line,
             {"&Find...", {ctrl('F')}, anywhere, false, {}, [this] { find(); }, {}},
             {"Find &next", {key(TKeyPress::F3)}, anywhere, false, {}, [this] { findnext(); }, {}},
             {"Find pre&vious", {{TKeyPress::F3, false, true}}, anywhere, false, {}, [this] { findprevious(); }, {}},
             {"Rep&lace...", {ctrl('H')}, notmemo, false, {}, [this] { replacecells(); }, {}},
             {"C&ount...", {}, anywhere, false, {}, [this] { countmatches(); }, {}},
         }},
        {"&View",
         {
             {"&Colour view", {ctrlanyshift('K')}, notmemo, true, {}, [this] { colourview(); },
              [this] { return map->Colours(); }},
             {"Zoom &in", {ctrlanyshift('+')}, notmemo, true, [this] { return map->Look().CanZoomIn(); },
              [this] { zoomin(); }, {}},
             {"Zoom &out", {ctrlanyshift('-')}, notmemo, true, [this] { return map->Look().CanZoomOut(); },
              [this] { zoomout(); }, {}},
             {"Actual &size", {ctrlanyshift('0')}, notmemo, true, [this] { return !map->Look().AtActualSize(); },
              [this] { actualsize(); }, {}},
             line,
             {"&Next map", {alt(TKeyPress::PageDown)}, anywhere, false,
              [this] { return ScrollBar1->Position() < ScrollBar1->Max(); }, [this] { nextmap(); }, {}},
             {"&Previous map", {alt(TKeyPress::PageUp)}, anywhere, false,
              [this] { return ScrollBar1->Position() > ScrollBar1->Min(); }, [this] { previousmap(); }, {}},
             line,
             {"Pa&lette", {key(TKeyPress::F9)}, anywhere, false, {}, [this] { showpalette(); },
              [this] { return ListBox1 && ListBox1->Visible(); }},
             {"Status &bar", {}, anywhere, false, {}, [this] { showstatusbar(); },
              [this] { return !StatusBar1 || StatusBar1->Visible(); }},
             {"Map b&eneath", {}, anywhere, false, {}, {}, {}, false, beneathmenu()},
         }},
        {"&Tools", toolmenu()},
        {"&Map",
         {
             {"&Properties...", {}, anywhere, false, {}, [this] { properties(); }, {}},
             {"Re&size...", {}, anywhere, false, {}, [this] { resizemaps(); }, {}},
             {"&Maps...", {}, anywhere, false, {}, [this] { maps(); }, {}},
             line,
             {"Move map &up", {}, anywhere, false, [this] { return curmap > 1 && curmap <= ds1->maplayers(); },
              [this] { movemapup(); }, {}},
             {"Move map &down", {}, anywhere, false, [this] { return curmap < ds1->maplayers(); },
              [this] { movemapdown(); }, {}},
         }},
        {"&Help",
         {
             {"&Keys", {key(TKeyPress::F1)}, anywhere, false, {}, [this] { keys(); }, {}},
             {"&Manual", {{TKeyPress::F1, false, true}}, anywhere, false, {}, [this] { manual(); }, {}},
             {"&About ds1grid", {}, anywhere, false, {}, [this] { about(); }, {}},
         }},
    };
    // clang-format on
}

// The Tools menu: a radio item a tool, with its key on the grid, and the
// brush's cell.
std::vector<command> TForm1::toolmenu()
{
    std::vector<command> menu;
    for (const toolinfo& t : alltools) {
        command c;
        // the tool's key is the letter it is underlined by ("P&ick")
        const std::string name(t.name);
        std::size_t at = name.find(t.key);
        if (at == std::string::npos)
            at = name.find(char(t.key - 'A' + 'a'));
        if (at == std::string::npos)
            at = 0;
        c.caption = name.substr(0, at) + "&" + name.substr(at);
        c.keys = {commandkey{t.key}};
        c.scope = keyscope::grid;
        const toolkind kind = t.kind;
        c.run = [this, kind] { choosetool(kind); };
        c.checked = [this, kind] { return tools.Tool() == kind; };
        c.radio = true;
        menu.push_back(std::move(c));
    }
    command line;
    line.caption = "-";
    menu.push_back(line);
    const auto paints = [this] { return tools.Paints(); };
    command apply;
    apply.caption = "&Apply tool";
    apply.keys = {commandkey{TKeyPress::Space}};
    apply.scope = keyscope::grid;
    apply.enabled = paints;
    apply.run = [this] { applytool(false); };
    menu.push_back(std::move(apply));
    command shifted;
    shifted.caption = "Apply tool as S&hift+click";
    shifted.keys = {commandkey{TKeyPress::Space, false, true}};
    shifted.scope = keyscope::grid;
    shifted.enabled = paints;
    shifted.run = [this] { applytool(true); };
    menu.push_back(std::move(shifted));
    menu.push_back(line);
    command cell;
    cell.caption = "Brush &cell...";
    cell.run = [this] { brushcell(); };
    menu.push_back(std::move(cell));
    return menu;
}

// View > Map beneath: None, and a map of the document each, radio items.
std::vector<command> TForm1::beneathmenu()
{
    std::vector<command> menu;
    for (int L = 0; L <= ds1t::maxmaps; ++L) {
        command c;
        c.caption = L == 0 ? "&None" : L < 10 ? "Map &" + number(L) : "Map " + number(L);
        c.run = [this, L] { mapbeneath(L); };
        c.checked = [this, L] { return beneath == L; };
        c.radio = true;
        c.visible = [this, L] { return L <= ds1->maplayers(); };
        menu.push_back(std::move(c));
    }
    return menu;
}

// The menu bar's menus from the table; each menu's items take the state of
// their commands as it opens (and a menu within it as that opens).
std::vector<TMenuItem> TForm1::menubar()
{
    std::vector<TMenuItem> bar;
    for (std::size_t m = 0; m < commands_.size(); ++m) {
        TMenuItem menu;
        menu.Caption = commands_[m].caption;
        for (const command& c : commands_[m].commands)
            menu.Items.push_back(menuitem(c));
        menu.OnClick = [this, m] { refreshitems(MainMenu1->Items[m].Items, commands_[m].commands); };
        for (std::size_t k = 0; k < menu.Items.size(); ++k)
            if (!menu.Items[k].Items.empty())
                menu.Items[k].OnClick = [this, m, k] {
                    refreshitems(MainMenu1->Items[m].Items[k].Items, commands_[m].commands[k].submenu);
                };
        bar.push_back(std::move(menu));
    }
    return bar;
}

// The tool bar: a button a tool, in the Tools menu's order.
std::vector<TToolButton> TForm1::toolbuttons()
{
    std::vector<TToolButton> buttons;
    for (const toolinfo& t : alltools) {
        TToolButton b;
        b.Caption = std::string(t.name);
        b.Hint = std::string(t.name) + " (" + t.key + "): " + std::string(t.help);
        b.Images = toolimages(lower(t.name));
        b.Down = t.kind == tools.Tool();
        const toolkind kind = t.kind;
        b.OnClick = [this, kind] { choosetool(kind); };
        buttons.push_back(std::move(b));
    }
    return buttons;
}

void TForm1::choosetool(toolkind tool)
{
    // a press held is forgotten first: a stroke under way ends as one step
    map->PressSelects(tool == toolkind::drag);
    paintstep(tools.Tool(tool));
    redrawchanged();
    for (std::size_t i = 0; i < ToolBar1->Buttons.size(); ++i)
        ToolBar1->Buttons[i].Down = alltools[i].kind == tool;
    ToolBar1->Update();
    refreshstatus();
}

void TForm1::applytool(bool shift)
{
    if (!tools.Paints())
        return;
    endpaint();
    const cellrect s = selection();
    const cellxy from{map->Col(), map->Row()};
    // the corner of the selection farthest from the current cell
    const cellxy to{from.col - s.left <= s.right - from.col ? s.right : s.left,
                    from.row - s.top <= s.bottom - from.row ? s.bottom : s.top};
    paintstep(tools.press(*ds1, curmap, toolbutton::left, from, shift, view()));
    tools.move(to);
    editstep step = tools.release(toolbutton::left, to);
    redrawchanged();
    paintstep(std::move(step));
}

void TForm1::brushfromclipboard()
{
    tools.Brush(clipboardcells());
    refreshstatus();
}

void TForm1::fillwithbrush()
{
    endpaint();
    record(brushareastep(*ds1, curmap, selection(), tools.Brush()));
}

void TForm1::brushcell()
{
    if (const std::optional<cellt> typed = askbrushcell(tools.Brush().cells.front())) {
        tools.Brush(onecell(*typed));
        refreshstatus();
    }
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
    beneath = L >= 0 && L <= ds1->maplayers() ? L : 0;
    redraw();
}

void TForm1::ListBox1Click()
{
    const int i = ListBox1->ItemIndex();
    if (i < 0 || std::size_t(i) >= palette_.size())
        return;
    const std::uint32_t v = palette_[std::size_t(i)].value;
    tools.Brush(onecell(cellt{{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}}));
    refreshstatus();
}

// The status bar: the cell under the pointer, the tool, the brush, the
// zoom and the selection's size.
void TForm1::refreshstatus()
{
    if (!StatusBar1)
        return;
    const gridstate& s = map->State();
    statusview v;
    v.pointing = s.Pointing() && s.PointerCol() < ds1->columns() && s.PointerRow() < ds1->rows();
    v.col = s.PointerCol();
    v.row = s.PointerRow();
    if (v.pointing) {
        v.cell = ds1->cell(curmap, v.col, v.row);
        v.letter = displaychar(gridbyte(v.cell.props[0]));
    }
    v.tool = tools.Tool();
    v.brush = &tools.Brush();
    v.brushletter = displaychar(gridbyte(tools.Brush().cells.front().props[0]));
    v.zoom = (s.Pitch() * 100 + map->Look().StepPitch(gridlook::actualpitch) / 2) /
             map->Look().StepPitch(gridlook::actualpitch);
    const cellrect sel = selection();
    v.selcols = sel.width();
    v.selrows = sel.height();
    const statusparts parts = statustext(v);
    StatusBar1->Parts({parts.begin(), parts.end()});
}

// The palette, while it shows: the census of the map shown.
void TForm1::refreshpalette()
{
    if (!ListBox1 || !ListBox1->Visible())
        return;
    palette_ = census(*ds1, curmap);
    ListBox1->Count(int(palette_.size()));
}

void TForm1::gridmenu()
{
    TPopupMenu menu;
    for (const commandmenu& m : commands_) {
        for (const command& c : m.commands)
            if (c.ongrid)
                menu.Items.push_back(menuitem(c));
        TMenuItem line;
        line.Caption = "-";
        menu.Items.push_back(line);
    }
    // below and right of the current cell, inside the cell area
    const gridstate& s = map->State();
    const int x = std::clamp((s.Col() - s.LeftCol() + 1) * s.Pitch(), 0, s.Width());
    const int y = std::clamp((s.Row() - s.TopRow() + 1) * s.Pitch(), 0, s.Height());
    menu.Popup(*map, x, y);
}

void TForm1::saveas()
{
    SaveDialog3->FileName = filename;
    if (!SaveDialog3->Execute())
        return;
    writeds1(*ds1, SaveDialog3->FileName);
    filename = SaveDialog3->FileName;
}

void TForm1::exit()
{
    Close();
}

void TForm1::nextmap()
{
    ScrollBar1->Position(ScrollBar1->Position() + 1);  // its OnChange redraws
}

void TForm1::previousmap()
{
    ScrollBar1->Position(ScrollBar1->Position() - 1);
}

void TForm1::newfile()
{
    std::unique_ptr<ds1t> fresh = asknew(made_ ? valuesof(*ds1) : newvalues{});
    if (!fresh)
        return;
    replace(std::move(fresh));
    filename.clear();
    mapClick();
}

void TForm1::properties()
{
    const std::optional<propertyvalues> typed = askproperties(*ds1);
    if (!typed)
        return;
    editstep header = headerstep(*ds1, typed->filetype, typed->act, view());
    if (!typed->names) {
        // the names' box left as it was shown: the names as they are
        apply(std::move(header));
        return;
    }
    editstep names;
    try {
        names = namesstep(*ds1, *typed->names, view());
    } catch (...) {
        // the names could not be given: the header as it was
        if (header.whole)
            header.whole->undo(*ds1);
        throw;
    }
    apply(joinedstep(std::move(header), std::move(names)));
}

void TForm1::resizemaps()
{
    if (const std::optional<resizevalues> typed = askresize(*ds1))
        apply(resizestep(*ds1, typed->columns, typed->rows, typed->dx, typed->dy, view()));
}

void TForm1::maps()
{
    if (const std::optional<mapvalues> typed = askmaps(*ds1))
        apply(mapsstep(*ds1, typed->objmaps, typed->floormaps, typed->order, view()));
}

void TForm1::movemapup()
{
    if (curmap > 1 && curmap <= ds1->maplayers())
        apply(mapsstep(*ds1, ds1->objmaps, ds1->floormaps, swaporder(ds1->maplayers(), curmap, curmap - 1), view()));
}

void TForm1::movemapdown()
{
    if (curmap >= 1 && curmap < ds1->maplayers())
        apply(mapsstep(*ds1, ds1->objmaps, ds1->floormaps, swaporder(ds1->maplayers(), curmap, curmap + 1), view()));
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

// The map of an edit with its cells as they are now, its target cell
// current and in the inspector.
void TForm1::show(const editstep& step)
{
    show(step, step.whole != nullptr);
}

// A view of the document as it is now; after a change of the whole
// document, also its maps' count in the selector's range and its summary.
void TForm1::show(const editview& view, bool whole)
{
    if (beneath > ds1->maplayers())
        beneath = 0;
    if (whole) {
        ScrollBar1->Max(ds1->maplayers());  // its OnChange redraws when the position moves
        summary();
        // the last Find's map or selection may be another now
        findscope_.reset();
    }
    if (ScrollBar1->Position() != view.map)
        ScrollBar1->Position(view.map);  // its OnChange redraws
    else
        redraw();
    map->Select(view.col, view.row);
    map->Selection({view.selection.left, view.selection.top, view.selection.right, view.selection.bottom});
    mapClick();
}

// What the window shows now, for a change of the whole document to keep.
editview TForm1::view() const
{
    return {curmap, map->Col(), map->Row(), selection()};
}

// A change of the whole document made: kept in the history, and the
// document shown as it is now.
void TForm1::apply(editstep step)
{
    const editview shown = step;
    history.record(std::move(step));
    show(shown, true);
}

// Only the current cell selected.
void TForm1::collapse()
{
    map->Selection({map->Col(), map->Row(), map->Col(), map->Row()});
}

cellrect TForm1::selection() const
{
    const gridstate::area s = map->Selection();
    return {s.left, s.top, s.right, s.bottom};
}

// An edit made on the selection: kept in the history, the grid and the
// inspector showing the cells as they are now.
void TForm1::record(editstep step)
{
    history.record(std::move(step));
    redraw();
    mapClick();
}

void TForm1::copycells()
{
    // (nothing of a selection beyond the map, before the first load)
    const cellblock block = copyout(*ds1, curmap, selection());
    if (!block.cells.empty())
        Clipboard.AsText(blocktext(block, textnewline()));
}

void TForm1::cutcells()
{
    copycells();
    clearcells();
}

void TForm1::clearcells()
{
    record(clearstep(*ds1, curmap, selection()));
}

void TForm1::pastecells()
{
    // no more of the text than the reader needs to refuse it
    const std::string text = Clipboard.AsTextUpTo(blockreadmost);
    cellblock block;
    try {
        block = readblock(text);
    } catch (const ds1error& e) {
        // the box shows the code's message; where the text goes wrong is
        // ds1tool's to say
        throw ds1error(e.code());
    }
    record(pasteonto(*ds1, curmap, selection(), map->Col(), map->Row(), block));
}

void TForm1::selectall()
{
    map->Selection({0, 0, map->ColCount() - 1, map->RowCount() - 1});
}

void TForm1::editcell()
{
    const int col = map->Col(), row = map->Row();
    if (const std::optional<cellt> typed = askcell(col, row, ds1->cell(curmap, col, row)))
        record(fillstep(*ds1, curmap, selection(), *typed));
}

// Whether more than the current cell is selected.
bool TForm1::several() const
{
    const cellrect s = selection();
    return s.left != s.right || s.top != s.bottom;
}

cellscope TForm1::scopeof(searchwhere where) const
{
    switch (where) {
    case searchwhere::selection:
        return cellscope::within(curmap, selection());
    case searchwhere::thismap:
        return cellscope::wholemap(curmap);
    default:
        return cellscope::everymap();
    }
}

void TForm1::find()
{
    const std::optional<findvalues> typed = askpattern("Find", {pattern_, searchwhere::everymap}, several());
    if (!typed)
        return;
    pattern_ = typed->pattern;
    findscope_ = scopeof(typed->where);
    findfrom(searchway::next);
}

void TForm1::findnext()
{
    if (!findscope_)
        find();
    else
        findfrom(searchway::next);
}

void TForm1::findprevious()
{
    if (!findscope_)
        find();
    else
        findfrom(searchway::previous);
}

// The last Find's match after (or before) the current cell, shown on its
// map with only it selected and the keyboard's focus on the grid.
void TForm1::findfrom(searchway way)
{
    const std::optional<cellplace> at = findcell(*ds1, pattern_, *findscope_, {curmap, map->Col(), map->Row()}, way);
    if (!at) {
        Application.ShowMessage(Application.Title, "No cell matches.");
        return;
    }
    if (ScrollBar1->Position() != at->map)
        ScrollBar1->Position(at->map);  // its OnChange redraws
    map->Select(at->col, at->row);
    collapse();
    mapClick();
    map->SetFocus();
}

void TForm1::replacecells()
{
    const bool selected = several();
    const std::optional<replacevalues> typed =
        askreplace({pattern_, replacement_, selected ? searchwhere::selection : searchwhere::thismap}, selected);
    if (!typed)
        return;
    pattern_ = typed->pattern;
    replacement_ = typed->replacement;
    editstep step = replacestep(*ds1, pattern_, replacement_, scopeof(typed->where));
    const std::size_t changed = step.changes.size();
    if (changed) {
        const editview shown = step;
        history.record(std::move(step));
        show(shown, false);
    }
    Application.ShowMessage(Application.Title, std::to_string(changed) + " cells replaced.");
}

void TForm1::countmatches()
{
    const std::optional<findvalues> typed = askpattern("Count", {pattern_, searchwhere::everymap}, several());
    if (!typed)
        return;
    pattern_ = typed->pattern;
    std::string text;
    if (typed->where == searchwhere::everymap) {
        std::size_t all = 0;
        for (int L = 1; L <= ds1->maplayers(); ++L) {
            const std::size_t n = countcells(*ds1, pattern_, cellscope::wholemap(L));
            text += "Map " + number(L) + ": " + std::to_string(n) + "\n";
            all += n;
        }
        text += "Every map: " + std::to_string(all);
    } else {
        text = "Map " + number(curmap) + (typed->where == searchwhere::selection ? ", the selection: " : ": ") +
               std::to_string(countcells(*ds1, pattern_, scopeof(typed->where)));
    }
    Application.ShowMessage(Application.Title, text);
}
