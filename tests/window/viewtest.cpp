// The grid's view on Form1 with real key, wheel and mouse events: the
// colour view read back from the grid's own drawing, zoom by the keys and
// the wheel down to a whole map, the selection kept across zoom and the
// colour view, a drag at a small size, and the menu of the grid's commands
// opened by its keys.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "cellpixels.h"
#include "formtest.h"
#include "gestures.h"
#include "gridlook.h"
#include "palette.h"

namespace {

// What the grid's viewport draws.
QImage drawn(const TForm1& form)
{
    return qt(*form.map)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::uint32_t colourof(std::uint8_t value)
{
    const rgb c = palette[value];
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// A key with its modifiers to the grid, which has the focus.
void press(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    focus(qt(*form.map));
    QTest::keyClick(qt(*form.map), key, modifiers);
}

// The wheel turned on the grid with Ctrl held.
void ctrlwheel(TForm1& form, int delta)
{
    QWidget* viewport = qt(*form.map)->viewport();
    const QPoint at(20, 20);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// A map of cols x rows cells whose first bytes run through the palette.
ds1builder colourful(int cols, int rows)
{
    ds1builder b;
    b.xsize = cols - 1;
    b.ysize = rows - 1;
    b.objmaps = 1;
    b.prop = [](int L, int x, int y, int k) { return std::uint8_t(k ? k : (L * 50 + x * 7 + y * 13) % 256); };
    return b;
}

// The drawing's pixels as 0xRRGGBB.
pixelat pixels(const QImage& image)
{
    return [image](int x, int y) { return std::uint32_t(image.pixel(x, y) & 0xFFFFFF); };
}

bool filled(const QImage& image, QPoint corner, int size, std::uint32_t colour)
{
    return ::filled(pixels(image), corner.x(), corner.y(), size, colour);
}

}  // namespace

class viewtest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;

    int pitch() const { return form->map->State().Pitch(); }

    QPoint corner(int col, int row) const
    {
        return QPoint((col - form->map->LeftCol()) * pitch(), (row - form->map->TopRow()) * pitch());
    }

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
        QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // Ctrl+K: each cell in the colour of its first byte, its letter in
    // black or white; again, today's grid. It stays on for another map and
    // another load.
    void colours()
    {
        const QString path = file(*dir, "sample.ds1", sample());
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        const ds1t& ds1 = form->editor.document();
        QVERIFY(!form->map->Colours());
        const QImage plain = drawn(*form);
        const std::uint32_t base = qt(*form->map)->palette().base().color().rgb() & 0xFFFFFF;
        const QRgb line = plain.pixel(15, 5);
        QVERIFY(filled(plain, corner(3, 2), 2, base));

        press(*form, Qt::Key_K);
        QVERIFY(form->map->Colours());
        const QImage coloured = drawn(*form);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                if (x == form->map->Col() && y == form->map->Row())
                    continue;
                const std::uint32_t colour = colourof(ds1.cell(1, x, y).props[0]);
                QVERIFY2(filled(coloured, corner(x, y), 2, colour), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                QCOMPARE(coloured.pixel(corner(x, y) + QPoint(15, 5)), line);
            }
        // the letters in the ink of their cells ("%", "3", "7" and "S", on
        // light and on dark colours)
        QSet<std::uint32_t> inks;
        for (const QPoint cell : {QPoint(3, 4), QPoint(7, 5), QPoint(1, 6), QPoint(9, 7)}) {
            const std::uint32_t colour = colourof(ds1.cell(1, cell.x(), cell.y()).props[0]);
            const std::uint32_t ink = gridlook::ink(colour);
            inks << ink;
            const QPoint at = corner(cell.x(), cell.y());
            QVERIFY2(inked(pixels(coloured), at.x(), at.y(), 15, colour, ink),
                     qPrintable(QStringLiteral("cell %1,%2").arg(cell.x()).arg(cell.y())));
        }
        QCOMPARE(inks.size(), 2);

        press(*form, Qt::Key_K);
        QVERIFY(drawn(*form) == plain);

        press(*form, Qt::Key_K);
        selectmap(*form, 2);
        QVERIFY(filled(drawn(*form), corner(4, 4), 2, colourof(ds1.cell(2, 4, 4).props[0])));
        QCOMPARE(load(*form, file(*dir, "other.ds1", colourful(12, 9))).join(QLatin1String("; ")), QString());
        QVERIFY(form->map->Colours());
        QVERIFY(filled(drawn(*form), corner(11, 8), 2,
                       colourof(form->editor.document().cell(form->editor.maps().edited(), 11, 8).props[0])));
    }

    // Ctrl+Minus down to 4 pixels a cell shows the whole of a 64 x 64 map,
    // each cell a square of its colour without lines or letters; Ctrl+0
    // and Ctrl+Plus and Ctrl with the wheel zoom back in.
    void wholemap()
    {
        QCOMPARE(load(*form, file(*dir, "64.ds1", colourful(64, 64))).join(QLatin1String("; ")), QString());
        press(*form, Qt::Key_K);
        QList<int> sizes;
        for (int i = 0; i < 5; ++i) {
            press(*form, Qt::Key_Minus);
            sizes << pitch();
        }
        QCOMPARE(sizes, (QList<int>{12, 8, 6, 4, 4}));
        const QAbstractScrollArea* area = qt(*form->map);
        // (the scroll area shows or hides its bars once events run)
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
        QCOMPARE(form->map->State().MaxLeftCol(), 0);
        QCOMPARE(form->map->State().MaxTopRow(), 0);
        const QImage image = drawn(*form);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (x != form->map->Col() || y != form->map->Row())
                    QVERIFY2(filled(image, corner(x, y), 4, colourof(form->editor.document().cell(1, x, y).props[0])),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        // nothing right of or below the map but the window's colour
        const QRgb window = area->palette().window().color().rgb();
        QCOMPARE(image.pixel(64 * 4, 10), window);
        QCOMPARE(image.pixel(10, 64 * 4), window);

        press(*form, Qt::Key_0);
        QCOMPARE(pitch(), 16);
        press(*form, Qt::Key_Plus);
        QCOMPARE(pitch(), 24);
        ctrlwheel(*form, -240);
        QCOMPARE(pitch(), 12);
        ctrlwheel(*form, 120);
        QCOMPARE(pitch(), 16);
        // without Ctrl the keys are no zoom
        press(*form, Qt::Key_Minus, Qt::NoModifier);
        QCOMPARE(pitch(), 16);
    }

    // Each zoom key, Ctrl with the wheel, the menu's zoom and Ctrl+K keep
    // the 3 x 2 cells selected near the map's far corner, with the current
    // cell in view: Ctrl+C copies the same block, and Delete clears it.
    void zoomkeepsselection_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("size");  // the cell size after them
        QTest::newRow("Ctrl+Plus") << "+" << 24;
        QTest::newRow("Ctrl+Minus") << "-" << 12;
        QTest::newRow("Ctrl+Minus to the smallest") << "- - - - -" << 4;
        QTest::newRow("Ctrl+0") << "+ + 0" << 16;
        QTest::newRow("Ctrl with the wheel") << "w240 w-120" << 24;
        QTest::newRow("Ctrl+K") << "K K K" << 16;
        QTest::newRow("the menu's Zoom out") << "menu" << 12;
    }

    void zoomkeepsselection()
    {
        QFETCH(QString, keys);
        QFETCH(int, size);
        QCOMPARE(load(*form, file(*dir, "64.ds1", colourful(64, 64))).join(QLatin1String("; ")), QString());
        play(*form->map, QStringLiteral("k ctrl+End; k Left; k Up; k shift+Left; k shift+Left; k shift+Up"));
        const gridstate::area selected{60, 61, 62, 62};
        QVERIFY(form->map->Selection() == selected);
        for (const QString& k : keys.split(QLatin1Char(' '))) {
            if (k == QLatin1String("menu")) {
                modals m;
                QStringList entries;
                m.menu(&entries, QStringLiteral("Zoom out"));
                m.run([this] { press(*form, Qt::Key_Menu, Qt::NoModifier); });
                QCOMPARE(m.failures(), QStringList());
            } else if (k.startsWith(QLatin1Char('w'))) {
                ctrlwheel(*form, k.mid(1).toInt());
            } else {
                press(*form, k == QLatin1String("+")   ? Qt::Key_Plus
                             : k == QLatin1String("-") ? Qt::Key_Minus
                             : k == QLatin1String("0") ? Qt::Key_0
                                                       : Qt::Key_K);
            }
        }
        QCOMPARE(pitch(), size);
        QVERIFY(form->map->Selection() == selected);
        QCOMPARE(QPoint(form->map->Col(), form->map->Row()), QPoint(62, 62));
        const gridstate& s = form->map->State();
        QVERIFY(s.Col() >= s.LeftCol() && s.Col() < s.LeftCol() + s.FullCols());
        QVERIFY(s.Row() >= s.TopRow() && s.Row() < s.TopRow() + s.FullRows());

        const ds1t& ds1 = form->editor.document();
        auto hex = [&ds1](int x, int y) {
            const cellt& c = ds1.cell(1, x, y);
            return QString::asprintf("%02x%02x%02x%02x", c.props[0], c.props[1], c.props[2], c.props[3]);
        };
        press(*form, Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("%1\t%2\t%3\n%4\t%5\t%6\n")
                     .arg(hex(60, 61), hex(61, 61), hex(62, 61), hex(60, 62), hex(61, 62), hex(62, 62)));
        auto expected = std::make_unique<ds1t>(ds1);
        for (int y = 61; y <= 62; ++y)
            for (int x = 60; x <= 62; ++x)
                expected->setcell(1, x, y, cellt{});
        press(*form, Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(samecells(form->editor.document(), *expected));
    }

    // A drag at 8 pixels a cell copies (and with move? moves) the cell
    // under the press onto the cell under the release.
    void dragsmall_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("move");

        QTest::newRow("copy") << "pL 1,1; m 3,2; rL 6,5" << QPoint(1, 1) << QPoint(6, 5) << false;
        QTest::newRow("move") << "pL 9,7; m 4,4; rL 0,3" << QPoint(9, 7) << QPoint(0, 3) << true;
        QTest::newRow("neighbours") << "pL 4,4; rL 5,4" << QPoint(4, 4) << QPoint(5, 4) << false;
    }

    void dragsmall()
    {
        QFETCH(QString, script);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, move);
        QCOMPARE(load(*form, file(*dir, "sample.ds1", sample())).join(QLatin1String("; ")), QString());
        press(*form, Qt::Key_Minus);
        press(*form, Qt::Key_Minus);
        QCOMPARE(pitch(), 8);
        if (move)
            QTest::mouseClick(qt(*form->move), Qt::LeftButton);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        auto expected = std::make_unique<ds1t>(*before);
        expected->setcell(1, to.x(), to.y(), before->cell(1, from.x(), from.y()));
        if (move)
            expected->setcell(1, from.x(), from.y(), cellt{});

        play(*form->map, script);

        QVERIFY(samecells(form->editor.document(), *expected));
        QCOMPARE(QPoint(form->map->Col(), form->map->Row()), to);
        QCOMPARE(inspector(*form), inspector(*before, 1, to));
    }

    // The context-menu key and Shift+F10 on the grid open the menu of its
    // commands at the current cell, each enabled where it can act; the
    // chosen one runs. The right button keeps its own meaning.
    void menu()
    {
        QCOMPARE(load(*form, file(*dir, "sample.ds1", sample())).join(QLatin1String("; ")), QString());
        play(*form->map, QStringLiteral("k Right; k Right; k Down"));
        // text that is not a block: Paste can't act
        QGuiApplication::clipboard()->setText(QStringLiteral("not cells"));
        QStringList entries;
        QPoint at;
        modals m;
        m.menu(&entries, QStringLiteral("Zoom out"), &at);
        m.run([this] { press(*form, Qt::Key_Menu, Qt::NoModifier); });
        QCOMPARE(m.failures(), QStringList());
        QCOMPARE(entries, (QStringList{"Undo\tCtrl+Z (off)", "Redo\tCtrl+Y (off)", "-", "Cut\tCtrl+X", "Copy\tCtrl+C",
                                       "Paste\tCtrl+V (off)", "Clear\tDel", "Select all\tCtrl+A",
                                       "Select none\tCtrl+Shift+A (off)", "Invert selection\tCtrl+I",
                                       "Edit cell...\tF2", "-", "Colour view\tCtrl+K", "Zoom in\tCtrl++",
                                       "Zoom out\tCtrl+-", "Actual size\tCtrl+0 (off)"}));
        QCOMPARE(at, qt(*form->map)->viewport()->mapToGlobal(QPoint(3 * 16, 2 * 16)));
        QCOMPARE(pitch(), 12);

        play(*form->map, QStringLiteral("pL 1,1; rL 2,2"));
        const auto edited = std::make_unique<ds1t>(form->editor.document());
        entries.clear();
        modals shifted;
        shifted.menu(&entries, QStringLiteral("Colour view"));
        shifted.run([this] { press(*form, Qt::Key_F10, Qt::ShiftModifier); });
        QCOMPARE(shifted.failures(), QStringList());
        QCOMPARE(entries,
                 (QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y (off)", "-", "Cut\tCtrl+X", "Copy\tCtrl+C",
                              "Paste\tCtrl+V (off)", "Clear\tDel", "Select all\tCtrl+A",
                              "Select none\tCtrl+Shift+A (off)", "Invert selection\tCtrl+I", "Edit cell...\tF2", "-",
                              "Colour view\tCtrl+K", "Zoom in\tCtrl++", "Zoom out\tCtrl+-", "Actual size\tCtrl+0"}));
        QVERIFY(form->map->Colours());

        // a block on the clipboard: Paste can
        QGuiApplication::clipboard()->setText(QStringLiteral("01020304\n"));
        entries.clear();
        modals undo;
        undo.menu(&entries, QStringLiteral("Undo"));
        undo.run([this] { press(*form, Qt::Key_Menu, Qt::NoModifier); });
        QCOMPARE(undo.failures(), QStringList());
        QVERIFY(entries.contains(QStringLiteral("Colour view\tCtrl+K (on)")));
        QVERIFY(entries.contains(QStringLiteral("Paste\tCtrl+V")));
        QVERIFY(!samecells(form->editor.document(), *edited));

        // Escape closes it and nothing runs
        const QString shown = view(*form);
        entries.clear();
        modals cancel;
        cancel.menu(&entries, QString());
        cancel.run([this] { press(*form, Qt::Key_Menu, Qt::NoModifier); });
        QCOMPARE(cancel.failures(), QStringList());
        QCOMPARE(view(*form), shown);
        QCOMPARE(pitch(), 12);

        // the right button: no menu, the edit of a click
        modals none;
        none.run([this] { play(*form->map, QStringLiteral("pR 4,4; rR 4,4")); });
        QCOMPARE(none.failures(), QStringList());
    }
};

QTEST_MAIN(viewtest)
#include "viewtest.moc"
