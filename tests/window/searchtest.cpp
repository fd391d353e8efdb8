// Finding and replacing cells by their bytes on Form1, with real keys: Find
// (Ctrl+F) across a map boundary, Find next and previous (F3, Shift+F3)
// stepping and wrapping round, F3 before any Find; "No cell matches." with
// nothing moved; Replace (Ctrl+H) in the selection and in every map, one
// Ctrl+Z undoing it with its map shown; Count; a bad field refused with the
// dialog kept open.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <cstring>

#include "formtest.h"
#include "gestures.h"
#include "markedmap.h"

namespace {

// Where the window stands: "map L (col, row) selected: left,top-right,bottom".
QString place(const TForm1& form)
{
    const gridstate::area s = form.map->Selection();
    return QStringLiteral("map %1 (%2, %3) selected: %4,%5-%6,%7")
        .arg(form.editor.maps().edited())
        .arg(form.map->Col())
        .arg(form.map->Row())
        .arg(s.left)
        .arg(s.top)
        .arg(s.right)
        .arg(s.bottom);
}

// A dialog of fields answered as a user does: each field goes to shown as
// "label=text"; then each entry of typed that is not null goes into its
// field, Tab between them (a line's text replaced, an empty entry's deleted,
// a choice's entry reached with Home and Down); then the key finish.
void fill(QDialog* dialog, QStringList* shown, const QStringList& typed, const QString& finish)
{
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QList<QWidget*> fields;
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            fields << w;
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    for (int i = 0; i < fields.size(); ++i) {
        const auto* line = qobject_cast<QLineEdit*>(fields[i]);
        const auto* box = qobject_cast<QComboBox*>(fields[i]);
        QString text = line ? line->text() : box->currentText();
        if (box)
            for (int k = 0; k < box->count(); ++k)
                text += (k ? QStringLiteral("|") : QStringLiteral(" of ")) + box->itemText(k);
        *shown << labels.value(i)->text() + QLatin1Char('=') + text;
    }
    QVERIFY(QApplication::focusWidget() == fields.value(0));
    for (int i = 0; i < typed.size() && i < fields.size(); ++i) {
        if (i > 0)
            key(QStringLiteral("Tab"));
        QVERIFY(QApplication::focusWidget() == fields[i]);
        if (typed[i].isNull())
            continue;
        if (auto* box = qobject_cast<QComboBox*>(fields[i])) {
            QTest::keyClick(box, Qt::Key_Home);
            for (int k = 0; k < box->count() && box->currentText() != typed[i]; ++k)
                QTest::keyClick(box, Qt::Key_Down);
            QCOMPARE(box->currentText(), typed[i]);
        } else if (typed[i].isEmpty()) {
            key(QStringLiteral("Delete"));
        } else {
            QTest::keyClicks(fields[i], typed[i]);
        }
    }
    key(finish);
}

// A box's title and text, as "title: text".
std::function<void(QMessageBox*)> reading(QString* box)
{
    return [box](QMessageBox* b) { *box = b->windowTitle() + QStringLiteral(": ") + b->text(); };
}

}  // namespace

