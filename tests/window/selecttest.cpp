// Selections of any shape and the maps shown, on Form1 with real keys and
// mouse events: the Wand and Delete clearing exactly the region, undone
// with its selection shown again; Shift+S adding and Ctrl+W taking away; the
// Select tool's rectangle, Select none, Esc and Invert selection; the
// outline drawn; X, Y, Z and Shift+Z on a picked block, then stamped; the
// layers panel's eye hiding and showing a map in the grid's own drawing, a
// click on a row editing its map and the selector moving its mark, its
// keys; the mini-map's click scrolling the grid to the cell.
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

#include "edits/blockturn.h"
#include "edits/editops.h"
#include "formtest.h"
#include "gestures.h"
#include "gridselected.h"
#include "layerblend.h"
#include "layersmap.h"
#include "paint/brushpaint.h"
#include "palette.h"
#include "select/likecells.h"

namespace {

QString joined(const QStringList& failures)
{
    return failures.join(QLatin1String("; "));
}

QString statuspart(const TForm1& form, std::size_t part)
{
    return qs(form.StatusBar1->Parts().at(part));
}

QString firsts(const std::vector<cellt>& cells)
{
    return qs(firstbytes(cells));
}

std::uint32_t colour(rgb c)
{
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

}  // namespace

class selecttest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;
    std::unique_ptr<ds1t> loaded;

    QWidget* viewport() const { return qt(*form->map)->viewport(); }
    QPoint at(int col, int row) const { return cellpoint(*form->map, col, row); }

