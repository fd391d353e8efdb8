/*
 * Builds the main window from fixed pixel positions and turns its events into work on one
 * document, ds1. A load replaces ds1, sets the scroll bar's range and then calls redraw, which
 * takes the map number from ScrollBar1 into curmap and fills the grid. The click and drag handlers
 * rely on that curmap, so they act on the map last drawn. A press stores one cell, the release
 * stores another, and dragcell gets both before the grid is drawn again. Saving and the two
 * exports pass the same ds1 to a writer once a file name is chosen.
 */
#include "tform1.h"

#include <QFile>
#include <QFont>

#include "cp1252.h"
#include "dragedit.h"
#include "exportfiltered.h"
#include "exportraw.h"
#include "gridchar.h"
#include "readds1.h"
#include "summary.h"
#include "writeds1.h"

namespace {

// The designed client area; the frame makes it 696 x 587 outside.
constexpr int clientwidth = 688;
constexpr int clientheight = 553;

QFont windowfont()
{
    // Liberation Sans stands in where MS Sans Serif is missing; its widths
    // fit the designed captions.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    // The size is in pixels, not points, so the text keeps its proportion to the fixed pixel
    // geometry of the controls.
    font.setPixelSize(11);
    return font;
}

QFont courier(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// The new widget belongs to parent, which deletes it with its other children, so the form's raw
// pointers to its controls are never deleted by hand.
template <class T>
T* place(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    T* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The font has to be set before the caption, because Caption fits the label to its text in the
// font then in force. The width and height given here last only until that call.
TLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height,
              const QString& caption, const QFont* font = nullptr)
{
    TLabel* label = place<TLabel>(parent, name, left, top, width, height);
    if (font)
        label->setFont(*font);
    label->Caption(caption);
    return label;
}

QString number(int n)
{
    return QString::number(n);
}

}  // namespace

TForm1::TForm1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // Controls created from here on inherit this font; the grid and the labels given the large
    // font override it.
    setFont(windowfont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The qualified name is needed because the check box member move hides QWidget's function.
    QWidget::move(192, 107);
    // The window is still hidden, so Qt holds the resize event back until it is shown. By then map
    // and Memo2 exist, which resizeEvent needs.
    resize(clientwidth, clientheight);

    map = place<TStringGrid>(this, "map", 0, 0, 688, 345);
    map->setFont(courier(13));
    Button1 = place<TButton>(this, "Button1", 16, 352, 75, 25);
    Button1->Caption(QStringLiteral("Load"));
    Button5 = place<TButton>(this, "Button5", 16, 416, 75, 25);
    Button5->Caption(QStringLiteral("Save"));
    Memo2 = place<TMemo>(this, "Memo2", 270, 376, 415, 180);
    move = place<TCheckBox>(this, "move", 176, 360, 57, 17);
    move->Caption(QStringLiteral("move?"));
    Button2 = place<TButton>(this, "Button2", 272, 348, 177, 25);
    Button2->Caption(QStringLiteral("Save end part of ds1 to file (RAW)"));
    ScrollBar1 = place<TScrollBar>(this, "ScrollBar1", 152, 424, 73, 13);
    // The upper limit of 20 holds until the first load, which sets it to the document's number of
    // map layers.
    ScrollBar1->Min(1);
    ScrollBar1->Max(20);
    ScrollBar1->Position(1);
    Button3 = place<TButton>(this, "Button3", 488, 348, 193, 25);
    Button3->Caption(QStringLiteral("Save end part of ds1 to file (Filtered)"));

    const QFont large = courier(19);
    Label21 = label(this, "Label21", 152, 408, 27, 13, QStringLiteral("Map: "));
    Label10 = label(this, "Label10", 6, 448, 30, 13, QStringLiteral("Props:"));
    Label1 = label(this, "Label1", 6, 464, 11, 22, QStringLiteral("1"), &large);
    Label2 = label(this, "Label2", 6, 488, 11, 22, QStringLiteral("1"), &large);
    Label3 = label(this, "Label3", 6, 512, 11, 22, QStringLiteral("1"), &large);
    Label13 = label(this, "Label13", 6, 536, 11, 22, QStringLiteral("1"), &large);
    Label4 = label(this, "Label4", 134, 464, 22, 22, QStringLiteral("X:"), &large);
    Label5 = label(this, "Label5", 134, 488, 22, 22, QStringLiteral("Y:"), &large);

    setTabOrder(Button1, Button5);
    setTabOrder(Button5, Memo2);
    setTabOrder(Memo2, map);
    setTabOrder(map, move);
    setTabOrder(move, Button2);
    setTabOrder(Button2, ScrollBar1);
    setTabOrder(ScrollBar1, Button3);

    OpenDialog1 = std::make_unique<TOpenDialog>();
    OpenDialog1->Title = QStringLiteral("Open File");
    OpenDialog1->Filter = QStringLiteral(".ds1 files|*.ds1");
    OpenDialog1->DefaultExt = QStringLiteral("ds1");

    SaveDialog1 = std::make_unique<TSaveDialog>();
    SaveDialog1->Title = QStringLiteral("Save file");
    SaveDialog1->Filter = QStringLiteral(".ds1|*.ds1");
    SaveDialog1->DefaultExt = QStringLiteral("ds1");
    SaveDialog1->OverwritePrompt = true;
    SaveDialog1->PathMustExist = true;
    SaveDialog1->FileMustExist = true;

    SaveDialog2 = std::make_unique<TSaveDialog>();
    SaveDialog2->Filter = QStringLiteral("txt|*.txt");
    SaveDialog2->DefaultExt = QStringLiteral("txt");
    SaveDialog2->OverwritePrompt = true;
    SaveDialog2->PathMustExist = true;

    // The events, once the window is built.
    map->OnClick = [this] { mapClick(); };
    map->OnMouseDown = [this] { mapMouseDown(); };
    map->OnMouseUp = [this] { mapMouseUp(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    Button3->OnClick = [this] { Button3Click(); };
    ScrollBar1->OnChange = [this] { ScrollBar1Change(); };
}

void TForm1::resizeEvent(QResizeEvent*)
{
    // The grid spans the width at the top; Memo2 keeps its size and its
    // distances to the right and bottom edges.
    map->resize(width(), map->height());
    // The memo's left edge stays 688 - 270 = 418 pixels from the right side and its top 553 - 376
    // = 177 from the bottom. In a client area of 1600 x 950 it goes to 1182, 773.
    Memo2->move(width() - (clientwidth - 270), height() - (clientheight - 376));
}

void TForm1::redraw()
{
    curmap = ScrollBar1->Position();
    Label21->Caption(QStringLiteral("Map: ") + number(curmap));
    // The grid takes its new size before any cell is written, because Cells computes its index
    // from the column count and checks no bounds.
    map->ColCount(ds1->columns());
    map->RowCount(ds1->rows());
    for (int y = 0; y < ds1->rows(); ++y)
        for (int x = 0; x < ds1->columns(); ++x)
            map->Cells(x, y, char16_t(gridchar(ds1->cell(curmap, x, y).props[0])));
}

void TForm1::ScrollBar1Change()
{
    redraw();
}

// Cancelling the dialog leaves the document, the grid and the summary as they are.
void TForm1::Button1Click()
{
    if (!OpenDialog1->Execute())
        return;
    // The result goes into a local first, so if readds1 throws, ds1 still holds the previous
    // document.
    auto fresh = readds1(QFile::encodeName(OpenDialog1->FileName).toStdString());
    ds1 = std::move(fresh);
    // Lowering the maximum can move the position and fire OnChange, which redraws from ds1, so the
    // new document must be in place already. With the position at 5 and a new maximum of 2, map 2
    // is drawn. The redraw after it is still needed, as no event comes when the position stays the
    // same.
    ScrollBar1->Max(ds1->maplayers());
    redraw();
    Memo2->Lines.Clear();
    // The summary lines are in code page 1252, while fromStdString expects UTF-8, hence the
    // conversion in between.
    for (const std::string& line : summarylines(*ds1))
        Memo2->Lines.Add(QString::fromStdString(cp1252toutf8(line)));
}

void TForm1::Button5Click()
{
    if (!SaveDialog1->Execute())
        return;
    writeds1(*ds1, QFile::encodeName(SaveDialog1->FileName).toStdString());
}

void TForm1::Button2Click()
{
    if (!SaveDialog2->Execute())
        return;
    exportraw(*ds1, QFile::encodeName(SaveDialog2->FileName).toStdString());
}

void TForm1::Button3Click()
{
    if (!SaveDialog2->Execute())
        return;
    exportfiltered(*ds1, QFile::encodeName(SaveDialog2->FileName).toStdString());
}

// Also runs when the keyboard or wheel moves the current cell. At the end of a drag the grid fires
// it before mapMouseUp, so the values are those from before the edit.
void TForm1::mapClick()
{
    Label4->Caption(QStringLiteral("X: ") + number(map->Col()));
    Label5->Caption(QStringLiteral("Y: ") + number(map->Row()));
    const cellt& cell = ds1->cell(curmap, map->Col(), map->Row());
    Label1->Caption(number(cell.props[0]));
    Label2->Caption(number(cell.props[1]));
    Label3->Caption(number(cell.props[2]));
    Label13->Caption(number(cell.props[3]));
}

// The grid makes a left-pressed cell current before it fires this, so Col and Row name the start
// of the drag. The casts keep the low eight bits, enough for indexes 0 to 255.
void TForm1::mapMouseDown()
{
    downcol = std::uint8_t(map->Col());
    downrow = std::uint8_t(map->Row());
}

// The current cell has followed the pointer by now and is the end of the drag. The check box is
// read at the release, so its state during the drag doesn't matter.
void TForm1::mapMouseUp()
{
    upcol = std::uint8_t(map->Col());
    uprow = std::uint8_t(map->Row());
    dragcell(*ds1, curmap, downcol, downrow, upcol, uprow, move->Checked());
    redraw();
}
