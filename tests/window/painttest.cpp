// The painting tools on Form1 with real keys and mouse events: each tool
// chosen by its key, from the Tools menu and from the tool bar; a brush
// stroke that skips no cell, a Shift+click line, a rectangle, a fill and a
// Shift+fill, a pick by click and by drag and a stamp of that block, each
// one step that Ctrl+Z undoes; the status bar's cell under the pointer; the
// palette's click; another map seen beneath, in the grid's own drawing; the
// window larger by the palette and smaller without the status bar.
#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "formtest.h"
#include "gestures.h"
#include "paint/linecells.h"
#include "layerblend.h"
#include "palette.h"
#include "roomsmap.h"

namespace {

QString joined(const QStringList& failures)
{
    return failures.join(QLatin1String("; "));
}

// Map 1 as text: '.' 0, 'o' 120, 'w' 130, '#' the brush's 152, '?' others.
QStringList cells(const TForm1& form, int map = 1)
{
    QStringList lines;
    for (int y = 0; y < form.editor.document().rows(); ++y) {
        QString line;
        for (int x = 0; x < form.editor.document().columns(); ++x) {
            const std::uint8_t b = form.editor.document().cell(map, x, y).props[0];
            line += b == 0 ? u'.' : b == 120 ? u'o' : b == 130 ? u'w' : b == 152 ? u'#' : u'?';
        }
        lines << line;
    }
    return lines;
}

QString statusparts(const TForm1& form, std::size_t part)
{
    return qs(form.StatusBar1->Parts().at(part));
}

}  // namespace

