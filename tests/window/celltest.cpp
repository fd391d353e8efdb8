// The cell commands on Form1 with real keys, mouse events and the system
// clipboard: the selection (Shift with keys and the mouse, Ctrl+A), what
// collapses it and how it shows; Ctrl+C, Ctrl+X, Ctrl+V, Delete and the
// right button's clear with move?, each undone and redone with the
// selection it was made on; text on the clipboard that is not a block; the
// cell dialog (F2, Enter, a double-click; OK, Escape, Cancel, a bad field);
// Save after the edits; Memo2 keeping its own keys.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "formtest.h"
#include "gestures.h"

namespace {

QString hex(const cellt& c)
{
    return QString::asprintf("%02x%02x%02x%02x", c.props[0], c.props[1], c.props[2], c.props[3]);
}

cellt cellof(const QString& hex)
{
    cellt c{};
    for (int k = 0; k < 4; ++k)
        c.props[k] = std::uint8_t(hex.mid(2 * k, 2).toUInt(nullptr, 16));
    return c;
}

// "l,t-r,b" and "c,r"
QString selection(const TStringGrid& grid)
{
    const gridstate::area s = grid.Selection();
    return QStringLiteral("%1,%2-%3,%4").arg(s.left).arg(s.top).arg(s.right).arg(s.bottom);
}

QString current(const TStringGrid& grid)
{
    return QStringLiteral("%1,%2").arg(grid.Col()).arg(grid.Row());
}

QPoint point(const QString& cr)
{
    return QPoint(cr.section(QLatin1Char(','), 0, 0).toInt(), cr.section(QLatin1Char(','), 1, 1).toInt());
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Plays the user's steps, separated by ";":
//   <gesture>     a step of gestures.h on the grid ("pL 2,2 shift", "k shift+Right")
//   key <keys>    a key with the focus on the grid ("key ctrl+C", "key Delete")
//   move          a click on "move?"
//   map <n>       the selector to map n
//   load          Load of the file loaded first
void play(TForm1& form, const QString& script, const QString& path)
{
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString op = step.trimmed().section(QLatin1Char(' '), 0, 0);
        const QString arg = step.trimmed().section(QLatin1Char(' '), 1);
        if (op == QLatin1String("key")) {
            focus(qt(*form.map));
            key(arg);
        } else if (op == QLatin1String("move")) {
            QTest::mouseClick(qt(*form.move), Qt::LeftButton);
        } else if (op == QLatin1String("map")) {
            selectmap(form, arg.toInt());
        } else if (op == QLatin1String("load")) {
            QCOMPARE(load(form, path).join(QLatin1String("; ")), QString());
        } else {
            play(*form.map, step);
        }
    }
}

// The cells of map with the edits made: "x,y=HEX" (one cell),
// "l,t..r,b=HEX" (a rectangle), "x,y<c,r" (the bytes that cell c,r had).
void edit(ds1t& ds1, int map, const QString& edits)
{
    const auto before = std::make_unique<ds1t>(ds1);
    for (const QString& e : edits.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (e.contains(QLatin1Char('<'))) {
            const QPoint to = point(e.section(QLatin1Char('<'), 0, 0)), from = point(e.section(QLatin1Char('<'), 1));
            ds1.setcell(map, to.x(), to.y(), before->cell(map, from.x(), from.y()));
            continue;
        }
        const QString where = e.section(QLatin1Char('='), 0, 0);
        const QPoint first = point(where.section(QLatin1String(".."), 0, 0));
        const QPoint last = where.contains(QLatin1String("..")) ? point(where.section(QLatin1String(".."), 1)) : first;
        for (int y = first.y(); y <= last.y(); ++y)
            for (int x = first.x(); x <= last.x(); ++x)
                ds1.setcell(map, x, y, cellof(e.section(QLatin1Char('='), 1)));
    }
}

// A block's text with "{x,y}" standing for the hex digits of that cell of
// map in ds1.
QString blockof(QString pattern, const ds1t& ds1, int map)
{
    for (int y = 0; y < ds1.rows(); ++y)
        for (int x = 0; x < ds1.columns(); ++x)
            pattern.replace(QStringLiteral("{%1,%2}").arg(x).arg(y), hex(ds1.cell(map, x, y)));
    return pattern;
}

// Whether the grid paints exactly the selected cells in the highlight
// colour (read inside each cell's top-left corner, where no character is).
QString highlighted(const TStringGrid& grid)
{
    QAbstractScrollArea* view = qt(grid);
    const QImage image = view->viewport()->grab().toImage();
    const QColor highlight = view->palette().color(QPalette::Highlight);
    QString wrong;
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            const QPoint p = cellpoint(grid, c, r) - QPoint(6, 6);
            const bool lit = image.pixelColor(p) == highlight;
            const gridstate::area s = grid.Selection();
            if (lit != (c >= s.left && c <= s.right && r >= s.top && r <= s.bottom))
                wrong += QStringLiteral(" %1,%2").arg(c).arg(r);
        }
    return wrong;
}

