// The main window Form1: the map selector and grid, Load and Save with the
// load summary, the cell inspector and the drag edit, the cell commands on
// the selection (the clipboard, clearing, typing a cell's bytes), the two
// end-part exports, and the grid's view (zoom, the colour view, another map
// beneath); the painting tools with their brush, the tool bar, the palette
// of the map's cells and the status bar; the menu bar and the grid's menu,
// made from one table of the window's commands (commandtable.h).
//
// The form holds the designed controls and shows; the editor state
// (editorstate.h) holds the document and how it is edited. A handler reads
// its control or its event's cells, calls the editor state and shows what
// it returns (show, in formshow.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "editorstate.h"
#include "tbutton.h"
#include "tcheckbox.h"
#include "tchecklist.h"
#include "tfiledialog.h"
#include "tform.h"
#include "tlabel.h"
#include "tlistbox.h"
#include "tmainmenu.h"
#include "tmemo.h"
#include "tpixelbox.h"
#include "tscrollbar.h"
#include "tstatusbar.h"
#include "tstringgrid.h"
#include "ttoolbar.h"

class TForm1 : public TForm {
public:
    TForm1();

    std::unique_ptr<TStringGrid> map;
    std::unique_ptr<TButton> Button1;
    std::unique_ptr<TButton> Button5;
    std::unique_ptr<TMemo> Memo2;
    std::unique_ptr<TCheckBox> move;
    std::unique_ptr<TButton> Button2;
    std::unique_ptr<TScrollBar> ScrollBar1;
    std::unique_ptr<TButton> Button3;
    std::unique_ptr<TLabel> Label21;
    std::unique_ptr<TLabel> Label10;
    std::unique_ptr<TLabel> Label1;
    std::unique_ptr<TLabel> Label2;
    std::unique_ptr<TLabel> Label3;
    std::unique_ptr<TLabel> Label13;
    std::unique_ptr<TLabel> Label4;
    std::unique_ptr<TLabel> Label5;
    std::unique_ptr<TOpenDialog> OpenDialog1;
    std::unique_ptr<TSaveDialog> SaveDialog1;
    std::unique_ptr<TSaveDialog> SaveDialog2;
    std::unique_ptr<TSaveDialog> SaveDialog3;  // Save As
    std::unique_ptr<TMainMenu> MainMenu1;
    std::unique_ptr<TToolBar> ToolBar1;      // a button a tool, under the menu bar
    std::unique_ptr<TStatusBar> StatusBar1;  // the cell under the pointer, the tool, the brush, ...
    std::unique_ptr<TListBox> ListBox1;      // the palette, at the right edge
    std::unique_ptr<TCheckList> Layers;      // the layers panel, above the palette
    std::unique_ptr<TPixelBox> MiniMap;      // the mini-map, under the palette

    // The map edited anew, every cell of it, with its number and palette.
    void redraw();
    void ScrollBar1Change();
    void Button1Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();
    void mapClick();
    void mapMouseDown();
    void mapMouseUp();
    void mapDblClick();
    void mapMouseMove();
    void mapMouseLost();
    void mapChange();
    void ListBox1Click();
    void FormKeyDown(TKeyPress& key);
    void FormDropFiles(const std::vector<std::string>& files);

    // Loads a file as if it had been chosen in Load's dialog, which then
    // starts with that name (the command line's file, a dropped file).
    void openfile(const std::string& filename);
    // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z): the last edit undone, the last
    // undone edit made again, each shown on its map with its target cell
    // current and in the inspector.
    void undo();
    void redo();

    // The cell commands of the grid's keys, on the selected cells of the map
    // shown; each edit is one step of the history. Ctrl+C: the selection to
    // the clipboard as a block of text. Ctrl+X: the same, then the cells
    // cleared to 0 0 0 0, which Delete does alone. Ctrl+V: the clipboard's
    // block pasted with its top-left corner on the current cell, clipped at
    // the map's edges; one cell with more selected fills them. Ctrl+A: every cell selected. F2, Enter or a
    // double-click: the current cell's bytes in the cell dialog; OK gives every selected cell the bytes typed.
    void copycells();
    void cutcells();
    void clearcells();
    void pastecells();
    void selectall();
    void editcell();
    // Edit: no cell selected but the current one (Ctrl+Shift+A, Esc); the
    // cells not selected selected instead (Ctrl+I). Flip horizontally, Flip
    // vertically, Rotate clockwise and Rotate anticlockwise: the selected
    // cells turned within their bounding rectangle, one step of the
    // history, the cells they landed on selected.
    void selectnone();
    void invertselection();
    void turncells(blockturn how);

    // Ctrl+K: the colour view on or off; it stays so across maps and loads.
    void colourview();
    // Ctrl+Plus, Ctrl+Minus, Ctrl+0 (and Ctrl with the wheel on the grid):
    // the grid's cells a step larger or smaller, or back to 16 pixels.
    void zoomin();
    void zoomout();
    void actualsize();

