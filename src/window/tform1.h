// The main window Form1: the map selector and grid, Load and Save with the
// load summary, the cell inspector and the drag edit, and the two end-part
// exports.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

#include "ds1.h"
#include "tbutton.h"
#include "tcheckbox.h"
#include "tfiledialog.h"
#include "tlabel.h"
#include "tmemo.h"
#include "tscrollbar.h"
#include "tstringgrid.h"

class TForm1 : public QWidget {
public:
    TForm1();

    TStringGrid* map;
    TButton* Button1;
    TButton* Button5;
    TMemo* Memo2;
    TCheckBox* move;
    TButton* Button2;
    TScrollBar* ScrollBar1;
    TButton* Button3;
    TLabel* Label21;
    TLabel* Label10;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label13;
    TLabel* Label4;
    TLabel* Label5;
    std::unique_ptr<TOpenDialog> OpenDialog1;
    std::unique_ptr<TSaveDialog> SaveDialog1;
    std::unique_ptr<TSaveDialog> SaveDialog2;

    void redraw();
    void ScrollBar1Change();
    void Button1Click();
    void Button5Click();
    void Button2Click();
    void Button3Click();
    void mapClick();
    void mapMouseDown();
    void mapMouseUp();

    // The document, zero until the first load.
    std::unique_ptr<ds1t> ds1 = ds1t::create();
    int curmap = 1;                    // the map shown
    std::uint8_t downcol = 0, downrow = 0;   // current cell at the last press
    std::uint8_t upcol = 0, uprow = 0;       // and at the last release

protected:
    void resizeEvent(QResizeEvent* event) override;
};
