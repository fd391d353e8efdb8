// Win32Select: selections of any shape and the maps shown on the Win32
// Form1 with real window messages: the Wand and Delete clearing exactly the
// region, undone with its selection shown again; Shift+S adding and Ctrl+W
// taking away; the Select tool's rectangle and its outline in the grid's
// drawing, painting kept inside it, Select none, Ctrl+I, Ctrl+A; X, Y, Z and
// Shift+Z on a picked block, each stamped; the layers panel's eye showing a
// map in the grid's drawing, its strength, a click on a row editing its
// map, its keys; the mini-map's click scrolling the grid to the cell.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "edits/blockturn.h"
#include "edits/editops.h"
#include "formdriver.h"
#include "griddrawing.h"
#include "gridselected.h"
#include "layerblend.h"
#include "layersmap.h"
#include "modals.h"
#include "paint/brushpaint.h"
#include "palette.h"
#include "samecells.h"
#include "select/likecells.h"
#include "tempdir.h"
#include "tform1.h"
#include "win32controls.h"

namespace {

LPARAM at(const TStringGrid& grid, int col, int row)
{
    const int pitch = grid.State().Pitch();
    return MAKELPARAM((col - grid.LeftCol()) * pitch + pitch / 2, (row - grid.TopRow()) * pitch + pitch / 2);
}

std::uint32_t colour(rgb c)
{
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

struct Win32Select : testing::Test {
    tempdir dir;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<ds1t> loaded;

    void SetUp() override
    {
        form = showform();
        writefile(dir / "layers.ds1", layersmap().build());
        ASSERT_EQ(joined(load(*form, dir / "layers.ds1")), "");
        loaded = std::make_unique<ds1t>(form->editor.document());
        ::SetFocus(grid());
    }

    HWND grid() const { return hwnd(*form->map); }

    void gridkey(WPARAM key, bool ctrl = false, bool shift = false)
    {
        ::SetFocus(grid());
        typekey(key, ctrl, shift);
    }
    void click(int col, int row, WPARAM keys = 0)
    {
        ::SendMessageW(grid(), WM_LBUTTONDOWN, MK_LBUTTON | keys, at(*form->map, col, row));
        ::SendMessageW(grid(), WM_LBUTTONUP, keys, at(*form->map, col, row));
        pump();
    }
    void drag(int col, int row, int tocol, int torow)
    {
        ::SendMessageW(grid(), WM_LBUTTONDOWN, MK_LBUTTON, at(*form->map, col, row));
        ::SendMessageW(grid(), WM_MOUSEMOVE, MK_LBUTTON, at(*form->map, tocol, torow));
        ::SendMessageW(grid(), WM_LBUTTONUP, 0, at(*form->map, tocol, torow));
        pump();
    }
    // A pixel inside cell (col, row) of the grid's drawing, clear of its
    // lines and letter.
    std::uint32_t pixel(int col, int row) const
    {
        const int pitch = form->map->State().Pitch();
        return drawn(*form->map)((col - form->map->LeftCol()) * pitch + 1, (row - form->map->TopRow()) * pitch + 1);
    }
    // A click on a row of the layers panel: its eye, its name or its
    // strength.
    void clicklayer(int row, const std::string& part)
    {
        HWND list = hwnd(*form->Layers);
        RECT r;
        ::GetClientRect(list, &r);
        const int h = form->Layers->State().RowHeight();
        const int x = part == "eye" ? h / 2 : part == "strength" ? r.right - 10 : h + 30;
        const LPARAM p = MAKELPARAM(x, row * h + h / 2);
        ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, p);
        ::SendMessageW(list, WM_LBUTTONUP, 0, p);
        pump();
    }
    std::string part(int k) const { return form->StatusBar1->Parts().at(std::size_t(k)); }
};

}  // namespace

