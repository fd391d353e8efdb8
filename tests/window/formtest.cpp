// Form1: layout and start-up state, the map selector, Load and Save through
// the real dialogs, the summary, the grid's characters and the error box.
#include <QFileDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>

#include "format/ds1error.h"
#include "format/readds1.h"
#include "format/writeds1.h"
#include "formtest.h"

namespace {

// A map file with maps maps of cols x rows cells; property 1 of each cell
// is a letter that tells the map ("A" for map 1 ...).
ds1builder maps(int count, int cols = 4, int rows = 3)
{
    // The count is split so that 1 + 2 * objmaps + floormaps gives it back: 4 maps make 1 and 1, 5
    // make 2 and 0, and 21 make 10 and 0. The tests can therefore ask for any count from 1 up; a
    // count of 0 has no valid split.
    ds1builder b;
    b.objmaps = std::uint32_t((count - 1) / 2);
    b.floormaps = std::uint32_t((count - 1) % 2);
    // The file stores each size less one, so 4 columns are written as 3. The summary shows this
    // stored number, which is why its rows expect "Xsize: 3" and "Ysize: 2" for the default map.
    b.xsize = std::uint32_t(cols - 1);
    b.ysize = std::uint32_t(rows - 1);
    // With k = 0 the value is 151 + L, so map 1 gets 152, which the grid shows as "A" because (152
    // + 169) mod 256 is 65. The other properties mix map, column, row and property number, so that
    // cells mostly differ and a misplaced one is likely to show.
    b.prop = [](int L, int x, int y, int k) { return std::uint8_t(k == 0 ? 151 + L : L * 16 + x + y + k); };
    return b;
}

// The grid text that maps() gives for map L.
QString letters(int L, int cols = 4, int rows = 3)
{
    // One row is the map's letter repeated cols times plus a line break, and the whole is repeated
    // for each row: letters(2) is "BBBB" and a line break, three times. It has to agree with the
    // values that maps() puts in property 1.
    return (QString(cols, QChar(u'A' + L - 1)) + QLatin1Char('\n')).repeated(rows);
}

}  // namespace