    // The Tools menu, the tool bar and the tools' keys on the grid: the tool
    // in use. Drag (at start) is the press and release of the designed
    // window; the painting tools paint the map shown (toolbox.h), each
    // press to its release one step of the history.
    void choosetool(toolkind tool);
    // Space on the grid (Tools: Apply tool): the tool in use from the
    // keyboard, as the left button's press on the current cell and its
    // release on the selection's far corner (the current cell itself when
    // it alone is selected): Brush and Eraser paint from one to the other,
    // Line and Rectangle draw between them, Fill fills from the current
    // cell, Pick takes the cell or the selected block. Shift+Space is the
    // same with Shift held (a line from the last cell painted, every equal
    // cell filled).
    void applytool(bool shift, bool ctrl = false);
    // Edit: the clipboard's block as the brush; the selection filled with
    // the brush, repeated from its top-left corner. Tools: the brush's cell
    // typed in the cell dialog.
    void brushfromclipboard();
    void fillwithbrush();
    void brushcell();
    // Tools: the brush flipped left to right (X), top to bottom (Y), turned
    // a quarter clockwise (Z) or back (Shift+Z).
    void turnbrush(blockturn how);
    // View: the palette beside the grid (F9), the status bar, another map
    // seen faint beneath the one shown where its cells are 0 (0: none).
    void showpalette();
    void showstatusbar();
    void mapbeneath(int map);
    // View > Layers (F8): the layers panel beside the grid (formlayers.cpp),
    // taking the focus as it shows, a row a map: a click on its eye (or
    // Space) shows or hides the map, on its strength (or Right and Left)
    // makes it stronger or weaker, on its name (or Enter) edits it. View > Mini-map: the whole map edited as the
    // grid blends its maps, the view's rectangle over it; a click or a drag
    // there scrolls the grid to the cell (formminimap.cpp).
    void showlayers();
    void showminimap();

    // File: Save As: the document written to a file named in SaveDialog3,
    // which may be a new one, as Save writes it.
    void saveas();
    // File: Exit: the window closed.
    void exit();

    // View: the next and the previous map in the selector.
    void nextmap();
    void previousmap();

    // File: New: a new document from the dialog "New" in place of the one
    // shown, as a load puts it (the history afresh).
    void newfile();
    // The Map menu: the header and tile names ("Properties"), the maps' size
    // ("Resize"), the maps' counts and order ("Maps"), the map shown
    // swapped with the one before or after it, the selector following it.
    // Each is one step of the history, undone with the map shown and the
    // selection it was made on; after each the selector's range, the grid,
    // the inspector and the summary show the document as it is.
    void properties();
    void resizemaps();
    void maps();
    void movemapup();
    void movemapdown();

    // Edit: Find (Ctrl+F) asks for a pattern in the dialog "Find" and
    // finds the next matching cell after the current one, in every map,
    // this map or the selection: the grid shows its map with that cell
    // current and in view, and the inspector shows it; Find next (F3) and
    // Find previous (Shift+F3) repeat the last Find forward or back (F3
    // before any Find opens the dialog, and so it does after a Load, a New
    // and a change of the document as a whole, which forget where the last
    // Find looked). No match: the box "No cell matches." and nothing moves.
    void find();
    void findnext();
    void findprevious();
    // Edit: Replace (Ctrl+H): every cell that the pattern of the dialog
    // "Replace" matches gets the replacement, as one step of the history,
    // shown with the first cell changed; then a box tells how many cells
    // changed. Count: the number of matching cells, map by map, in a box.
    void replacecells();
    void countmatches();

    // Help: the Keys box, every key of the window; the manual's first page
    // in the system's viewer (manual.h); the About box.
    void keys();
    void manual();
    void about();

    // The window's commands, menu by menu, in the menu bar's order.
    const std::vector<commandmenu>& commands() const { return commands_; }
    // The context-menu key or Shift+F10 on the grid: the menu of its
    // commands at the current cell, each enabled where it can act.
    void gridmenu();

    // The document in the window and how it is edited: what the handlers
    // ask of it, and what the tests read.
    editorstate editor;

private:
    void placecontrols();
    void makedialogs();
    void makebars();
    void connect();
    std::vector<TMenuItem> menubar();
    std::vector<TToolButton> toolbuttons();
    // The editor state told the grid's current cell and selection first.
    editorstate& state();
    gridselection selected() const;
    void show(const shown& s);
    void showgrid(const shown& s);
    void redrawcell(int x, int y);
    void drawsights(bool letters);
    void redrawcells(const std::vector<cellxy>& cells);
    void summary();
    void refreshstatus();
    void refreshpalette();
    void makelayers();
    void refreshlayers();
    checkrow layerrow(int row) const;
    void makeminimap();
    void minimapframe();

    std::vector<commandmenu> commands_;
    std::vector<censusentry> palette_;  // what the palette lists
};
