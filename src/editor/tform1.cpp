#include "tform1.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "blocktext.h"
#include "celldialog.h"
#include "displaytext.h"
#include "ds1error.h"
#include "editops.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "gridchar.h"
#include "palette.h"
#include "readds1.h"
#include "summary.h"
#include "tpopupmenu.h"
#include "tclipboard.h"
#include "textnewline.h"
#include "writeds1.h"

namespace {

// The designed client area; the frame makes it 696 x 587 outside.
constexpr int clientwidth = 688;
constexpr int clientheight = 553;
// The grid's designed height, and the least it shrinks to: five rows of
// cells at the size at start, with a scroll bar under them.
constexpr int gridheight = 345;
constexpr int mingridheight = 100;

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
        readblock(Clipboard.AsText());
        return true;
    } catch (const ds1error&) {
        return false;
    }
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

    // The events, once the window is built.
    map->OnClick = [this] { mapClick(); };
    map->OnMouseDown = [this] { mapMouseDown(); };
    map->OnMouseUp = [this] { mapMouseUp(); };
    map->OnDblClick = [this] { mapDblClick(); };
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
}

void TForm1::redraw()
{
    curmap = ScrollBar1->Position();
    Label21->Caption("Map: " + number(curmap));
    map->ColCount(ds1->columns());
    map->RowCount(ds1->rows());
    for (int y = 0; y < ds1->rows(); ++y)
        for (int x = 0; x < ds1->columns(); ++x) {
            const std::uint8_t b = ds1->cell(curmap, x, y).props[0];
            map->Cells(x, y, displaychar(gridbyte(b)));
            map->CellColour(x, y, palette[b]);
        }
}

void TForm1::ScrollBar1Change()
{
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
    auto fresh = readds1(OpenDialog1->FileName);
    ds1 = std::move(fresh);
    history.clear();
    ScrollBar1->Max(ds1->maplayers());
    redraw();
    map->Renew();
    collapse();
    Memo2->Lines.Clear();
    for (const std::string& line : summarylines(*ds1))
        Memo2->Lines.Add(displaytext(line));
}

void TForm1::Button5Click()
{
    if (!SaveDialog1->Execute())
        return;
    writeds1(*ds1, SaveDialog1->FileName);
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
    downcol = std::uint8_t(map->Col());
    downrow = std::uint8_t(map->Row());
}

void TForm1::mapMouseUp()
{
    // a press and release with Shift held select cells and edit none
    if (map->Shifted())
        return;
    upcol = std::uint8_t(map->Col());
    uprow = std::uint8_t(map->Row());
    history.record(dragstep(*ds1, curmap, downcol, downrow, upcol, uprow, move->Checked()));
    redraw();
}

void TForm1::mapDblClick()
{
    editcell();
}

void TForm1::FormKeyDown(TKeyPress& key)
{
    if ((key.Key == TKeyPress::Menu || (key.Key == TKeyPress::F10 && key.Shift && !key.Ctrl)) &&
        map->Focused()) {
        key.Handled = true;
        gridmenu();
        return;
    }
    // the cell commands, on the grid only
    void (TForm1::*command)() = nullptr;
    if (key.Ctrl && !key.Shift)
        command = key.Key == 'C' ? &TForm1::copycells
                : key.Key == 'X' ? &TForm1::cutcells
                : key.Key == 'V' ? &TForm1::pastecells
                : key.Key == 'A' ? &TForm1::selectall
                                 : nullptr;
    else if (!key.Ctrl)
        command = key.Key == TKeyPress::Delete                              ? &TForm1::clearcells
                : key.Key == TKeyPress::F2 || key.Key == TKeyPress::Return ? &TForm1::editcell
                                                                            : nullptr;
    if (command && map->Focused()) {
        key.Handled = true;
        (this->*command)();
        return;
    }
    // Memo2 keeps its own undo of what is typed into it, and its other keys
    if (!key.Ctrl || Memo2->Focused())
        return;
    if (key.Key == 'Z' && !key.Shift)
        undo();
    else if ((key.Key == 'Z' && key.Shift) || key.Key == 'Y')
        redo();
    else if (key.Key == 'K')
        colourview();
    else if (key.Key == '+')
        zoomin();
    else if (key.Key == '-')
        zoomout();
    else if (key.Key == '0')
        actualsize();
    else
        return;
    key.Handled = true;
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

std::vector<TForm1::gridcommand> TForm1::gridcommands()
{
    auto always = [] { return true; };
    return {
        {"Undo", "Ctrl+Z", [this] { return history.undoable() > 0; }, [this] { undo(); }, {}},
        {"Redo", "Ctrl+Y", [this] { return history.redoable() > 0; }, [this] { redo(); }, {}},
        {"-", "", {}, {}, {}},
        {"Cut", "Ctrl+X", always, [this] { cutcells(); }, {}},
        {"Copy", "Ctrl+C", always, [this] { copycells(); }, {}},
        {"Paste", "Ctrl+V", [] { return clipboardblock(); }, [this] { pastecells(); }, {}},
        {"Clear", "Del", always, [this] { clearcells(); }, {}},
        {"Select all", "Ctrl+A", [this] { return selection() != cellrect{0, 0, map->ColCount() - 1, map->RowCount() - 1}; },
         [this] { selectall(); }, {}},
        {"Edit cell", "F2", always, [this] { editcell(); }, {}},
        {"-", "", {}, {}, {}},
        {"Colour view", "Ctrl+K", always, [this] { colourview(); }, [this] { return map->Colours(); }},
        {"Zoom in", "Ctrl+Plus", [this] { return map->Look().CanZoomIn(); }, [this] { zoomin(); }, {}},
        {"Zoom out", "Ctrl+Minus", [this] { return map->Look().CanZoomOut(); }, [this] { zoomout(); }, {}},
        {"Actual size", "Ctrl+0", [this] { return !map->Look().AtActualSize(); }, [this] { actualsize(); }, {}},
    };
}

void TForm1::gridmenu()
{
    TPopupMenu menu;
    for (const gridcommand& c : gridcommands())
        menu.Items.push_back({c.caption, c.key, !c.enabled || c.enabled(), c.checked && c.checked(), c.run});
    // below and right of the current cell, inside the cell area
    const gridstate& s = map->State();
    const int x = std::clamp((s.Col() - s.LeftCol() + 1) * s.Pitch(), 0, s.Width());
    const int y = std::clamp((s.Row() - s.TopRow() + 1) * s.Pitch(), 0, s.Height());
    menu.Popup(*map, x, y);
}

// The map of an edit with its cells as they are now, its target cell
// current and in the inspector.
void TForm1::show(const editstep& step)
{
    if (ScrollBar1->Position() != step.map)
        ScrollBar1->Position(step.map);   // its OnChange redraws
    else
        redraw();
    map->Select(step.col, step.row);
    map->Selection({step.selection.left, step.selection.top, step.selection.right, step.selection.bottom});
    mapClick();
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
    const std::string text = Clipboard.AsText();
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