    void gridkey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        focus(qt(*form->map));
        QTest::keyClick(qt(*form->map), key, modifiers);
    }
    void click(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, at(col, row));
    }
    // The grid's own drawing of a cell: a pixel near its top-left corner.
    std::uint32_t pixel(int col, int row) const
    {
        const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return QColor(image.pixel(at(col, row) - QPoint(4, 4))).rgb() & 0xFFFFFF;
    }
    // A point of a row of the layers panel: its eye, its name or its
    // strength.
    QPoint layerpoint(int row, const char* part) const
    {
        QWidget* rows = qt(*form->Layers)->viewport();
        const int y = row * TCheckList::rowheight + TCheckList::rowheight / 2;
        const int x = part == std::string("eye")        ? TCheckList::rowheight / 2
                      : part == std::string("strength") ? rows->width() - 10
                                                        : TCheckList::rowheight + 30;
        return {x, y};
    }
    void clicklayer(int row, const char* part)
    {
        QTest::mouseClick(qt(*form->Layers)->viewport(), Qt::LeftButton, Qt::NoModifier, layerpoint(row, part));
    }

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
        QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
        QCOMPARE(joined(load(*form, file(*dir, "layers.ds1", layersmap()))), QString());
        loaded = std::make_unique<ds1t>(form->editor.document());
        focus(qt(*form->map));
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // W and a click: the room's region, told in the status bar and its
    // cells selected to screen readers; Delete clears exactly it, one step;
    // Ctrl+Z gives the bytes back and shows the selection it was made on.
    void wandthendelete()
    {
        gridkey(Qt::Key_W);
        click(3, 3);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("34 cells selected"));
        QVERIFY(form->map->Shape());
        QCOMPARE(*form->map->Shape(), wandcells(*loaded, 1, 3, 3));
        QVERIFY(form->map->IsSelected(9, 6) && !form->map->IsSelected(10, 6));
        QCOMPARE(form->map->SelectedCount(), std::size_t(34));
        gridkey(Qt::Key_Delete);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool room = x >= 2 && x <= 9 && y >= 2 && y <= 6 && !(x >= 7 && y <= 3);
                const cellt c = form->editor.document().cell(1, x, y);
                QVERIFY2(room ? c.props[0] == 0 : c.props[0] == loaded->cell(1, x, y).props[0],
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        gridkey(Qt::Key_Escape);
        QVERIFY(!form->map->Shape());
        gridkey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(samecells(form->editor.document(), *loaded));
        QVERIFY(form->map->Shape());
        QCOMPARE(shownselected(*form->map), wandcells(*loaded, 1, 3, 3));
        QCOMPARE(form->map->Col(), 2);
        QCOMPARE(form->map->Row(), 2);
    }

    // Same with Shift adds every equal cell (the wall too); the Wand with
    // Ctrl takes the room away again; with both it keeps what is in both.
    void addandtakeaway()
    {
        gridkey(Qt::Key_W);
        click(3, 3);
        gridkey(Qt::Key_S);
        click(5, 12, Qt::ShiftModifier);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("45 cells selected"));
        QCOMPARE(*form->map->Shape(), samecells(*loaded, 1, 3, 3));
        gridkey(Qt::Key_W);
        click(4, 4, Qt::ControlModifier);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("1 x 11 selected"));
        cellselection wall = samecells(*loaded, 1, 3, 3);
        wall.combine(selectmode::subtract, wandcells(*loaded, 1, 3, 3));
        QCOMPARE(*form->map->Shape(), wall);
        click(5, 15, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(*form->map->Shape(), wall);
        click(3, 3, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!form->map->Shape());
        QCOMPARE(statuspart(*form, 4), QString());
        QVERIFY(samecells(form->editor.document(), *loaded));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
    }

    // The keyboard alone: the arrows move the current cell without
    // dropping the selection; Space applies the Wand there, Shift+Space
    // adds, Ctrl+Space takes away; in Select, Shift and the arrows make the
    // rectangle that Space selects.
    void keyboard()
    {
        gridkey(Qt::Key_W);
        for (int i = 0; i < 3; ++i)
            gridkey(Qt::Key_Down);
        for (int i = 0; i < 3; ++i)
            gridkey(Qt::Key_Right);
        gridkey(Qt::Key_Space);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("34 cells selected"));
        for (int i = 0; i < 9; ++i)
            gridkey(Qt::Key_Down);
        gridkey(Qt::Key_Right);
        gridkey(Qt::Key_Right);
        QCOMPARE(form->map->Col(), 5);
        QCOMPARE(form->map->Row(), 12);
        gridkey(Qt::Key_Space, Qt::ShiftModifier);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("45 cells selected"));
        gridkey(Qt::Key_Space, Qt::ControlModifier);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("34 cells selected"));
        QCOMPARE(*form->map->Shape(), wandcells(*loaded, 1, 3, 3));
        QVERIFY(!form->map->IsSelected(5, 12));
        gridkey(Qt::Key_M);
        gridkey(Qt::Key_Right, Qt::ShiftModifier);
        gridkey(Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(form->map->Shape());
        gridkey(Qt::Key_Space, Qt::ShiftModifier);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("37 cells selected"));
    }

    // M drags a rectangle; Ctrl+I selects every other cell, Ctrl+A all, Ctrl+
    // Shift+A none; painting stays inside the selection; the outline's
    // dashes, black and white, lie on the lines round it.
    void selectandpaint()
    {
        gridkey(Qt::Key_M);
        play(*form->map, QStringLiteral("pL 12,3; m 14,4; rL 14,4"));
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("3 x 2 selected"));
        QCOMPARE(form->map->Shape()->bounds(), (cellrect{12, 3, 14, 4}));
        // the dashes on the line above the rectangle's top row
        const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int black = 0, white = 0;
        for (int x = at(12, 3).x() - 7; x < at(14, 3).x() + 7; ++x) {
            const QRgb p = image.pixel(x, at(12, 3).y() - 8) & 0xFFFFFF;
            black += p == 0;
            white += p == 0xFFFFFF;
        }
        QVERIFY2(black >= 12 && white >= 12, qPrintable(QStringLiteral("%1 black, %2 white").arg(black).arg(white)));
        gridkey(Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("1194 cells selected"));
        gridkey(Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE(statuspart(*form, 4), QStringLiteral("3 x 2 selected"));
        // a stroke across the selection paints its cells only
        gridkey(Qt::Key_B);
        form->editor.brush(onecell(cellt{{250}}));
        play(*form->map, QStringLiteral("pL 10,3; m 20,3; rL 20,3"));
        for (int x = 10; x <= 20; ++x)
            QCOMPARE(int(form->editor.document().cell(1, x, 3).props[0]),
                     x >= 12 && x <= 14 ? 250 : int(loaded->cell(1, x, 3).props[0]));
        gridkey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!form->map->Shape());
        QCOMPARE(statuspart(*form, 4), QString());
        gridkey(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(statuspart(*form, 4), QStringLiteral("40 x 30 selected"));
        gridkey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(samecells(form->editor.document(), *loaded));
    }

    // A block picked, then X, Y, Z and Shift+Z, each stamped as the block
    // turned so; Edit > Flip horizontally on the cells selected, one step.
    void turnedbrushes()
    {
        gridkey(Qt::Key_I);
        play(*form->map, QStringLiteral("pL 11,1; m 13,2; rL 13,2"));
        const cellblock picked = copyout(*loaded, 1, {11, 1, 13, 2});
        QCOMPARE(firsts(form->editor.tools().Brush().cells), firsts(picked.cells));
        struct turn {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            blockturn how;
        };
        cellblock model = picked;
        int row = 8;
        for (const turn& t : {turn{Qt::Key_X, Qt::NoModifier, blockturn::leftright},
                              turn{Qt::Key_Y, Qt::NoModifier, blockturn::topbottom},
                              turn{Qt::Key_Z, Qt::NoModifier, blockturn::clockwise},
                              turn{Qt::Key_Z, Qt::ShiftModifier, blockturn::anticlockwise}}) {
            gridkey(t.key, t.modifiers);
            model = turnedblock(model, t.how);
            QCOMPARE(form->editor.tools().Brush().width, model.width);
            gridkey(Qt::Key_B);
            click(15, row);
            const cellblock stamped =
                copyout(form->editor.document(), 1, {15, row, 15 + model.width - 1, row + model.height - 1});
            QCOMPARE(firsts(stamped.cells), firsts(model.cells));
            row += 4;
        }
        // the selected cells flipped in the map
        form->map->Select(11, 1);
        form->map->Selection({11, 1, 13, 2});
        modals m;
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Flip horizontally"), m)), QString());
        QCOMPARE(firsts(copyout(form->editor.document(), 1, {11, 1, 13, 2}).cells),
                 firsts(turnedblock(picked, blockturn::leftright).cells));
        gridkey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(firsts(copyout(form->editor.document(), 1, {11, 1, 13, 2}).cells), firsts(picked.cells));
    }

    // F8 shows the panel, a row a map; a click on map 2's eye shows it
    // beneath map 1 at a third in the grid's own drawing (where map 1 is
    // 0 0 0 0), another on map 3's over it, its strength clicked to 100 %;
    // the eye again hides it.
    void layerseye()
    {
        gridkey(Qt::Key_F8);
        QVERIFY(form->Layers->Visible());
        QTRY_COMPARE(form->Layers->Count(), 3);
        QCOMPARE(qs(form->Layers->Row(0).name), QStringLiteral("Map 1, 900 cells, hidden, edited"));
        QCOMPARE(qs(form->Layers->Row(1).name), QStringLiteral("Map 2, 1200 cells, hidden, 33 %"));
        const std::uint32_t blank = qt(*form->map)->palette().base().color().rgb() & 0xFFFFFF;
        QCOMPARE(pixel(35, 5), blank);
        const std::uint32_t room = pixel(3, 3);
        clicklayer(1, "eye");
        QVERIFY(form->editor.maps().shows(2));
        QTRY_COMPARE(pixel(35, 5), colour(blended(white, ::palette[60], 33)));
        QCOMPARE(pixel(3, 3), room);  // the map edited lays a cell there
        clicklayer(2, "eye");
        clicklayer(2, "strength");
        QCOMPARE(form->editor.maps().strength(3), 100);
        QCOMPARE(qs(form->Layers->Row(2).value), QStringLiteral("100 %"));
        QTRY_COMPARE(pixel(35, 5), colour(::palette[70]));
        clicklayer(2, "eye");
        clicklayer(1, "eye");
        QTRY_COMPARE(pixel(35, 5), blank);
        QCOMPARE(form->editor.maps().edited(), 1);
    }

    // A click on a row's name edits that map, the selector following; the
    // selector moves the panel's mark; the panel's keys: Down, Space,
    // Right, Left, Enter.
    void layersrows()
    {
        form->showlayers();
        QTRY_COMPARE(form->Layers->Count(), 3);
        clicklayer(2, "name");
        QCOMPARE(form->editor.maps().edited(), 3);
        QCOMPARE(form->ScrollBar1->Position(), 3);
        QVERIFY(form->Layers->Row(2).marked);
        selectmap(*form, 1);
        QCOMPARE(form->editor.maps().edited(), 1);
        QVERIFY(form->Layers->Row(0).marked && !form->Layers->Row(2).marked);
        QCOMPARE(form->Layers->ItemIndex(), 0);

        focus(qt(*form->Layers));
        QTest::keyClick(qt(*form->Layers), Qt::Key_Down);
        QTest::keyClick(qt(*form->Layers), Qt::Key_Space);
        QVERIFY(form->editor.maps().shows(2));
        QTest::keyClick(qt(*form->Layers), Qt::Key_Right);
        QCOMPARE(form->editor.maps().strength(2), 66);
        QTest::keyClick(qt(*form->Layers), Qt::Key_Left);
        QTest::keyClick(qt(*form->Layers), Qt::Key_Left);
        QCOMPARE(form->editor.maps().strength(2), 33);
        QCOMPARE(form->editor.maps().edited(), 1);
        QTest::keyClick(qt(*form->Layers), Qt::Key_Return);
        QCOMPARE(form->editor.maps().edited(), 2);
        QCOMPARE(form->ScrollBar1->Position(), 2);
    }

    // View > Mini-map: the whole map at a whole scale, the view framed; a
    // click on a cell's pixel scrolls the grid so that the cell is in view.
    void minimap()
    {
        modals m;
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Mini-map"), m)), QString());
        QVERIFY(form->MiniMap->Visible());
        QCOMPARE(form->MiniMap->PictureWidth(), 40);
        QCOMPARE(form->MiniMap->PictureHeight(), 30);
        QCOMPARE(form->MiniMap->Pixel(3, 3), colour(::palette[40]));
        const int scale = form->MiniMap->Scale();
        QVERIFY(scale >= 1);
        QCOMPARE(form->map->TopRow(), 0);
        QTest::mouseClick(qt(*form->MiniMap), Qt::LeftButton, Qt::NoModifier,
                          QPoint(20 * scale + scale / 2, 28 * scale + scale / 2));
        const gridstate& s = form->map->State();
        QTRY_VERIFY(s.TopRow() <= 28 && 28 < s.TopRow() + s.FullRows());
        QVERIFY(s.TopRow() > 0);
        QTRY_COMPARE(form->MiniMap->FrameRect().top, s.TopRow());
        // a cell painted shows at once
        gridkey(Qt::Key_E);
        click(20, 28);
        QCOMPARE(form->MiniMap->Pixel(20, 28), colour(::palette[0]));
    }
};

QTEST_MAIN(selecttest)
#include "selecttest.moc"