// Each test function runs once per row of its _data function, with init before and cleanup after,
// so no state passes from row to row. The dialog tests queue their answers in a modals object
// before click presses the button, since the dialogs block until they are answered. load and click
// return a list of complaints that must be empty; joining it makes a failed comparison print them.
class formtest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Files written for a test live here. It is declared after form, so plain destruction would
    // remove it first; cleanup sets the other order.
    std::unique_ptr<tempdir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
    }

    void cleanup()
    {
        // QTest calls cleanup after a failed check too, so a window left by one row cannot disturb
        // the next.
        form.reset();
        dir.reset();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("map") << "map" << QRect(0, 0, 688, 345) << "";
        QTest::newRow("Button1") << "Button1" << QRect(16, 352, 75, 25) << "Load";
        QTest::newRow("Button5") << "Button5" << QRect(16, 416, 75, 25) << "Save";
        QTest::newRow("Memo2") << "Memo2" << QRect(270, 376, 415, 180) << "";
        QTest::newRow("move") << "move" << QRect(176, 360, 57, 17) << "move?";
        QTest::newRow("Button2") << "Button2" << QRect(272, 348, 177, 25) << "Save end part of ds1 to file (RAW)";
        QTest::newRow("ScrollBar1") << "ScrollBar1" << QRect(152, 424, 73, 13) << "";
        QTest::newRow("Button3") << "Button3" << QRect(488, 348, 193, 25) << "Save end part of ds1 to file (Filtered)";
        // labels size themselves to their text: only the place counts
        QTest::newRow("Label21") << "Label21" << QRect(152, 408, 0, 0) << "Map: ";
        QTest::newRow("Label10") << "Label10" << QRect(6, 448, 0, 0) << "Props:";
        QTest::newRow("Label1") << "Label1" << QRect(6, 464, 0, 0) << "1";
        QTest::newRow("Label2") << "Label2" << QRect(6, 488, 0, 0) << "1";
        QTest::newRow("Label3") << "Label3" << QRect(6, 512, 0, 0) << "1";
        QTest::newRow("Label13") << "Label13" << QRect(6, 536, 0, 0) << "1";
        QTest::newRow("Label4") << "Label4" << QRect(134, 464, 0, 0) << "X:";
        QTest::newRow("Label5") << "Label5" << QRect(134, 488, 0, 0) << "Y:";
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        // The lookup goes by object name, so the names in the rows must be those the controls
        // carry, and a renamed control fails at the check for null below.
        QWidget* w = qt(*form)->findChild<QWidget*>(name);
        QVERIFY(w);
        // in the client area, which begins under the menu bar
        QCOMPARE(w->parentWidget(), qtclient(*form));
        // A width of 0 in the row marks a label that sizes itself. Its size depends on the font,
        // so only its top left corner is compared.
        if (place.width() > 0)
            QCOMPARE(w->geometry(), place);
        else
            QCOMPARE(w->pos(), place.topLeft());
        // The same place is checked again from the window's corner, which adds the height of the
        // bars above the client area. This would catch a client area that is itself shifted.
        QCOMPARE(w->mapTo(qt(*form), QPoint(0, 0)), place.topLeft() + clientplace(*form).topLeft());
        // A widget without a text property gives an invalid value, which turns into an empty
        // string. That is what the rows with an empty caption expect, so one comparison serves all
        // kinds of control.
        QString text = w->property("text").toString();
        QCOMPARE(text, caption);
    }

    void startup()
    {
        QCOMPARE(qt(*form)->windowTitle(), QStringLiteral("Form1"));
        // the designed client area under the menu bar and the tool bar,
        // above the status bar; the window is taller by the bars
        const QMenuBar* bar = qt(*form)->findChild<QMenuBar*>();
        const QToolBar* tools = qt(*form)->findChild<QToolBar*>();
        const QStatusBar* status = qt(*form)->findChild<QStatusBar*>();
        // The pointers are checked before the geometry below uses them; the heights must be above
        // 0, or the sums would also hold for bars that take no room.
        QVERIFY(bar && tools && status);
        QVERIFY(bar->height() > 0 && tools->height() > 0 && status->height() > 0);
        QCOMPARE(bar->geometry(), QRect(0, 0, 688, bar->height()));
        QCOMPARE(tools->geometry(), QRect(0, bar->height(), 688, tools->height()));
        QCOMPARE(clientplace(*form), QRect(0, bar->height() + tools->height(), 688, 553));
        // QRect::bottom() is top + height - 1, the last row inside, so the status bar starts one
        // further down. With the client area at 50 and 553 high, bottom() is 602 and the bar
        // begins at 603.
        QCOMPARE(status->geometry(), QRect(0, clientplace(*form).bottom() + 1, 688, status->height()));
        QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), QSize(688, 553));
        // The width has nothing added to it, as the bars lie above and below the client area and
        // not beside it.
        QCOMPARE(qt(*form)->size(), QSize(688, 553 + bar->height() + tools->height() + status->height()));
        QCOMPARE(qtclient(*form)->font().pixelSize(), 11);
        QCOMPARE(qt(*form->map)->font().pixelSize(), 13);
        QVERIFY(qt(*form->map)->font().bold());
        QCOMPARE(qt(*form->Label1)->font().pixelSize(), 19);
        QCOMPARE(qt(*form->Label4)->font().pixelSize(), 19);
        QCOMPARE(qt(*form->Label21)->font().pixelSize(), 11);
        QVERIFY(!form->move->Checked());
        // Map 1 is the edited one from the start, though the label still reads "Map: " without a
        // number: no selection has been made yet to fill it in.
        QCOMPARE(form->editor.maps().edited(), 1);
        QCOMPARE(view(*form),
                 QStringLiteral("map 1 of 1-20 (Map: )|5x5|_____\n_____\n_____\n_____\n_____\n||X: Y: 1 1 1 1 "));
        // the tab order of the designed window
        QStringList order;
        QWidget* w = qt(*form->Button1);
        // The focus chain is a ring, so the walk ends when it comes back to Button1. Starting
        // there also fixes which name comes first in the list.
        do {
            // The policy is a set of flags, so the bit is tested rather than the whole value; a
            // widget that takes focus by click as well as by Tab still counts.
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != qt(*form->Button1));
        // Widgets without an object name are in the chain too. They are dropped, so the comparison
        // covers only the named controls.
        order.removeAll(QString());
        QCOMPARE(order, (QStringList{"Button1", "Button5", "Memo2", "map", "move", "Button2", "ScrollBar1", "Button3",
                                     "ListBox1", "Layers"}));
    }

    // The grid takes the room beyond the designed size and gives it back
    // down to five rows; the controls under it keep their arrangement and
    // their distance to the bottom edge, Memo2 to the right edge too; the
    // current cell stays in view. Below the least size the window stops.
    void resizing_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("client");
        QTest::newRow("designed") << QSize(688, 553) << QSize(688, 553);
        QTest::newRow("larger") << QSize(1600, 950) << QSize(1600, 950);
        QTest::newRow("wider") << QSize(1200, 553) << QSize(1200, 553);
        QTest::newRow("lower") << QSize(688, 400) << QSize(688, 400);
        // 308 is 245 less than the designed 553, which takes the grid from 345 down to 100, its
        // least height. The next row asks for less in both directions and must end at this same
        // size.
        QTest::newRow("the least") << QSize(688, 308) << QSize(688, 308);
        QTest::newRow("below the least") << QSize(500, 200) << QSize(688, 308);
    }

    void resizing()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, client);
        // a map of 64 x 64 cells, its current cell far down and right
        QCOMPARE(load(*form, file(*dir, "large.ds1", maps(1, 64, 64))).join(QLatin1String("; ")), QString());
        // Column 40 and row 50 lie well outside what the grid can show from the top left corner,
        // so the view has to scroll to keep this cell visible.
        form->map->Select(40, 50);
        // the window asked for the client area and the bars around it
        const QMenuBar* bar = qt(*form)->findChild<QMenuBar*>();
        QVERIFY(bar);
        // The size asked for is that of the client area, but resize() sets the whole window, so
        // the room taken by the bars is added. It is measured before the resize and must still fit
        // afterwards.
        const QSize bars = framing(*form);
        const QPoint at = clientplace(*form).topLeft();
        qt(*form)->resize(asked + bars);
        // The layout may follow only after events have been handled, so this comparison is retried
        // until it holds or times out. The plain comparisons after it rely on the new size having
        // arrived.
        QTRY_COMPARE(qtclient(*form)->size(), client);
        QCOMPARE(qt(*form)->size(), client + bars);
        QCOMPARE(bar->geometry(), QRect(0, 0, client.width(), bar->height()));
        QCOMPARE(clientplace(*form).topLeft(), at);
        QCOMPARE(form->ClientWidth(), client.width());
        QCOMPARE(form->ClientHeight(), client.height());
        // These are the differences from the designed size and may be negative: a client height of
        // 400 gives dy = -153, and the grid is then 345 - 153 = 192 high.
        const int dx = client.width() - 688, dy = client.height() - 553;
        QCOMPARE(qt(*form->map)->geometry(), QRect(0, 0, client.width(), 345 + dy));
        QVERIFY(qt(*form->map)->height() >= 100);
        const struct {
            const TControl& c;
            QRect designed;
        } under[] = {
            {*form->Button1, {16, 352, 75, 25}},     {*form->Button5, {16, 416, 75, 25}},
            {*form->move, {176, 360, 57, 17}},       {*form->Button2, {272, 348, 177, 25}},
            {*form->ScrollBar1, {152, 424, 73, 13}}, {*form->Button3, {488, 348, 193, 25}},
        };
        // These controls move by dy only. However wide the window gets, they keep their distance
        // to the left edge and their size.
        for (const auto& u : under)
            QCOMPARE(qtwidget<QWidget>(u.c)->geometry(), u.designed.translated(0, dy));
        const QPoint labels[] = {{152, 408}, {6, 448}, {6, 464}, {6, 488}, {6, 512}, {6, 536}, {134, 464}, {134, 488}};
        const TLabel* each[] = {form->Label21.get(), form->Label10.get(), form->Label1.get(), form->Label2.get(),
                                form->Label3.get(),  form->Label13.get(), form->Label4.get(), form->Label5.get()};
        // The two arrays run in parallel, so a label added to one needs its place at the same
        // index in the other. Only positions are compared, because the labels size themselves.
        for (std::size_t i = 0; i < std::size(each); ++i)
            QCOMPARE(qt(*each[i])->pos(), labels[i] + QPoint(0, dy));
        // Memo2 moves in both directions and keeps its size. For a client width of 1200, dx is 512
        // and its left edge goes from 270 to 782, still 3 pixels short of the right edge.
        QCOMPARE(qt(*form->Memo2)->geometry(), QRect(270 + dx, 376 + dy, 415, 180));
        // the current cell in view
        const gridstate& s = form->map->State();
        QCOMPARE(QPoint(s.Col(), s.Row()), QPoint(40, 50));
        // LeftCol and TopRow are the first cells in view, and FullCols and FullRows count those
        // shown whole. The upper bounds are exclusive, so a current cell cut off at the edge
        // fails.
        QVERIFY2(s.Col() >= s.LeftCol() && s.Col() < s.LeftCol() + s.FullCols() && s.Row() >= s.TopRow() &&
                     s.Row() < s.TopRow() + s.FullRows(),
                 qPrintable(QStringLiteral("view from %1,%2").arg(s.LeftCol()).arg(s.TopRow())));
    }

    // Before any load: "Map: n" and one empty cell, whatever n.
    void selector_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 20; ++n)
            QTest::addRow("%d", n) << n;
    }

    void selector()
    {
        QFETCH(int, n);
        // Going to map 1 first makes the selection of 20 an actual move, and OnChange comes only
        // with an actual change of Position.
        if (n == 20)
            selectmap(*form, 1);
        selectmap(*form, n);
        // After a selection the grid is a single cell holding a space, no longer the 5x5 cells of
        // underscores seen at start-up. This holds for n = 1 as well, although map 1 was already
        // the edited one.
        QCOMPARE(view(*form), QStringLiteral("map %1 of 1-20 (Map: %1)|1x1| \n||X: Y: 1 1 1 1 ").arg(n));
        QCOMPARE(form->editor.maps().edited(), n);
    }

    // OnChange: once for each actual change of Position, by the user or by
    // the clamp of Max.
    void scrollbar_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("keys");  // presses of the Right key afterwards
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("changes");
        QTest::newRow("max below position") << 5 << 0 << 5 << 1;
        QTest::newRow("max at position") << 12 << 0 << 12 << 0;
        QTest::newRow("max above position") << 15 << 0 << 12 << 0;
        QTest::newRow("max at min") << 1 << 0 << 1 << 1;
        QTest::newRow("user steps") << 20 << 3 << 15 << 3;
        // The first key press goes from 12 to 13 and the other two have no room left, so three
        // presses count as one change.
        QTest::newRow("user steps past max") << 13 << 3 << 13 << 1;
    }

    void scrollbar()
    {
        QFETCH(int, max);
        QFETCH(int, keys);
        QFETCH(int, position);
        QFETCH(int, changes);
        TForm window;
        TScrollBar bar(window);
        bar.Min(1);
        bar.Max(20);
        bar.Position(12);
        int count = 0;
        // The handler is set only after the range and position are in place, so the changes made
        // while setting up are not counted.
        bar.OnChange = [&] { ++count; };
        // Setting the value it already has must leave the count at 0; a call to OnChange here
        // would add one to each row's result.
        bar.Position(12);
        bar.Max(max);
        for (int i = 0; i < keys; ++i)
            QTest::keyClick(qt(bar), Qt::Key_Right);
        QCOMPARE(bar.Position(), position);
        QCOMPARE(count, changes);
    }

    // Loading five maps while the selector stands at 12 moves it to 5 and
    // shows map 5.
    void loadclampsselector()
    {
        const QString five = file(*dir, "five.ds1", maps(5));
        // Before a load the range is 1 to 20, so 12 is allowed. The load then lowers Max to 5, and
        // the clamp has to reach the label, the edited map and the grid as well as the bar.
        selectmap(*form, 12);
        QCOMPARE(qs(form->Label21->Caption()), QStringLiteral("Map: 12"));
        QCOMPARE(load(*form, five).join(QLatin1String("; ")), QString());
        QCOMPARE(form->ScrollBar1->Max(), 5);
        QCOMPARE(form->ScrollBar1->Position(), 5);
        QCOMPARE(form->editor.maps().edited(), 5);
        QCOMPARE(qs(form->Label21->Caption()), QStringLiteral("Map: 5"));
        QCOMPARE(gridtext(*form->map), letters(5));
        // and the selector pages through the maps
        selectmap(*form, 2);
        QCOMPARE(gridtext(*form->map), letters(2));
        // a later load resets the range
        QCOMPARE(load(*form, file(*dir, "seven.ds1", maps(7))).join(QLatin1String("; ")), QString());
        QCOMPARE(form->ScrollBar1->Max(), 7);
        // Raising Max leaves the position alone: 2 was chosen with five maps and is still within 1
        // to 7.
        QCOMPARE(form->ScrollBar1->Position(), 2);
    }

    void summary_data()
    {
        QTest::addColumn<QStringList>("names");  // Windows-1252 bytes as Latin-1
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("three names") << QStringList{"floor1", "wall", "x"}
                                     << QStringList{"Filetype: 7",    "Xsize: 3",    "Ysize: 2",
                                                    "Act: 1",         "Tilesnum: 3", "Tilename: floor1",
                                                    "Tilename: wall", "Tilename: x", "Object maps: 1 Floor maps: 1"};
        // A name of no characters still counts and gets its own line, while the row without names
        // has no Tilename line at all.
        QTest::newRow("an empty name") << QStringList{""} << QStringList{"Filetype: 7",
                                                                         "Xsize: 3",
                                                                         "Ysize: 2",
                                                                         "Act: 1",
                                                                         "Tilesnum: 1",
                                                                         "Tilename: ",
                                                                         "Object maps: 1 Floor maps: 1"};
        QTest::newRow("no names") << QStringList{}
                                  << QStringList{"Filetype: 7", "Xsize: 3",    "Ysize: 2",
                                                 "Act: 1",      "Tilesnum: 0", "Object maps: 1 Floor maps: 1"};
        // Each character stands for one byte of the file. Byte 0x80 must appear as the euro sign
        // and 0x9F as a Y with diaeresis, which differ between Windows-1252 and Latin-1; 0xE9 is
        // an e with acute in both.
        QTest::newRow("Windows-1252 name") << QStringList{QString::fromLatin1("\x80 caf\xe9 \x9f")}
                                           << QStringList{"Filetype: 7",
                                                          "Xsize: 3",
                                                          "Ysize: 2",
                                                          "Act: 1",
                                                          "Tilesnum: 1",
                                                          QString::fromUtf8("Tilename: \u20ac caf\u00e9 \u0178"),
                                                          "Object maps: 1 Floor maps: 1"};
    }

    void summary()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, lines);
        ds1builder b = maps(4);
        // toLatin1 turns each character below 256 into the byte of the same number, so the raw
        // Windows-1252 bytes reach the file unconverted.
        for (const QString& name : names)
            b.names.push_back(name.toLatin1().toStdString());
        QCOMPARE(load(*form, file(*dir, "names.ds1", b)).join(QLatin1String("; ")), QString());
        QStringList shown;
        for (int i = 0; i < form->Memo2->Lines.Count(); ++i)
            shown << qs(form->Memo2->Lines[i]);
        // The whole list is compared, so an extra line or one left from an earlier text fails too.
        QCOMPARE(shown, lines);
        // header words above 255 show their low byte
        b.filetype = 0x107;
        // 0x1FF keeps only 0xFF and shows as 255, just as 0x107 above keeps 0x07 and shows as 7.
        b.act = 0x1FF;
        QCOMPARE(load(*form, file(*dir, "wide.ds1", b)).join(QLatin1String("; ")), QString());
        QCOMPARE(qs(form->Memo2->Lines[0]), QStringLiteral("Filetype: 7"));
        QCOMPARE(qs(form->Memo2->Lines[3]), QStringLiteral("Act: 255"));
    }

    // The character of property 1 = b: " " for 0, else Windows-1252 (b + 169) mod 256.
    void gridchars_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0") << 0 << " ";
        QTest::newRow("152") << 152 << "A";
        // 87 + 169 is 256, which wraps to character 0. The expected text is one character long,
        // not empty, so a grid that stops at a zero character fails.
        QTest::newRow("87") << 87 << QString(QChar(0));
        QTest::newRow("88") << 88 << QString(QChar(1));
        QTest::newRow("130") << 130 << "+";
        QTest::newRow("203") << 203 << "t";
        // 215 + 169 wraps to 128, where Windows-1252 has the euro sign. The next row gives 129,
        // which has no character assigned and is expected to come through as U+0081.
        QTest::newRow("215 (euro)") << 215 << QString(QChar(0x20AC));
        QTest::newRow("216 (unassigned)") << 216 << QString(QChar(0x81));
        QTest::newRow("240 (trademark)") << 240 << QString(QChar(0x2122));
        QTest::newRow("255") << 255 << QString(QChar(0xA8));
        QTest::newRow("86") << 86 << QString(QChar(0xFF));
    }

    void gridchars()
    {
        QFETCH(int, b);
        QFETCH(QString, shown);
        ds1builder one = maps(1, 1, 1);
        // Property 1 has index 0 here. The others are set to a fixed 9, so a grid that read the
        // wrong property would show the same character for every row.
        one.prop = [b](int, int, int, int k) { return std::uint8_t(k == 0 ? b : 9); };
        QCOMPARE(load(*form, file(*dir, "one.ds1", one)).join(QLatin1String("; ")), QString());
        QCOMPARE(form->map->ColCount(), 1);
        QCOMPARE(qs(form->map->Cells(0, 0)), shown);
    }

    // Cancelling either dialog changes nothing, before and after a load; the
    // dialogs show their titles, filters and the name chosen last.
    void cancel_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("load, nothing loaded") << false << false;
        QTest::newRow("load, after a load") << false << true;
        QTest::newRow("save, nothing loaded") << true << false;
        QTest::newRow("save, after a load and a save") << true << true;
    }

    void cancel()
    {
        QFETCH(bool, save);
        QFETCH(bool, loaded);
        const QString path = file(*dir, "three.ds1", maps(3));
        // The load gives the open dialog its last name and the save gives the save dialog one, so
        // both can be checked for remembering it. Map 2 is selected so that the window differs
        // from its state right after loading.
        if (loaded) {
            QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
            selectmap(*form, 2);
            modals m;
            m.type(path).press(QMessageBox::Yes);
            QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());
        }
        const QString before = view(*form);
        const auto document = std::make_unique<ds1t>(form->editor.document());
        // The bytes are read after the save above, which may have rewritten the file; only the
        // cancelled dialog lies between this and the comparison at the end.
        const bytes old = readfile(path.toStdString());
        // The cast gives both branches one common pointer type.
        TFileDialog* dialog = save ? static_cast<TFileDialog*>(form->SaveDialog1.get()) : form->OpenDialog1.get();
        const QString name = qs(dialog->FileName);
        QString title, shown;
        QStringList filters;
        modals m;
        // The dialog is inspected while it is still open, and what is needed is copied out; the
        // pointer must not be used after the click returns. value(0) gives an empty string when no
        // file is selected.
        m.cancel([&](QFileDialog* d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            shown = d->selectedFiles().value(0);
        });
        QCOMPARE(click(save ? *form->Button5 : *form->Button1, m).join(QLatin1String("; ")), QString());
        QCOMPARE(title, save ? QStringLiteral("Save file") : QStringLiteral("Open File"));
        QCOMPARE(filters, QStringList{save ? QStringLiteral(".ds1 (*.ds1)") : QStringLiteral(".ds1 files (*.ds1)")});
        QCOMPARE(view(*form), before);
        QVERIFY(samecells(form->editor.document(), *document));
        QCOMPARE(qs(dialog->FileName), name);
        // Without an earlier load no name has been chosen, so what the dialog shows then is left
        // unchecked.
        if (loaded)
            QCOMPARE(shown, path);
        QVERIFY(readfile(path.toStdString()) == old);
    }

    // The Save dialog takes only a file that exists, in a folder that exists;
    // a refused name is answered inside the dialog, which stays open.
    void saverefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("new file") << "new.ds1";
        QTest::newRow("new file without extension") << "new";
        QTest::newRow("missing folder") << "nofolder/three.ds1";
    }

    void saverefuses()
    {
        QFETCH(QString, name);
        const QString path = file(*dir, "three.ds1", maps(3));
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        const QString target = QString::fromStdString(dir->path().string()) + QLatin1Char('/') + name;
        QString refusal;
        modals m;
        // Three answers are needed: the name, OK for the refusal, and cancel, because the dialog
        // stays open after the refusal and would otherwise block the click.
        m.type(target).press(QMessageBox::Ok, [&](QMessageBox* box) { refusal = box->text(); }).cancel();
        QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());
        QVERIFY2(refusal.contains(QLatin1String("does not exist")), qPrintable(refusal));
        QVERIFY(!QFileInfo::exists(target));
        // The name is checked with the extension added as well, since the dialog may complete
        // "new" to "new.ds1" before using it.
        QVERIFY(!QFileInfo::exists(target + QLatin1String(".ds1")));
        // A refused name must not be remembered: FileName is still empty, as no save has been
        // accepted.
        QCOMPARE(qs(form->SaveDialog1->FileName), QString());
    }

    // Saving over an existing file asks first; yes writes the document, no
    // goes back to the dialog.
    void saveover_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("typeextension");
        QTest::newRow("replace") << true << true;
        QTest::newRow("replace, name without extension") << true << false;
        QTest::newRow("keep") << false << true;
    }

    void saveover()
    {
        QFETCH(bool, replace);
        QFETCH(bool, typeextension);
        const ds1builder b = maps(3);
        const QString path = file(*dir, "three.ds1", b);
        // The target holds one map of a single cell, unlike the three maps being saved, so its
        // bytes tell whether it was replaced.
        const QString target = file(*dir, "target.ds1", maps(1, 1, 1));
        const bytes old = readfile(target.toStdString());
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        QString question;
        modals m;
        m.type(typeextension ? target : target.chopped(4))
            .press(replace ? QMessageBox::Yes : QMessageBox::No, [&](QMessageBox* box) { question = box->text(); });
        // Answering no leads back to the open dialog, which needs a cancel of its own before the
        // click can return.
        if (!replace)
            m.cancel();
        QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());
        QVERIFY2(question.contains(QLatin1String("target.ds1")), qPrintable(question));
        // A replaced target must equal the builder's bytes exactly, so this also checks that
        // loading and saving an unedited file changes nothing in it.
        QVERIFY(readfile(target.toStdString()) == (replace ? b.build() : old));
        // The remembered name has the extension even when it was typed without one, and a
        // cancelled dialog leaves it empty.
        QCOMPARE(qs(form->SaveDialog1->FileName), replace ? target : QString());
    }

    // Saving before any load writes the zero document: 36 zero bytes.
    void savebeforeload()
    {
        // The target has to exist, since the save dialog refuses new names. Its two maps are
        // nothing like the zeros expected, so a save that did nothing would fail.
        const QString target = file(*dir, "target.ds1", maps(2));
        modals m;
        m.type(target).press(QMessageBox::Yes);
        QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());
        QVERIFY(readfile(target.toStdString()) == bytes(36, 0));
    }

    // A failed save shows the error box and leaves the window and the
    // document as they were.
    void saveerror()
    {
        // a name that exists, for a device that takes no byte
        const QString target = QString::fromStdString(*dir / "full.ds1");
        // The link satisfies the dialog's demand for an existing file, while each write that
        // reaches the device fails.
        std::filesystem::create_symlink("/dev/full", target.toStdString());
        QCOMPARE(load(*form, file(*dir, "three.ds1", maps(3))).join(QLatin1String("; ")), QString());
        // The expected message comes from writing directly to the same target, so the test does
        // not fix its wording. If that write did not throw, "(saves)" would remain, and the check
        // for a final full stop would fail.
        QString message = QStringLiteral("(saves)");
        try {
            writeds1(form->editor.document(), target.toStdString());
        } catch (const ds1error& e) {
            message = QString::fromStdString(errortext(e.what()));
        }
        const QString before = view(*form);
        const auto document = std::make_unique<ds1t>(form->editor.document());
        QString shown;
        modals m;
        m.type(target).press(QMessageBox::Yes).error(&shown);
        QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());
        QCOMPARE(shown, message);
        QVERIFY(message.endsWith(QLatin1Char('.')));
        QCOMPARE(view(*form), before);
        QVERIFY(samecells(form->editor.document(), *document));
    }

    // The open dialog adds the default extension to a name typed without one.
    void loadwithoutextension()
    {
        // The returned path is not used, because the name typed below must lack the extension.
        file(*dir, "five.ds1", maps(5));
        QCOMPARE(load(*form, QString::fromStdString(dir->path().string()) + QStringLiteral("/five"))
                     .join(QLatin1String("; ")),
                 QString());
        QCOMPARE(form->ScrollBar1->Max(), 5);
        QCOMPARE(qs(form->OpenDialog1->FileName), QString::fromStdString(*dir / "five.ds1"));
    }

    // A failed load shows the error box and changes nothing: document,
    // selector, grid, summary and inspector stay.
    void loaderrors_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("missing file") << true << "missing.ds1" << "File not found.";
        QTest::newRow("missing file, nothing loaded") << false << "missing.ds1" << "File not found.";
        QTest::newRow("truncated") << true << "truncated.ds1" << "Read beyond end of file.";
        QTest::newRow("truncated, nothing loaded") << false << "truncated.ds1" << "Read beyond end of file.";
        // The end part is emptied while everything before it stays complete, so a file that stops
        // right after the maps is refused like one cut in half.
        QTest::newRow("no end part") << true << "noend.ds1" << "Read beyond end of file.";
        QTest::newRow("too many maps") << true << "manymaps.ds1" << "Too many maps: 21 (at most 20)";
        QTest::newRow("too many names") << true << "manynames.ds1" << "Too many tile names: 21 (at most 20)";
        QTest::newRow("missing folder") << true << "nofolder/x.ds1" << "Invalid filename.";
        // clang-format on
    }

    void loaderrors()
    {
        QFETCH(bool, loaded);
        QFETCH(QString, name);
        QFETCH(QString, message);
        bytes truncated = maps(3).build();
        // Half the bytes cut the file off well before its end, so reading has to run out of data.
        truncated.resize(truncated.size() / 2);
        writefile(*dir / "truncated.ds1", truncated);
        ds1builder noend = maps(3);
        noend.endpart.clear();
        file(*dir, "noend.ds1", noend);
        // 21 is one above the limit. Single cells keep the file small and leave the number of maps
        // as the only thing wrong with it.
        file(*dir, "manymaps.ds1", maps(21, 1, 1));
        ds1builder manynames = maps(1, 1, 1);
        manynames.names.assign(21, "n");
        file(*dir, "manynames.ds1", manynames);

        // The loaded rows start from a window in use, with map 2 selected and the grid clicked. A
        // failed load that reset anything would then show, which a window at its start-up values
        // might hide.
        if (loaded) {
            QCOMPARE(load(*form, file(*dir, "three.ds1", maps(3))).join(QLatin1String("; ")), QString());
            selectmap(*form, 2);
            QTest::mouseClick(qt(*form->map)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        }
        const QString before = view(*form);
        const auto document = std::make_unique<ds1t>(form->editor.document());
        const QString path = QString::fromStdString(*dir / name.toStdString());
        QString shown;
        modals m;
        m.type(path).error(&shown);
        QCOMPARE(click(*form->Button1, m).join(QLatin1String("; ")), QString());
        QCOMPARE(shown, message);
        QCOMPARE(view(*form), before);
        QVERIFY(samecells(form->editor.document(), *document));
        // The counts of layers and end bytes are compared on their own, as a reader that fails
        // halfway may have set them before it reached the cells.
        QCOMPARE(form->editor.document().maplayers(), document->maplayers());
        QCOMPARE(form->editor.document().endlen(), document->endlen());
        // and the program carries on: the next load works
        QCOMPARE(load(*form, file(*dir, "five.ds1", maps(5))).join(QLatin1String("; ")), QString());
        QCOMPARE(form->ScrollBar1->Max(), 5);
    }
};

QTEST_MAIN(formtest)
#include "formtest.moc"
