// Form1's designed controls in their places, its dialogs, and the bars and
// the palette around the designed client area.
#include <initializer_list>

#include "commandtable.h"
#include "paletteitems.h"
#include "tform1.h"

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

}  // namespace

void TForm1::placecontrols()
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
}

void TForm1::makedialogs()
{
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
}

void TForm1::makebars()
{
    // the menu bar and the tool bar above the designed client area, the
    // status bar under it and at its right the layers panel, the palette
    // and the mini-map, top to bottom: it keeps its size
    commands_ = commandtable(*this);
    MainMenu1 = std::make_unique<TMainMenu>(*this, menubar());
    ToolBar1 = std::make_unique<TToolBar>(*this, toolbuttons());
    StatusBar1 = std::make_unique<TStatusBar>(*this);
    makelayers();
    ListBox1 = std::make_unique<TListBox>(*this);
    ListBox1->Name("ListBox1");
    ListBox1->AccessibleName("Palette");
    ListBox1->TabOrder(8);
    DockRight(*ListBox1, palettewidth);
    ListBox1->Visible(false);
    ListBox1->OnItemText = [this](int i) { return paletteitem(palette_[std::size_t(i)]); };
    ListBox1->OnItemColour = [this](int i) { return palettecolour(palette_[std::size_t(i)]); };
    makeminimap();
}