// W and a click: the room's region in the status bar and selected to
// screen readers; Delete clears exactly it, one step; Esc drops the
// selection; Ctrl+Z gives the bytes back and shows the selection again.
TEST_F(Win32Select, WandThenDelete)
{
    gridkey('W');
    click(3, 3);
    EXPECT_EQ(part(4), "34 cells selected");
    ASSERT_TRUE(form->map->Shape());
    EXPECT_EQ(*form->map->Shape(), wandcells(*loaded, 1, 3, 3));
    gridkey(VK_DELETE);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool room = x >= 2 && x <= 9 && y >= 2 && y <= 6 && !(x >= 7 && y <= 3);
            EXPECT_EQ(form->editor.document().cell(1, x, y).props[0], room ? 0 : loaded->cell(1, x, y).props[0])
                << x << "," << y;
        }
    EXPECT_EQ(form->editor.history().undoable(), std::size_t(1));
    gridkey(VK_ESCAPE);
    EXPECT_FALSE(form->map->Shape());
    gridkey('Z', true);
    EXPECT_TRUE(samecells(form->editor.document(), *loaded));
    ASSERT_TRUE(form->map->Shape());
    EXPECT_EQ(shownselected(*form->map), wandcells(*loaded, 1, 3, 3));
}

// Same with Shift adds the wall; the Wand with Ctrl takes the room away;
// with both held it keeps what lies in both.
TEST_F(Win32Select, AddAndTakeAway)
{
    gridkey('W');
    click(3, 3);
    gridkey('S');
    click(5, 12, MK_SHIFT);
    EXPECT_EQ(part(4), "45 cells selected");
    EXPECT_EQ(*form->map->Shape(), samecells(*loaded, 1, 3, 3));
    gridkey('W');
    click(4, 4, MK_CONTROL);
    EXPECT_EQ(part(4), "1 x 11 selected");
    click(3, 3, MK_SHIFT | MK_CONTROL);
    EXPECT_FALSE(form->map->Shape());
    EXPECT_TRUE(samecells(form->editor.document(), *loaded));
}

// M drags a rectangle, outlined in black and white dashes in the grid's
// drawing; Ctrl+I, Ctrl+A, Ctrl+Shift+A; a stroke paints inside it only.
TEST_F(Win32Select, SelectOutlineAndPaint)
{
    gridkey('M');
    drag(12, 3, 14, 4);
    EXPECT_EQ(part(4), "3 x 2 selected");
    const drawing d = drawn(*form->map);
    const int pitch = form->map->State().Pitch();
    int black = 0, white = 0;
    for (int x = 12 * pitch; x < 15 * pitch; ++x) {
        black += d(x, 3 * pitch) == 0;
        white += d(x, 3 * pitch) == 0xFFFFFF;
    }
    EXPECT_GE(black, 12);
    EXPECT_GE(white, 12);
    gridkey('I', true);
    EXPECT_EQ(part(4), "1194 cells selected");
    gridkey('I', true);
    gridkey('B');
    form->editor.brush(onecell(cellt{{250}}));
    drag(10, 3, 20, 3);
    for (int x = 10; x <= 20; ++x)
        EXPECT_EQ(form->editor.document().cell(1, x, 3).props[0],
                  x >= 12 && x <= 14 ? 250 : loaded->cell(1, x, 3).props[0])
            << x;
    gridkey('A', true, true);
    EXPECT_FALSE(form->map->Shape());
    EXPECT_EQ(part(4), "");
    gridkey('A', true);
    EXPECT_EQ(part(4), "40 x 30 selected");
}

// A block picked; X, Y, Z and Shift+Z each turn it as the model does, and
// the Brush stamps it so; Edit > Flip horizontally on the cells selected.
TEST_F(Win32Select, TurnedBrushes)
{
    gridkey('I');
    drag(11, 1, 13, 2);
    const cellblock picked = copyout(*loaded, 1, {11, 1, 13, 2});
    EXPECT_EQ(firstbytes(form->editor.tools().Brush().cells), firstbytes(picked.cells));
    const struct {
        WPARAM key;
        bool shift;
        blockturn how;
    } turns[] = {{'X', false, blockturn::leftright},
                 {'Y', false, blockturn::topbottom},
                 {'Z', false, blockturn::clockwise},
                 {'Z', true, blockturn::anticlockwise}};
    cellblock model = picked;
    int row = 8;
    for (const auto& t : turns) {
        gridkey(t.key, false, t.shift);
        model = turnedblock(model, t.how);
        gridkey('B');
        click(15, row);
        EXPECT_EQ(
            firstbytes(
                copyout(form->editor.document(), 1, {15, row, 15 + model.width - 1, row + model.height - 1}).cells),
            firstbytes(model.cells));
        row += 4;
    }
    form->map->Select(11, 1);
    form->map->Selection({11, 1, 13, 2});
    EXPECT_EQ(joined(choose('E', "Flip horizontally")), "");
    EXPECT_EQ(firstbytes(copyout(form->editor.document(), 1, {11, 1, 13, 2}).cells),
              firstbytes(turnedblock(picked, blockturn::leftright).cells));
    gridkey('Z', true);
    EXPECT_EQ(firstbytes(copyout(form->editor.document(), 1, {11, 1, 13, 2}).cells), firstbytes(picked.cells));
}