class painttest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;
    std::unique_ptr<ds1t> loaded;

    QWidget* viewport() const { return qt(*form->map)->viewport(); }
    QPoint at(int col, int row) const { return cellpoint(*form->map, col, row); }

    // A key on the grid, which has the focus.
    void gridkey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        focus(qt(*form->map));
        QTest::keyClick(qt(*form->map), key, modifiers);
    }

    // Undo of the last edit gives back the bytes of before.
    void undoes(const ds1t& before)
    {
        gridkey(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(samecells(form->editor.document(), before));
    }

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
        QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
        QCOMPARE(joined(load(*form, file(*dir, "rooms.ds1", rooms()))), QString());
        loaded = std::make_unique<ds1t>(form->editor.document());
        focus(qt(*form->map));
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // Drag at start; each tool by its key on the grid, from the Tools menu
    // and by its button: the menu's radio item, the button pressed, the
    // status bar's name. In the text box the keys are letters.
    void choosing_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("name");
        QTest::newRow("Brush") << Qt::Key_B << int(toolkind::brush) << "Brush";
        QTest::newRow("Eraser") << Qt::Key_E << int(toolkind::eraser) << "Eraser";
        QTest::newRow("Line") << Qt::Key_L << int(toolkind::line) << "Line";
        QTest::newRow("Rectangle") << Qt::Key_R << int(toolkind::rectangle) << "Rectangle";
        QTest::newRow("Fill") << Qt::Key_F << int(toolkind::fill) << "Fill";
        QTest::newRow("Pick") << Qt::Key_I << int(toolkind::pick) << "Pick";
        QTest::newRow("Select") << Qt::Key_M << int(toolkind::select) << "Select";
        QTest::newRow("Wand") << Qt::Key_W << int(toolkind::wand) << "Wand";
        QTest::newRow("Same") << Qt::Key_S << int(toolkind::same) << "Same";
        QTest::newRow("Drag") << Qt::Key_D << int(toolkind::drag) << "Drag";
    }

    void choosing()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, tool);
        QFETCH(QString, name);
        const QToolBar* bar = qt(*form)->findChild<QToolBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->actions().size(), int(alltools.size()));
        auto pressed = [bar] {
            QStringList down;
            for (const QAction* a : bar->actions())
                if (a->isChecked())
                    down << a->text();
            return down;
        };
        QCOMPARE(form->editor.tools().Tool(), toolkind::drag);
        QCOMPARE(pressed(), QStringList{QStringLiteral("Drag")});
        QVERIFY(form->map->PressSelects());

        // by the key on the grid
        if (toolkind(tool) == toolkind::drag)
            gridkey(Qt::Key_B);
        gridkey(key);
        QCOMPARE(form->editor.tools().Tool(), toolkind(tool));
        QCOMPARE(pressed(), QStringList{name});
        QCOMPARE(statusparts(*form, 1), name);
        QCOMPARE(form->map->PressSelects(), toolkind(tool) == toolkind::drag);
        // the Tools menu shows it as its choice
        QStringList shown;
        modals m;
        QCOMPARE(joined(choose(*form, 'T', QString(), m, &shown)), QString());
        QVERIFY2(shown.filter(QStringLiteral(" (on)")).size() == 1 &&
                     shown.filter(name + "\t").value(0).endsWith(" (on)"),
                 qPrintable(shown.join(QLatin1String(", "))));

        // from the Tools menu, after another tool
        gridkey(toolkind(tool) == toolkind::brush ? Qt::Key_E : Qt::Key_B);
        QCOMPARE(joined(choose(*form, 'T', name, m)), QString());
        QCOMPARE(form->editor.tools().Tool(), toolkind(tool));

        // by its button, named by its tool, with its key in the tooltip
        gridkey(toolkind(tool) == toolkind::brush ? Qt::Key_E : Qt::Key_B);
        QAction* action = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == name)
                action = a;
        QVERIFY(action);
        QVERIFY(action->toolTip().startsWith(name + " (" + QKeySequence(key).toString() + "): "));
        QVERIFY(!action->icon().isNull());
        QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        QCOMPARE(form->editor.tools().Tool(), toolkind(tool));
        QCOMPARE(pressed(), QStringList{name});

        // a letter in the text box is a letter
        focus(qt(*form->Memo2));
        QTest::keyClick(qt(*form->Memo2), Qt::Key_B);
        QCOMPARE(form->editor.tools().Tool(), toolkind(tool));
        QVERIFY(qt(*form->Memo2)->toPlainText().contains(QLatin1Char('b')));
    }

    // A stroke's pointer reported at three far places: every cell of the
    // lines between them painted, the stroke one step; Ctrl+Z gives the
    // bytes back. Then Shift+click: a line from the last cell painted.
    void brushstroke()
    {
        gridkey(Qt::Key_B);
        const std::vector<cellxy> places{{1, 1}, {10, 4}, {2, 8}};
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
        QTest::mouseMove(viewport(), at(10, 4));
        QTest::mouseMove(viewport(), at(2, 8));
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at(2, 8));
        for (std::size_t i = 1; i < places.size(); ++i)
            for (const cellxy& c : linecells(places[i - 1].col, places[i - 1].row, places[i].col, places[i].row))
                QVERIFY2(form->editor.document().cell(1, c.col, c.row).props[0] == 152,
                         qPrintable(QStringLiteral("%1,%2").arg(c.col).arg(c.row)));
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        QCOMPARE(qs(form->map->Cells(10, 4)), QStringLiteral("A"));      // drawn
        QCOMPARE(form->editor.document().cell(2, 10, 4).props[0], 210);  // map 2 untouched
        undoes(*loaded);
        QCOMPARE(qs(form->map->Cells(10, 4)), QStringLiteral(" "));

        // a click, then a Shift+click: the line between
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
        const auto clicked = std::make_unique<ds1t>(form->editor.document());
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(5, 3));
        QCOMPARE(cells(*form).mid(1, 3), (QStringList{"o#.........o", "o.##.......o", "o...##w....o"}));
        undoes(*clicked);
        undoes(*loaded);
    }

    // Line and Rectangle follow the pointer and stay where released; Fill
    // and Shift+Fill; each undone.
    void shapesandfills()
    {
        gridkey(Qt::Key_R);
        play(*form->map, QStringLiteral("pL 1,1; m 9,8; m 3,2; m 5,4; rL 5,4"));
        QCOMPARE(cells(*form).mid(0, 6), (QStringList{"oooooooooooo", "o#####.....o", "o#...#.....o", "o#...#w....o",
                                                      "o#####w....o", "o.....w....o"}));
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        undoes(*loaded);

        gridkey(Qt::Key_L);
        play(*form->map, QStringLiteral("pL 1,8; m 9,1; m 4,8; rL 4,8"));
        QCOMPARE(cells(*form).at(8), QStringLiteral("o####.w....o"));
        QCOMPARE(cells(*form).at(1), QStringLiteral("o..........o"));
        undoes(*loaded);

        // the room left of the wall and above it, not the ring nor beyond
        gridkey(Qt::Key_F);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(2, 2));
        QCOMPARE(cells(*form).mid(0, 4), (QStringList{"oooooooooooo", "o##########o", "o##########o", "o#####w####o"}));
        QCOMPARE(cells(*form).at(8), QStringLiteral("o#####w####o"));
        undoes(*loaded);
        // every 120 of the ring, with the picked wall cell
        play(*form->map, QStringLiteral("pR 6,5; rR 6,5"));
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(0, 4));
        QCOMPARE(cells(*form).at(0), QStringLiteral("wwwwwwwwwwww"));
        QCOMPARE(cells(*form).at(5), QStringLiteral("w.....w....w"));
        undoes(*loaded);
    }

    // The keyboard's way: the current cell and the selection moved by the
    // arrows, then Space as the press on the current cell and the release
    // on the selection's far corner, Shift+Space as a Shift+click; each one
    // step, undone.
    void keyboard()
    {
        const auto moveto = [this](int col, int row) {
            while (form->map->Col() != col || form->map->Row() != row) {
                const Qt::Key k = form->map->Col() < col   ? Qt::Key_Right
                                  : form->map->Col() > col ? Qt::Key_Left
                                  : form->map->Row() < row ? Qt::Key_Down
                                                           : Qt::Key_Up;
                gridkey(k);
            }
        };
        // in Drag, Space edits nothing
        moveto(2, 2);
        gridkey(Qt::Key_Space);
        QVERIFY(samecells(form->editor.document(), *loaded));

        gridkey(Qt::Key_F);
        gridkey(Qt::Key_Space);
        QCOMPARE(cells(*form).mid(0, 4), (QStringList{"oooooooooooo", "o##########o", "o##########o", "o#####w####o"}));
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        undoes(*loaded);
        gridkey(Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(cells(*form).at(5), QStringLiteral("o#####w####o"));
        QCOMPARE(cells(*form).at(0), QStringLiteral("oooooooooooo"));
        undoes(*loaded);

        // a rectangle between the corners of the selection
        gridkey(Qt::Key_R);
        moveto(1, 1);
        for (int k = 0; k < 4; ++k)
            gridkey(Qt::Key_Right, Qt::ShiftModifier);
        for (int k = 0; k < 3; ++k)
            gridkey(Qt::Key_Down, Qt::ShiftModifier);
        gridkey(Qt::Key_Space);
        QCOMPARE(cells(*form).mid(0, 6), (QStringList{"oooooooooooo", "o#####.....o", "o#...#.....o", "o#...#w....o",
                                                      "o#####w....o", "o.....w....o"}));
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        undoes(*loaded);

        // the selected block picked as the brush
        gridkey(Qt::Key_I);
        gridkey(Qt::Key_Space);
        QCOMPARE(form->editor.tools().Brush().width, 5);
        QCOMPARE(form->editor.tools().Brush().height, 4);
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
    }

    // Pick: a click makes the cell the brush, a drag a block (clipped to
    // the map), which the Brush stamps; the status bar names the brush.
    void pickandstamp()
    {
        gridkey(Qt::Key_I);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(6, 5));
        QCOMPARE(form->editor.tools().Brush().width, 1);
        QCOMPARE(form->editor.tools().Brush().cells[0].props[0], 130);
        QVERIFY(statusparts(*form, 2).startsWith(QStringLiteral("Brush ")));
        QVERIFY(statusparts(*form, 2).endsWith(QStringLiteral("130 0 0 0")));
        play(*form->map, QStringLiteral("pL 5,8; m 7,9; rL @120,400"));
        QCOMPARE(form->editor.tools().Brush().width, 3);
        QCOMPARE(form->editor.tools().Brush().height, 2);
        QCOMPARE(statusparts(*form, 2), QStringLiteral("Brush 3 x 2"));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));

        gridkey(Qt::Key_B);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
        QCOMPARE(cells(*form).mid(1, 2), (QStringList{"o.w........o", "oooo.......o"}));
        undoes(*loaded);
    }

    // Under the pointer, with no button held: its cell and bytes; off the
    // cells nothing.
    void statusbar()
    {
        const QStatusBar* bar = qt(*form)->findChild<QStatusBar*>();
        QVERIFY(bar && bar->isVisible());
        QTest::mouseMove(viewport(), at(6, 4));
        QTRY_COMPARE(statusparts(*form, 0),
                     QStringLiteral("X 6, Y 4: ") + qs(form->map->Cells(6, 4)) + QStringLiteral(" 130 0 0 0"));
        QTest::mouseMove(viewport(), at(3, 2));
        QTRY_COMPARE(statusparts(*form, 0), QStringLiteral("X 3, Y 2: 0 0 0 0"));
        QCOMPARE(statusparts(*form, 3), QStringLiteral("Zoom 100%"));
        QCOMPARE(bar->accessibleName(), qs(form->StatusBar1->Text()));
        QVERIFY(bar->accessibleName().startsWith(QStringLiteral("X 3, Y 2: 0 0 0 0  Drag  Brush ")));
        // a selection's size, the zoom
        gridkey(Qt::Key_Right, Qt::ShiftModifier);
        gridkey(Qt::Key_Down, Qt::ShiftModifier);
        QTRY_COMPARE(statusparts(*form, 4), QStringLiteral("2 x 2 selected"));
        gridkey(Qt::Key_Minus, Qt::ControlModifier);
        QTRY_COMPARE(statusparts(*form, 3), QStringLiteral("Zoom 75%"));
        // off the cells
        QTest::mouseMove(viewport(), QPoint(viewport()->width() - 2, 5));
        QTRY_COMPARE(statusparts(*form, 0), QString());

        // hidden, the window lower by it and the client area as it was
        const QSize window = qt(*form)->size(), client = clientplace(*form).size();
        modals m;
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Status bar"), m)), QString());
        QVERIFY(!bar->isVisible());
        QCOMPARE(clientplace(*form).size(), client);
        QCOMPARE(qt(*form)->size(), window - QSize(0, bar->height()));
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Status bar"), m)), QString());
        QCOMPARE(qt(*form)->size(), window);
    }

    // F9: the palette at the right, the window wider by it; the map's cells
    // by count, a click making one the brush; it follows an edit.
    void palette()
    {
        const QSize window = qt(*form)->size();
        const QRect client = clientplace(*form);
        QVERIFY(!form->ListBox1->Visible());
        gridkey(Qt::Key_F9);
        QVERIFY(form->ListBox1->Visible());
        QAbstractItemView* list = qt(*form->ListBox1);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(clientplace(*form), client);
        QCOMPARE(qt(*form)->size(), window + QSize(list->width(), 0));
        QCOMPARE(list->mapTo(qt(*form), QPoint(0, 0)), QPoint(client.right() + 1, client.top()));
        QCOMPARE(list->height(), client.height());
        // 0 (the most), 120, 130
        QCOMPARE(form->ListBox1->Count(), 3);
        const QString first = list->model()->index(0, 0).data().toString();
        QCOMPARE(first, QStringLiteral("blank, 0 0 0 0: 74 cells"));
        QVERIFY(list->model()->index(1, 0).data().toString().endsWith(QStringLiteral("120 0 0 0: 40 cells")));
        QCOMPARE(list->model()->index(2, 0).data(Qt::DecorationRole).value<QColor>(),
                 QColor(::palette[130].r, ::palette[130].g, ::palette[130].b));
        // a click: the brush
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(2, 0)).center());
        QCOMPARE(form->editor.tools().Brush().cells[0].props[0], 130);
        // the arrows choose too
        focus(list);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(form->editor.tools().Brush().cells[0].props[0], 120);
        // an edit: a new cell in the list
        gridkey(Qt::Key_B);
        form->editor.brush(cellblock{1, 1, {cellt{{152}}}});
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(3, 3));
        QCOMPARE(form->ListBox1->Count(), 4);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("blank, 0 0 0 0: 73 cells"));
        // hidden again: the window as it was
        gridkey(Qt::Key_F9);
        QCOMPARE(qt(*form)->size(), window);
    }

    // View > Map beneath > Map 2: the cells of map 1 that are 0 show map
    // 2's colour faint (at a third, over white), in the grid's own drawing,
    // with and without the colour view; None takes it away.
    void beneath()
    {
        auto beneathmenu = [this](const QString& entry) {
            QStringList failures;
            QMenu* view = nullptr;
            for (QAction* a : qt(*form)->findChild<QMenuBar*>()->actions())
                if (a->text() == QLatin1String("&View"))
                    view = a->menu();
            QMenu* sub = nullptr;
            for (QAction* a : view->actions())
                if (a->menu() && modals::readable(a->text()) == QLatin1String("Map beneath"))
                    sub = a->menu();
            if (!sub)
                return QStringLiteral("no Map beneath");
            // what the menu shows: None and the two maps
            emit sub->aboutToShow();
            QStringList shown;
            for (const QAction* a : sub->actions())
                if (a->isVisible())
                    shown << modals::readable(a->text());
            if (shown != QStringList{"None", "Map 1", "Map 2"})
                return shown.join(QLatin1String(", "));
            for (QAction* a : sub->actions())
                if (modals::readable(a->text()) == entry)
                    a->trigger();
            return QString();
        };
        auto pixel = [this](int col, int row) {
            const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return QColor(image.pixel(at(col, row) - QPoint(4, 4))).rgb() & 0xFFFFFF;
        };
        auto colour = [](rgb c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; };
        const std::uint32_t paper = colour(rgb{255, 255, 255});
        QCOMPARE(pixel(3, 2), qt(*form->map)->palette().base().color().rgb() & 0xFFFFFF);
        QCOMPARE(beneathmenu(QStringLiteral("Map 2")), QString());
        QCOMPARE(form->editor.maps().beneath(), 2);
        QCOMPARE(pixel(3, 2), colour(blended(white, ::palette[203], 33)));
        QCOMPARE(pixel(6, 5), qt(*form->map)->palette().base().color().rgb() & 0xFFFFFF);  // a wall: no map beneath
        QVERIFY(colour(blended(white, ::palette[203], 33)) != paper);
        form->colourview();
        QCOMPARE(pixel(3, 2), colour(blended(white, ::palette[203], 33)));
        QCOMPARE(pixel(6, 5), colour(::palette[130]));
        // painting a cell to 0 shows map 2 beneath it at once
        gridkey(Qt::Key_E);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(6, 5));
        QCOMPARE(pixel(6, 5), colour(blended(white, ::palette[206], 33)));
        QCOMPARE(beneathmenu(QStringLiteral("None")), QString());
        QCOMPARE(pixel(3, 2), colour(::palette[0]));
        // a map beneath that a load of fewer maps takes away: none
        form->mapbeneath(2);
        ds1builder one = rooms();
        one.floormaps = 0;
        QCOMPARE(load(*form, file(*dir, "one.ds1", one)).join(QLatin1String("; ")), QString());
        QCOMPARE(form->editor.maps().beneath(), 0);
    }

    // In an open menu a letter chooses the entry it underlines, though a
    // tool's key is the same letter: Alt+V, E opens Map beneath (not the
    // Eraser), 2 chooses Map 2.
    void menuletters()
    {
        focus(qt(*form->map));
        QTest::keyClick(qt(*form->map), Qt::Key_V, Qt::AltModifier);
        auto* view = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_E);
        QCOMPARE(form->editor.tools().Tool(), toolkind::drag);
        auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(sub && sub != view);
        QTest::keyClick(sub, Qt::Key_2);
        QTRY_COMPARE(form->editor.maps().beneath(), 2);
        QCOMPARE(form->editor.tools().Tool(), toolkind::drag);
    }

    // A command key during a stroke ends it as one step first (its release
    // then paints nothing more); the mouse lost during a line takes it back.
    void keysandlosses()
    {
        gridkey(Qt::Key_B);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
        QTest::mouseMove(viewport(), at(4, 1));
        QTest::keyClick(qt(*form->map), Qt::Key_Z, Qt::ControlModifier);  // the stroke ended, then undone
        QVERIFY(samecells(form->editor.document(), *loaded));
        QTest::mouseMove(viewport(), at(8, 1));
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, at(8, 1));
        QVERIFY(samecells(form->editor.document(), *loaded));
        QCOMPARE(form->editor.history().redoable(), std::size_t(1));

        gridkey(Qt::Key_L);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, at(1, 1));
        QTest::mouseMove(viewport(), at(8, 8));
        form->map->State().cancel();
        QVERIFY(samecells(form->editor.document(), *loaded));
        QCOMPARE(form->editor.history().redoable(), std::size_t(1));
    }
};

QTEST_MAIN(painttest)
#include "painttest.moc"