// The cell dialog as a user meets it: it must be active with the first
// field focused and its text selected; its fields' texts go to shown; then
// typed is typed, "\t" as Tab; then the key finish is pressed, or Cancel
// clicked when finish is "Cancel".
void answer(QDialog* dialog, QStringList* shown, const QString& typed, const QString& finish)
{
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
    QCOMPARE(fields.size(), 4);
    for (const QLineEdit* field : fields)
        *shown << field->text();
    // (on a busy machine the focus may come a moment after the activation)
    QTRY_VERIFY(QApplication::focusWidget() == fields[0]);
    QCOMPARE(fields[0]->selectedText(), fields[0]->text());
    const QStringList parts = typed.split(QLatin1Char('\t'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            key(QStringLiteral("Tab"));
        if (parts[i].isEmpty())
            key(QStringLiteral("Delete"));
        else
            QTest::keyClicks(QApplication::focusWidget(), parts[i]);
    }
    if (finish == QLatin1String("Cancel")) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("Cancel"))
                QTest::mouseClick(b, Qt::LeftButton);
    } else {
        key(finish);
    }
}

}  // namespace

class celltest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;
    QString path;

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        showsample(form, *dir, path);
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // After the script: the selection, the current cell (which the
    // inspector shows), the selected cells highlighted; no cell edited.
    void selecting_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("cell");

        QTest::newRow("Shift+arrows") << "k Right; k Down; k shift+Right; k shift+Down; k shift+Down"
                                      << "1,1-2,3"
                                      << "1,1";
        // clang-format off
        QTest::newRow("Shift+arrows back past the current cell") << "k ctrl+End; k shift+Left; k shift+Up; k shift+Up"
                                                                 << "8,5-9,7" << "9,7";
        QTest::newRow("Ctrl+Shift+End") << "pL 2,2; rL 2,2; k ctrl+shift+End" << "2,2-9,7" << "2,2";
        QTest::newRow("Shift+Home, Shift+PageDown") << "pL 4,1; rL 4,1; k shift+Home; k shift+PageDown" << "0,1-4,7" << "4,1";
        QTest::newRow("Shift+click") << "pL 2,2; rL 2,2; pL 5,4 shift; rL 5,4 shift" << "2,2-5,4" << "2,2";
        QTest::newRow("Shift drag with move? checked: no edit") << "move; k Right; k Down; pL 3,3 shift; m 4,4; rL 5,5"
                                                                << "1,1-5,5" << "1,1";
        QTest::newRow("Shift released without Shift: still no edit") << "move; pL 3,3 shift; rL 3,3" << "0,0-3,3" << "0,0";
        QTest::newRow("Ctrl+A") << "k Down; key ctrl+A" << "0,0-9,7" << "0,1";
        QTest::newRow("a plain key collapses") << "k shift+Right; k shift+Down; k Right" << "1,0-1,0" << "1,0";
        QTest::newRow("a plain key at the edge collapses") << "k Down; k shift+Right; k Left" << "0,1-0,1" << "0,1";
        QTest::newRow("a plain click collapses") << "k shift+Right; pL 4,4; rL 4,4" << "4,4-4,4" << "4,4";
        QTest::newRow("a right click keeps it") << "k Down; k shift+Right; pR 5,5; rR 5,5" << "0,1-1,1" << "0,1";
        QTest::newRow("a change of map collapses") << "k Down; k shift+Right; map 2" << "0,1-0,1" << "0,1";
        QTest::newRow("a load collapses") << "k Down; key ctrl+A; load" << "0,1-0,1" << "0,1";
        // clang-format on
    }

    void selecting()
    {
        QFETCH(QString, script);
        QFETCH(QString, selected);
        QFETCH(QString, cell);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        play(*form, script, path);
        QCOMPARE(selection(*form->map), selected);
        QCOMPARE(current(*form->map), cell);
        // (its bytes are the map's that was shown at the last click)
        QCOMPARE(inspector(*form).section(QLatin1Char(' '), 0, 3),
                 QStringLiteral("X: %1 Y: %2").arg(point(cell).x()).arg(point(cell).y()));
        QVERIFY(samecells(form->editor.document(), *before));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
        QCOMPARE(highlighted(*form->map), QString());
    }

    // The clipboard keys: what the clipboard holds after the script ("{x,y}"
    // a cell's hex digits before it, "*" not looked at), the cells edited on
    // the map shown, and the selection. An edit is one step: Ctrl+Z gives
    // the cells back, with the selection it was made on and its top-left
    // cell current (undone); Ctrl+Y makes it again, alike.
    void clipboardkeys_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("undone");

        const QString block = QStringLiteral("98000000\t99000000\n0a0b0c0d\t00000000\n");
        // clang-format off
        QTest::newRow("Shift+arrows, Ctrl+C") << "" << "k Right; k shift+Right; k shift+Down; key ctrl+C"
                                              << "{1,0}\t{2,0}\n{1,1}\t{2,1}\n" << "" << "1,0-2,1" << "";
        QTest::newRow("Ctrl+C: the current cell") << "" << "k Down; key ctrl+C" << "{0,1}\n" << "" << "0,1-0,1" << "";
        QTest::newRow("Shift+click, Ctrl+C on map 2") << "" << "map 2; pL 3,3; rL 3,3; pL 1,2 shift; rL 1,2; key ctrl+C"
                                                      << "{1,2}\t{2,2}\t{3,2}\n{1,3}\t{2,3}\t{3,3}\n" << ""
                                                      << "1,2-3,3" << "";
        QTest::newRow("Ctrl+X: copied, then cleared") << "" << "pL 2,2; rL 2,2; k shift+Right; key ctrl+X"
                                                      << "{2,2}\t{3,2}\n" << "2,2..3,2=00000000" << "2,2-3,2" << "2,2";
        QTest::newRow("Delete: cleared, the clipboard kept") << "" << "pL 4,4; rL 4,4; k shift+Up; k shift+Left; key Delete"
                                                             << "untouched" << "3,3..4,4=00000000" << "3,3-4,4" << "3,3";
        QTest::newRow("Ctrl+A, Ctrl+X: the whole map") << "" << "k Down; key ctrl+A; key ctrl+X" << "*"
                                                       << "0,0..9,7=00000000" << "0,0-9,7" << "0,0";
        QTest::newRow("Ctrl+V at the current cell") << block << "pL 3,2; rL 3,2; key ctrl+V" << block
                                                    << "3,2=98000000 4,2=99000000 3,3=0a0b0c0d 4,3=00000000"
                                                    << "3,2-3,2" << "3,2";
        QTest::newRow("Ctrl+V clipped at the right and bottom edges") << block << "k ctrl+End; key ctrl+V" << block
                                                                      << "9,7=98000000" << "9,7-9,7" << "9,7";
        QTest::newRow("Ctrl+V of CR LF lines") << "0102030a\r\nffffffff\r\n" << "pL 1,1; rL 1,1; key ctrl+V" << "*"
                                               << "1,1=0102030a 1,2=ffffffff" << "1,1-1,1" << "1,1";
        // clang-format on
        QTest::newRow("Ctrl+V of one cell fills the selection")
            << "0102030A"
            << "pL 1,1; rL 1,1; k shift+Right; k shift+Down; key ctrl+V"
            << "*"
            << "1,1..2,2=0102030a"
            << "1,1-2,2"
            << "1,1";
        // clang-format off
        QTest::newRow("Ctrl+V of a block on a selection: at the current cell")
            << block << "pL 5,2; rL 5,2; k shift+Left; k shift+Left; key ctrl+V" << block
            << "5,2=98000000 6,2=99000000 5,3=0a0b0c0d 6,3=00000000" << "3,2-5,2" << "5,2";
        QTest::newRow("Ctrl+C, then Ctrl+V elsewhere") << "" << "k shift+Right; key ctrl+C; pL 5,5; rL 5,5; key ctrl+V"
                                                       << "{0,0}\t{1,0}\n" << "5,5<0,0 6,5<1,0" << "5,5-5,5" << "5,5";
        // clang-format on
        QTest::newRow("a right click with move? on a selection: the current cell cleared")
            << ""
            << "move; k Right; k shift+Right; k shift+Down; pR 5,5; rR 5,5"
            << "untouched"
            << "1,0=00000000"
            << "1,0-2,1"
            << "1,0";
    }

    void clipboardkeys()
    {
        QFETCH(QString, clip);
        QFETCH(QString, script);
        QFETCH(QString, after);
        QFETCH(QString, edits);
        QFETCH(QString, selected);
        QFETCH(QString, undone);
        if (!clip.isEmpty())
            QGuiApplication::clipboard()->setText(clip);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        play(*form, script, path);
        const int map = form->editor.maps().edited();
        auto expected = std::make_unique<ds1t>(*before);
        edit(*expected, map, edits);

        QVERIFY(samecells(form->editor.document(), *expected));
        if (after != QLatin1String("*"))
            QCOMPARE(clipboard(), blockof(after, *before, map));
        QCOMPARE(selection(*form->map), selected);
        QCOMPARE(form->editor.history().undoable(), std::size_t(edits.isEmpty() ? 0 : 1));
        if (edits.isEmpty())
            return;
        // the edit's own cell and its selection, after an undo and a redo
        for (const char* keys : {"ctrl+Z", "ctrl+Y"}) {
            if (QLatin1String(keys) == QLatin1String("ctrl+Z"))
                play(*form, QStringLiteral("k ctrl+Home"), path);  // elsewhere first
            play(*form, QStringLiteral("key ") + QLatin1String(keys), path);
            QVERIFY(samecells(form->editor.document(),
                              QLatin1String(keys) == QLatin1String("ctrl+Z") ? *before : *expected));
            QCOMPARE(selection(*form->map), selected);
            QCOMPARE(current(*form->map), undone);
            QCOMPARE(inspector(*form), inspector(form->editor.document(), map, point(undone)));
        }
    }

    // Text on the clipboard that is not a block: the error box, and nothing
    // changes.
    void notablock_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "hello";
        QTest::newRow("seven digits") << "9800000\n";
        QTest::newRow("a tab ends the line") << "98000000\t\n";
        QTest::newRow("ragged rows") << "98000000\t99000000\n98000000\n";
        QTest::newRow("spaces between cells") << "98000000 99000000\n";
        // read no further than their first line that can't belong
        QTest::newRow("a line of 2 MB") << QStringLiteral("98000000\t").repeated(233017);
        QTest::newRow("2 MB after 256 rows")
            << QStringLiteral("98000000\n").repeated(256) + QStringLiteral("0").repeated(1 << 21);
    }

    void notablock()
    {
        QFETCH(QString, clip);
        play(*form, QStringLiteral("pL 2,2; rL 2,2; k shift+Right"), path);
        QGuiApplication::clipboard()->setText(clip);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        QString shown;
        modals m;
        m.error(&shown);
        m.run([this] { play(*form, QStringLiteral("key ctrl+V"), path); });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(shown, QStringLiteral("Invalid numeric input."));
        QVERIFY(samecells(form->editor.document(), *before));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
        QCOMPARE(selection(*form->map), QStringLiteral("2,2-3,2"));
        QCOMPARE(clipboard(), clip);
    }

    // The cell dialog: opened on the current cell ("Cell X, Y", its bytes
    // in decimal), the fields typed with Tab between them; OK (Enter) gives
    // every selected cell the bytes, as one step, and the inspector shows
    // them; Escape and Cancel change nothing.
    void celldialog_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("edits");

        QTest::newRow("F2, typed, Enter") << "pL 2,3; rL 2,3; key F2"
                                          << "Cell 2, 3"
                                          << "1\t2\t3\t4"
                                          << "Return"
                                          << "2,3=01020304";
        QTest::newRow("Enter on a selection: a fill") << "pL 1,1; rL 1,1; k shift+Right; k shift+Down; key Return"
                                                      << "Cell 1, 1"
                                                      << "255\t0\t7\t16"
                                                      << "Return"
                                                      << "1,1..2,2=ff000710";
        // clang-format off
        QTest::newRow("a double-click") << "dL 4,4" << "Cell 4, 4" << "9\t8\t7\t6" << "Return" << "4,4=09080706";
        QTest::newRow("spaces and leading zeros") << "k Right; key F2" << "Cell 1, 0" << " 7 \t007\t0\t255"
                                                  << "Return" << "1,0=070700ff";
        QTest::newRow("Escape") << "pL 2,3; rL 2,3; key F2" << "Cell 2, 3" << "1\t2" << "Escape" << "";
        QTest::newRow("Cancel") << "pL 2,3; rL 2,3; key F2" << "Cell 2, 3" << "1\t2" << "Cancel" << "";
        // clang-format on
    }

    void celldialog()
    {
        QFETCH(QString, script);
        QFETCH(QString, title);
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        QFETCH(QString, edits);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        auto expected = std::make_unique<ds1t>(*before);
        edit(*expected, 1, edits);
        QStringList shown;
        modals m;
        m.dialog(title, [&](QDialog* d) { answer(d, &shown, typed, finish); });
        m.run([&] { play(*form, script, path); });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());

        const QPoint cell(form->map->Col(), form->map->Row());
        const cellt& c = before->cell(1, cell.x(), cell.y());
        QCOMPARE(shown, QStringList({QString::number(c.props[0]), QString::number(c.props[1]),
                                     QString::number(c.props[2]), QString::number(c.props[3])}));
        QVERIFY(samecells(form->editor.document(), *expected));
        QCOMPARE(form->editor.history().undoable(), std::size_t(edits.isEmpty() ? 0 : 1));
        QCOMPARE(inspector(*form), inspector(edits.isEmpty() ? *before : *expected, 1, cell));
        if (edits.isEmpty())
            return;
        play(*form, QStringLiteral("key ctrl+Z"), path);
        QVERIFY(samecells(form->editor.document(), *before));
    }

    // A field that is not a whole number from 0 to 255: the error box, and
    // the dialog stays open with what was typed.
    void badfield_data()
    {
        QTest::addColumn<QString>("field");
        for (const char* bad : {"256", "-1", "", " ", "1.5", "abc", "0x10", "1 2", "+5", "99999999999"})
            QTest::newRow(bad) << bad;
    }

    void badfield()
    {
        QFETCH(QString, field);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        QString shown;
        QStringList kept;
        bool open = false;
        modals m;
        m.dialog(QStringLiteral("Cell 0, 0"), [&](QDialog* d) {
            QStringList start;
            answer(d, &start, QStringLiteral("1\t2\t") + field + QStringLiteral("\t4"), QStringLiteral("Return"));
            // back from the error box
            open = d->isVisible();
            for (const QLineEdit* f : d->findChildren<QLineEdit*>())
                kept << f->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        m.error(&shown);
        m.run([this] { play(*form, QStringLiteral("key F2"), path); });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(shown, QStringLiteral("Invalid numeric input."));
        QVERIFY(open);
        QCOMPARE(kept, QStringList({"1", "2", field, "4"}));
        QVERIFY(samecells(form->editor.document(), *before));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
    }

    // Save after a paste and a fill by the dialog: the file differs from
    // the one loaded in exactly the cells edited.
    void save()
    {
        const ds1builder b = sample();
        QGuiApplication::clipboard()->setText(QStringLiteral("98000000\t99000000\n"));
        play(*form, QStringLiteral("map 2; pL 8,7; rL 8,7; key ctrl+V"), path);
        modals dialog;
        QStringList shown;
        dialog.dialog(QStringLiteral("Cell 1, 1"), [&](QDialog* d) { answer(d, &shown, "1\t2\t3\t4", "Return"); });
        dialog.run([this] { play(*form, QStringLiteral("pL 1,1; rL 1,1; k shift+Down; key F2"), path); });
        QCOMPARE(dialog.failures().join(QLatin1String("; ")), QString());

        const QString target = file(*dir, "target.ds1", ds1builder());
        modals m;
        m.type(target).press(QMessageBox::Yes);
        QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());
        bytes expected = b.build();
        auto put = [&](int x, int y, std::initializer_list<std::uint8_t> four) {
            std::copy(four.begin(), four.end(), expected.begin() + std::ptrdiff_t(b.celloffset(2, x, y)));
        };
        put(8, 7, {0x98, 0, 0, 0});
        put(9, 7, {0x99, 0, 0, 0});
        put(1, 1, {1, 2, 3, 4});
        put(1, 2, {1, 2, 3, 4});
        QVERIFY(readfile(target.toStdString()) == expected);
    }

    // In Memo2 the keys keep their text meanings: Ctrl+A and Ctrl+C copy
    // its text, Delete deletes it; the cells and the selection stay.
    void memokeys()
    {
        play(*form, QStringLiteral("k shift+Right"), path);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        QPlainTextEdit* memo = qt(*form->Memo2);
        const QString summary = memo->toPlainText();
        focus(memo);
        for (const char* keys : {"ctrl+A", "ctrl+C", "Delete"})
            key(QLatin1String(keys));
        QCOMPARE(clipboard(), summary);
        QCOMPARE(memo->toPlainText(), QString());
        QVERIFY(samecells(form->editor.document(), *before));
        QCOMPARE(selection(*form->map), QStringLiteral("0,0-1,0"));
    }
};

QTEST_MAIN(celltest)
#include "celltest.moc"