// F8 shows the panel, a row a map; map 2's eye shows it at a third beneath
// the cells of map 1 that are 0 0 0 0, map 3's over it at the strength
// clicked; the eyes again hide them. A click on a row's name edits its map,
// the selector following; the panel's keys.
TEST_F(Win32Select, LayersPanel)
{
    gridkey(VK_F8);
    ASSERT_TRUE(form->Layers->Visible());
    EXPECT_EQ(form->Layers->Count(), 3);
    EXPECT_EQ(form->Layers->Row(1).name, "Map 2, 1200 cells, hidden, 33 %");
    const std::uint32_t blank = rgbof(::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pixel(35, 5), blank);
    clicklayer(1, "eye");
    EXPECT_EQ(pixel(35, 5), colour(blended(white, palette[60], 33)));
    clicklayer(2, "eye");
    clicklayer(2, "strength");
    EXPECT_EQ(form->editor.maps().strength(3), 100);
    EXPECT_EQ(pixel(35, 5), colour(palette[70]));
    clicklayer(2, "eye");
    clicklayer(1, "eye");
    EXPECT_EQ(pixel(35, 5), blank);

    clicklayer(2, "name");
    EXPECT_EQ(form->editor.maps().edited(), 3);
    EXPECT_EQ(form->ScrollBar1->Position(), 3);
    EXPECT_TRUE(form->Layers->Row(2).marked);
    form->ScrollBar1->Position(1);
    pump();
    EXPECT_EQ(form->editor.maps().edited(), 1);
    EXPECT_EQ(form->Layers->ItemIndex(), 0);

    ::SetFocus(hwnd(*form->Layers));
    typekey(VK_DOWN, false, false);
    typekey(VK_SPACE, false, false);
    EXPECT_TRUE(form->editor.maps().shows(2));
    typekey(VK_RIGHT, false, false);
    EXPECT_EQ(form->editor.maps().strength(2), 66);
    typekey(VK_LEFT, false, false);
    EXPECT_EQ(form->editor.maps().strength(2), 33);
    typekey(VK_RETURN, false, false);
    EXPECT_EQ(form->editor.maps().edited(), 2);
}

// View > Mini-map: the map at a whole scale; a click on a cell's pixel
// scrolls the grid so that the cell is in view, and the frame follows.
TEST_F(Win32Select, MiniMap)
{
    EXPECT_EQ(joined(choose('V', "Mini-map")), "");
    ASSERT_TRUE(form->MiniMap->Visible());
    EXPECT_EQ(form->MiniMap->PictureWidth(), 40);
    EXPECT_EQ(form->MiniMap->Pixel(3, 3), colour(palette[40]));
    const int scale = form->MiniMap->Scale();
    EXPECT_EQ(form->map->TopRow(), 0);
    const LPARAM p = MAKELPARAM(20 * scale + scale / 2, 28 * scale + scale / 2);
    ::SendMessageW(hwnd(*form->MiniMap), WM_LBUTTONDOWN, MK_LBUTTON, p);
    ::SendMessageW(hwnd(*form->MiniMap), WM_LBUTTONUP, 0, p);
    pump();
    const gridstate& s = form->map->State();
    EXPECT_TRUE(s.TopRow() > 0 && s.TopRow() <= 28 && 28 < s.TopRow() + s.FullRows()) << s.TopRow();
    EXPECT_EQ(form->MiniMap->FrameRect().top, s.TopRow());
    gridkey('E');
    click(20, 28);
    EXPECT_EQ(form->MiniMap->Pixel(20, 28), colour(palette[0]));
}