class searchtest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;

    // The key keys pressed on the grid; the dialog titled title that it
    // opens answered (with no title, none is expected), and a box after it
    // read into box. The failures of the modal windows.
    QString press(const QString& keys, const QString& title, QStringList* shown = nullptr,
                  const QStringList& typed = {}, QString* box = nullptr,
                  const QString& finish = QStringLiteral("Return"))
    {
        QStringList ignored;
        modals m;
        if (!title.isEmpty())
            m.dialog(title, [&](QDialog* d) { fill(d, shown ? shown : &ignored, typed, finish); });
        if (box)
            m.press(QMessageBox::Ok, reading(box));
        focus(qt(*form->map));
        m.run([&] { key(keys); });
        return m.failures().join(QLatin1String("; "));
    }

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
        QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
        QCOMPARE(load(*form, file(*dir, "marked.ds1", markedmap())).join(QLatin1String("; ")), QString());
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // A match takes the keyboard's focus to the grid, wherever Ctrl+F was
    // pressed, so that the arrow keys go on from it.
    void findfocusesthegrid()
    {
        QStringList shown;
        modals m;
        m.dialog(QStringLiteral("Find"), [&](QDialog* d) { fill(d, &shown, {"152"}, QStringLiteral("Return")); });
        focus(qt(*form->Button1));
        m.run([&] { key(QStringLiteral("ctrl+F")); });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(place(*form), QStringLiteral("map 2 (3, 0) selected: 3,0-3,0"));
        // the offscreen platform leaves the window inactive after a dialog
        qt(*form)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
        QTRY_VERIFY(form->map->Focused());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(place(*form), QStringLiteral("map 2 (4, 0) selected: 4,0-4,0"));
    }

    // Ctrl+F from map 1 finds the first match on map 2; F3 and Shift+F3
    // step on and back, wrapping round after the last map; each match is
    // current, alone selected and in the inspector. F3 before any Find
    // opens the dialog, with the last pattern after one.
    void findandstep()
    {
        QStringList shown;
        QCOMPARE(press(QStringLiteral("F3"), QStringLiteral("Find"), &shown, {}, nullptr, QStringLiteral("Escape")),
                 QString());
        QCOMPARE(shown, (QStringList{"Props 1=*", "Props 2=*", "Props 3=*", "Props 4=*",
                                     "Where=Every map of Every map|This map"}));
        QCOMPARE(place(*form), QStringLiteral("map 1 (0, 0) selected: 0,0-0,0"));

        shown.clear();
        QCOMPARE(press(QStringLiteral("ctrl+F"), QStringLiteral("Find"), &shown, {"152", null, "0-9"}), QString());
        QCOMPARE(place(*form), QStringLiteral("map 2 (3, 0) selected: 3,0-3,0"));
        QCOMPARE(inspector(*form), QStringLiteral("X: 3 Y: 0 152 0 0 0"));
        QCOMPARE(qs(form->Label21->Caption()), QStringLiteral("Map: 2"));
        const struct {
            const char* keys;
            const char* at;
        } steps[] = {
            {"F3", "map 2 (5, 5)"}, {"F3", "map 2 (9, 7)"},       {"F3", "map 3 (0, 7)"},
            {"F3", "map 2 (3, 0)"}, {"shift+F3", "map 3 (0, 7)"}, {"shift+F3", "map 2 (9, 7)"},
        };
        for (const auto& s : steps) {
            QCOMPARE(press(QLatin1String(s.keys), QString()), QString());
            QVERIFY2(place(*form).startsWith(QLatin1String(s.at)), qPrintable(place(*form)));
            QCOMPARE(inspector(*form), inspector(form->editor.document(), form->editor.maps().edited(),
                                                 QPoint(form->map->Col(), form->map->Row())));
        }
        // the last pattern, also where it came from another map
        shown.clear();
        QCOMPARE(press(QStringLiteral("ctrl+F"), QStringLiteral("Find"), &shown, {}, nullptr, QStringLiteral("Escape")),
                 QString());
        QCOMPARE(shown.mid(0, 4), (QStringList{"Props 1=152", "Props 2=*", "Props 3=0-9", "Props 4=*"}));
    }

    // Where the last Find looked (this map) is forgotten at a Load and at a
    // change of the maps: F3 then opens the Find dialog, with the last
    // pattern, as it does before any Find.
    void scopeforgotten()
    {
        ds1builder five = markedmap();
        five.objmaps = 2;
        QCOMPARE(load(*form, file(*dir, "five.ds1", five)).join(QLatin1String("; ")), QString());
        selectmap(*form, 3);
        QCOMPARE(
            press(QStringLiteral("ctrl+F"), QStringLiteral("Find"), nullptr, {"152", null, null, null, "This map"}),
            QString());
        QCOMPARE(place(*form), QStringLiteral("map 3 (0, 7) selected: 0,7-0,7"));
        ds1builder two = markedmap();
        two.objmaps = 0;
        two.floormaps = 1;
        QCOMPARE(load(*form, file(*dir, "two.ds1", two)).join(QLatin1String("; ")), QString());
        QStringList shown;
        QCOMPARE(press(QStringLiteral("F3"), QStringLiteral("Find"), &shown, {}, nullptr, QStringLiteral("Escape")),
                 QString());
        QCOMPARE(shown.value(0), QStringLiteral("Props 1=152"));

        QCOMPARE(form->editor.maps().edited(), 2);
        QCOMPARE(press(QStringLiteral("ctrl+F"), QStringLiteral("Find"), nullptr, {null, null, null, null, "This map"}),
                 QString());
        QCOMPARE(place(*form), QStringLiteral("map 2 (9, 7) selected: 9,7-9,7"));
        modals m;
        QCOMPARE(choose(*form, 'M', QStringLiteral("Move map up"), m).join(QLatin1String("; ")), QString());
        QCOMPARE(form->editor.maps().edited(), 1);
        QCOMPARE(press(QStringLiteral("F3"), QStringLiteral("Find"), nullptr, {}, nullptr, QStringLiteral("Escape")),
                 QString());
    }

    // A match beyond the grid's edges is scrolled into view.
    void findscrolls()
    {
        ds1builder b;
        b.xsize = b.ysize = 63;
        b.prop = [](int L, int x, int y, int k) {
            return std::uint8_t(L == 1 && x == 60 && y == 61 && k == 0 ? 152 : 0);
        };
        QCOMPARE(load(*form, file(*dir, "large.ds1", b)).join(QLatin1String("; ")), QString());
        QCOMPARE(press(QStringLiteral("ctrl+F"), QStringLiteral("Find"), nullptr, {"152"}), QString());
        QCOMPARE(place(*form), QStringLiteral("map 1 (60, 61) selected: 60,61-60,61"));
        const gridstate& s = form->map->State();
        QVERIFY(s.LeftCol() > 0 && s.LeftCol() <= 60 && (60 - s.LeftCol() + 1) * s.Pitch() <= s.Width());
        QVERIFY(s.TopRow() > 0 && s.TopRow() <= 61 && (61 - s.TopRow() + 1) * s.Pitch() <= s.Height());
    }

    // No match, in every map or in this one: the box, titled like the
    // error box, and nothing moves.
    void nomatch_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("every map") << QStringList{"200"};
        QTest::newRow("this map") << QStringList{"152", null, null, null, "This map"};
    }

    void nomatch()
    {
        QFETCH(QStringList, typed);
        play(*form->map, QStringLiteral("k Right"));
        const QString before = view(*form), at = place(*form);
        QString box;
        QCOMPARE(press(QStringLiteral("ctrl+F"), QStringLiteral("Find"), nullptr, typed, &box), QString());
        QCOMPARE(box, QStringLiteral("ds1grid: No cell matches."));
        QCOMPARE(view(*form), before);
        QCOMPARE(place(*form), at);
        // F3 repeats it, with the same box
        box.clear();
        QCOMPARE(press(QStringLiteral("F3"), QString(), nullptr, {}, &box), QString());
        QCOMPARE(box, QStringLiteral("ds1grid: No cell matches."));
        QCOMPARE(place(*form), at);
    }

    // A bad field: the error box naming it, the dialog kept open with what
    // was typed, nothing changed.
    void badfield_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("Find: a letter") << "ctrl+F"
                                        << "Find" << QStringList{null, null, "x"}
                                        << "Props 3: 'x' is not *, a number from 0 to 255 or a range A-B.";
        QTest::newRow("Find: a range from high to low")
            << "ctrl+F"
            << "Find" << QStringList{"9-3"} << "Props 1: '9-3' runs from high to low.";
        QTest::newRow("Replace: a range to replace with")
            << "ctrl+H"
            << "Replace" << QStringList{null, null, null, null, null, "0-3"}
            << "Replace Props 2: '0-3' is not * or a number from 0 to 255.";
        QTest::newRow("Replace: Find Props 4 empty")
            << "ctrl+H"
            << "Replace" << QStringList{null, null, null, ""} << "Find Props 4: empty.";
    }

    void badfield()
    {
        QFETCH(QString, keys);
        QFETCH(QString, title);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        const QString before = view(*form);
        QString error;
        QStringList kept;
        modals m;
        QStringList shown;
        m.dialog(title, [&](QDialog* d) {
            fill(d, &shown, typed, QStringLiteral("Return"));
            // back from the error box
            for (const QLineEdit* f : d->findChildren<QLineEdit*>())
                kept << f->text();
            kept << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        m.error(&error);
        focus(qt(*form->map));
        m.run([&] { key(keys); });
        QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
        QCOMPARE(error, message);
        QCOMPARE(kept.last(), QStringLiteral("open"));
        for (int i = 0; i < typed.size(); ++i)
            if (!typed[i].isNull() && !typed[i].isEmpty())
                QCOMPARE(kept[i], typed[i]);
        QCOMPARE(view(*form), before);
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
    }

    // Replace in the selection (its default when more than one cell is
    // selected) changes the matches inside it only; in every map, the
    // matches of every map. Each is one step: one Ctrl+Z gives back every
    // byte and shows the map of the first change, Ctrl+Y makes it again.
    void replace_data()
    {
        QTest::addColumn<QString>("select");  // gestures on map 2
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("where");  // the choice it starts with
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("changed");  // "L x y" of the cells changed
        QTest::addColumn<QString>("shown");    // place() after the replace, and after its undo
        QTest::newRow("the selection") << "pL 2,0; rL 2,0; k shift+Down; k shift+Right; k shift+Right"
                                       << QStringList{"152", null, null, null, null, "7"} << "The selection"
                                       << "1 cells replaced."
                                       << "2 3 0"
                                       << "map 2 (3, 0) selected: 2,0-4,1";
        QTest::newRow("every map") << "pL 8,7; rL 8,7"
                                   << QStringList{"152", "0", null, null, "*", "7", "5", null, "Every map"}
                                   << "This map"
                                   << "3 cells replaced."
                                   << "2 3 0, 2 5 5, 3 0 7"
                                   << "map 2 (3, 0) selected: 3,0-3,0";
        QTest::newRow("none") << "pL 8,7; rL 8,7" << QStringList{"152", null, null, null, "152"} << "This map"
                              << "0 cells replaced."
                              << ""
                              << "map 2 (8, 7) selected: 8,7-8,7";
    }

    void replace()
    {
        QFETCH(QString, select);
        QFETCH(QStringList, typed);
        QFETCH(QString, where);
        QFETCH(QString, box);
        QFETCH(QString, changed);
        QFETCH(QString, shown);
        selectmap(*form, 2);
        play(*form->map, select);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        QStringList fields;
        QString said;
        QCOMPARE(press(QStringLiteral("ctrl+H"), QStringLiteral("Replace"), &fields, typed, &said), QString());
        QCOMPARE(fields.last().section(QLatin1String(" of "), 0, 0), QStringLiteral("Where=") + where);
        QCOMPARE(fields.mid(0, 8),
                 (QStringList{"Find Props 1=*", "Find Props 2=*", "Find Props 3=*", "Find Props 4=*",
                              "Replace Props 1=*", "Replace Props 2=*", "Replace Props 3=*", "Replace Props 4=*"}));
        QCOMPARE(said, QStringLiteral("ds1grid: ") + box);
        QStringList cells;
        for (int L = 1; L <= 3; ++L)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x)
                    if (std::memcmp(form->editor.document().cell(L, x, y).props, before->cell(L, x, y).props, 4) != 0)
                        cells << QStringLiteral("%1 %2 %3").arg(L).arg(x).arg(y);
        QCOMPARE(cells.join(QLatin1String(", ")), changed);
        QCOMPARE(place(*form), shown);
        QCOMPARE(inspector(*form), inspector(form->editor.document(), form->editor.maps().edited(),
                                             QPoint(form->map->Col(), form->map->Row())));
        if (changed.isEmpty()) {
            QCOMPARE(form->editor.history().undoable(), std::size_t(0));
            return;
        }
        const auto after = std::make_unique<ds1t>(form->editor.document());
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        // undone from another map: every byte back, the map shown again
        selectmap(*form, 1);
        focus(qt(*form->map));
        key(QStringLiteral("ctrl+Z"));
        QVERIFY(samecells(form->editor.document(), *before));
        QCOMPARE(place(*form), shown);
        key(QStringLiteral("ctrl+Y"));
        QVERIFY(samecells(form->editor.document(), *after));
    }

    // Count: the matches of every map, map by map, in a box.
    void count()
    {
        modals m;
        QString box;
        m.dialog(QStringLiteral("Count"), [&](QDialog* d) {
            QStringList shown;
            fill(d, &shown, {"152"}, QStringLiteral("Return"));
        });
        m.press(QMessageBox::Ok, reading(&box));
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Count"), m)), QString());
        QCOMPARE(box, QStringLiteral("ds1grid: Map 1: 0\nMap 2: 3\nMap 3: 1\nEvery map: 4"));
    }

private:
    const QString null;

    static QString joined(const QStringList& failures) { return failures.join(QLatin1String("; ")); }
};

QTEST_MAIN(searchtest)
#include "searchtest.moc"
