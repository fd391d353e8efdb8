// The document as a whole on Form1, through the menu bar and the dialogs
// "New", "Properties", "Resize" and "Maps" answered with real keys: each
// dialog's fields and what they start with, good values, Escape and a bad
// value (the error box, the dialog kept with what was typed); what the
// window shows afterwards (the selector's range, the grid, the inspector,
// the summary); each operation undone and redone; Move map up and down with
// the selector following; New, then Save As to a new file that ds1tool info
// reads back.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <fstream>
#include <sstream>

#include "format/readds1.h"
#include "format/writeds1.h"
#include "formtest.h"
#include "gestures.h"
#include "runprogram.h"

namespace {

QString joined(const QStringList& failures)
{
    return failures.join(QLatin1String("; "));
}

// A dialog's fields in their order: line edits and boxes of lines.
QList<QWidget*> fieldsof(QDialog* dialog)
{
    QList<QWidget*> fields;
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            fields << w;
    return fields;
}

QString textof(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    return static_cast<const QPlainTextEdit*>(w)->toPlainText();
}

// Text typed into the focused widget, key by key: "\n" as Enter, any other
// character as a key that types it.
void typetext(const QString& text)
{
    for (const QChar c : text) {
        QWidget* to = QApplication::focusWidget();
        QVERIFY2(to, "no widget has the focus");
        if (c == QLatin1Char('\n'))
            QTest::keyClick(to, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A dialog of fields as a user meets it: it must be active with the first
// field focused and its text selected. Its labels and the fields' texts go
// to shown ("label=text"); then each entry of typed that is not null
// replaces its field's text (Tab moves on and selects the next field's
// text; an empty entry deletes it); then the key finish is pressed
// ("Return", "ctrl+Return", "Escape").
void answer(QDialog* dialog, QStringList* shown, const QStringList& typed, const QString& finish)
{
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QList<QWidget*> fields = fieldsof(dialog);
    QStringList labels;
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        labels << l->text();
    for (int i = 0; i < fields.size(); ++i)
        *shown << labels.value(i) + QLatin1Char('=') + textof(fields[i]);
    QVERIFY(!fields.isEmpty());
    QVERIFY(QApplication::focusWidget() == fields[0]);
    if (auto* line = qobject_cast<QLineEdit*>(fields[0]))
        QCOMPARE(line->selectedText(), line->text());
    for (int i = 0; i < typed.size() && i < fields.size(); ++i) {
        if (i > 0)
            key(QStringLiteral("Tab"));
        QVERIFY(QApplication::focusWidget() == fields[i]);
        if (typed[i].isNull())
            continue;
        if (typed[i].isEmpty())
            key(QStringLiteral("Delete"));
        else
            typetext(typed[i]);
    }
    key(finish);
}

// The bytes that Save writes of a document.
QByteArray writtenof(const ds1t& ds1)
{
    tempdir d;
    writeds1(ds1, d / "saved.ds1");
    const bytes b = readfile(d / "saved.ds1");
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// A document's summary as ds1tool info and Memo2 show it, one line each.
QStringList summaryof(const TForm1& form)
{
    QStringList lines;
    for (int i = 0; i < form.Memo2->Lines.Count(); ++i)
        lines << qs(form.Memo2->Lines[i]);
    return lines;
}

}  // namespace

class documenttest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;
    QString path;

    // A dialog of the Map menu (or File: New) answered; the failures of the
    // modal windows.
    QString ask(QChar menu, const QString& entry, const QString& title, QStringList* shown, const QStringList& typed,
                const QString& finish, QString* error = nullptr, QStringList* kept = nullptr)
    {
        modals m;
        m.dialog(title, [&](QDialog* d) {
            answer(d, shown, typed, finish);
            if (!error)
                return;
            // back from the error box: the dialog is still open with what
            // was typed
            if (kept) {
                for (const QWidget* f : fieldsof(d))
                    *kept << textof(f);
                *kept << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            }
            QTest::keyClick(d, Qt::Key_Escape);
        });
        if (error)
            m.error(error);
        return joined(choose(*form, menu, entry, m));
    }

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
        QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
        path = file(*dir, "sample.ds1", sample());
        focus(qt(*form->map));
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // New before any load starts with 64, 64, 0, 0, 0, 0; after one with
    // the loaded document's values. OK replaces the document as a load
    // does; the history starts afresh.
    void newdocument()
    {
        QStringList shown;
        QCOMPARE(ask('F', QStringLiteral("New"), QStringLiteral("New"), &shown, {}, QStringLiteral("Escape")),
                 QString());
        QCOMPARE(shown,
                 (QStringList{"Columns=64", "Rows=64", "Object maps=0", "Floor maps=0", "File type=0", "Act=0"}));
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        play(*form->map, QStringLiteral("pL 1,1; rL 2,2"));
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));

        shown.clear();
        QCOMPARE(ask('F', QStringLiteral("New"), QStringLiteral("New"), &shown, {"12", "5", "2", "1", "40", "3"},
                     QStringLiteral("Return")),
                 QString());
        QCOMPARE(shown, (QStringList{"Columns=10", "Rows=8", "Object maps=1", "Floor maps=0", "File type=7", "Act=1"}));
        QCOMPARE(form->ScrollBar1->Max(), 6);
        QCOMPARE(form->map->ColCount(), 12);
        QCOMPARE(form->map->RowCount(), 5);
        QCOMPARE(gridtext(*form->map), QString(QStringLiteral("            \n")).repeated(5));
        QCOMPARE(summaryof(*form), (QStringList{"Filetype: 40", "Xsize: 11", "Ysize: 4", "Act: 3", "Tilesnum: 0",
                                                "Object maps: 2 Floor maps: 1"}));
        QCOMPARE(inspector(*form), inspector(form->editor.document(), form->editor.maps().edited(),
                                             QPoint(form->map->Col(), form->map->Row())));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
        QCOMPARE(qs(form->editor.filename()), QString());
        // the next New starts with the new document's values
        shown.clear();
        QCOMPARE(ask('F', QStringLiteral("New"), QStringLiteral("New"), &shown, {}, QStringLiteral("Escape")),
                 QString());
        QCOMPARE(shown,
                 (QStringList{"Columns=12", "Rows=5", "Object maps=2", "Floor maps=1", "File type=40", "Act=3"}));
    }

    // A bad field in each dialog: its message in the error box, and the
    // dialog stays open with what was typed; nothing changes.
    void badvalues_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        const QString null;
        QTest::newRow("New: Columns 0") << "F"
                                        << "New" << QStringList{"0"} << "Columns must be a whole number from 1 to 256.";
        QTest::newRow("New: Rows 257") << "F"
                                       << "New" << QStringList{null, "257"}
                                       << "Rows must be a whole number from 1 to 256.";
        QTest::newRow("New: Act not a number")
            << "F"
            << "New" << QStringList{null, null, null, null, null, "x"} << "Act must be a whole number from 0 to 255.";
        QTest::newRow("New: 22 maps") << "F"
                                      << "New" << QStringList{null, null, "9", "3"}
                                      << "Object maps and Floor maps make 2 x 9 + 3 + 1 = 22 maps, more than 20.";
        QTest::newRow("Properties: File type 256")
            << "M"
            << "Properties" << QStringList{"256"} << "File type must be a whole number from 0 to 255.";
        QTest::newRow("Properties: a name not in Windows-1252")
            << "M"
            << "Properties" << QStringList{null, null, QString::fromUtf8("floor\nK\u0101rlis")}
            << QString::fromUtf8("Tile names: name 2: character '\u0101' (U+0101) is not in Windows-1252.");
        QTest::newRow("Properties: 21 names")
            << "M"
            << "Properties" << QStringList{null, null, QStringLiteral("n\n").repeated(21)}
            << "Tile names: 21 names, more than 20.";
        QTest::newRow("Resize: Offset X 300")
            << "M"
            << "Resize" << QStringList{null, null, "300"} << "Offset X must be a whole number from -255 to 255.";
        QTest::newRow("Resize: Rows empty")
            << "M"
            << "Resize" << QStringList{null, ""} << "Rows must be a whole number from 1 to 256.";
        QTest::newRow("Maps: an order too short")
            << "M"
            << "Maps" << QStringList{null, "1", "1,2"} << "Order must list 4 numbers from 0 to 3, separated by commas.";
        QTest::newRow("Maps: an old map that is not there")
            << "M"
            << "Maps" << QStringList{null, null, "1,2,4"}
            << "Order must list 3 numbers from 0 to 3, separated by commas.";
        QTest::newRow("Maps: Floor maps 20")
            << "M"
            << "Maps" << QStringList{null, "20"} << "Floor maps must be a whole number from 0 to 19.";
    }

    void badvalues()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        const QString before = view(*form);
        const auto document = std::make_unique<ds1t>(form->editor.document());
        QStringList shown, kept;
        QString error;
        const QString finish = entry == QLatin1String("Properties") && typed.size() == 3 ? QStringLiteral("ctrl+Return")
                                                                                         : QStringLiteral("Return");
        QCOMPARE(ask(menu[0], entry, entry, &shown, typed, finish, &error, &kept), QString());
        QCOMPARE(error, message);
        QCOMPARE(kept.last(), QStringLiteral("open"));
        for (int i = 0; i < typed.size(); ++i)
            if (!typed[i].isNull())
                QCOMPARE(kept[i], typed[i]);
        QCOMPARE(view(*form), before);
        QCOMPARE(writtenof(form->editor.document()), writtenof(*document));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
    }

    // Escape in each dialog changes nothing.
    void escape_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        for (const char* entry : {"New", "Properties", "Resize", "Maps"})
            QTest::newRow(entry) << (QLatin1String(entry) == QLatin1String("New") ? "F" : "M") << entry;
    }

    void escape()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        const QString before = view(*form);
        const auto document = std::make_unique<ds1t>(form->editor.document());
        QStringList shown;
        QCOMPARE(ask(menu[0], entry, entry, &shown, {"1", "1"}, QStringLiteral("Escape")), QString());
        QCOMPARE(view(*form), before);
        QCOMPARE(writtenof(form->editor.document()), writtenof(*document));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));
    }

    // Properties: the header and the tile names, typed as the summary shows
    // them; one step, undone and redone with the summary.
    void properties()
    {
        ds1builder b = sample();
        b.names = {"floor",
                   "Stra\xDF"
                   "e",
                   ""};
        QCOMPARE(load(*form, file(*dir, "names.ds1", b)).join(QLatin1String("; ")), QString());
        const QStringList before = summaryof(*form);
        QStringList shown;
        QCOMPARE(ask('M', QStringLiteral("Properties"), QStringLiteral("Properties"), &shown,
                     {"0", "255", QString::fromUtf8("caf\u00e9 \u20ac\n\nroad")}, QStringLiteral("ctrl+Return")),
                 QString());
        QCOMPARE(shown, (QStringList{"File type=7", "Act=1", QString::fromUtf8("Tile names=floor\nStra\u00dfe\n\n")}));
        const QStringList after{"Filetype: 0", "Xsize: 9",       "Ysize: 7",
                                "Act: 255",    "Tilesnum: 3",    QString::fromUtf8("Tilename: caf\u00e9 \u20ac"),
                                "Tilename: ",  "Tilename: road", "Object maps: 1 Floor maps: 0"};
        QCOMPARE(summaryof(*form), after);
        QCOMPARE(form->editor.document().tiles.names[0], std::string("caf\xE9 \x80"));
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        focus(qt(*form->map));
        key(QStringLiteral("ctrl+Z"));
        QCOMPARE(summaryof(*form), before);
        key(QStringLiteral("ctrl+Y"));
        QCOMPARE(summaryof(*form), after);
    }

    // Tile names that a box of lines can't show as they are (a line feed, a
    // carriage return, a no-break space; 20 names of which one holds a line
    // feed, 21 lines): the box left as it was shown and File type changed,
    // Save writes the names byte for byte, with the new file type. Changed,
    // the box gives what it holds, a no-break space as it is.
    void propertieskeepnames()
    {
        std::vector<std::string> twenty;
        for (int k = 1; k <= 20; ++k)
            twenty.push_back("name " + std::to_string(k));
        twenty[6] = "line\nfeed";
        const std::vector<std::string> cases[] = {{"a\nb", "c\r",
                                                   "d\xA0"
                                                   "e"},
                                                  twenty};
        for (const std::vector<std::string>& names : cases) {
            ds1builder b = sample();
            b.names = names;
            QCOMPARE(load(*form, file(*dir, "names.ds1", b)).join(QLatin1String("; ")), QString());
            QStringList shown;
            QCOMPARE(ask('M', QStringLiteral("Properties"), QStringLiteral("Properties"), &shown, {"9"},
                         QStringLiteral("Return")),
                     QString());
            b.filetype = 9;
            const bytes want = b.build();
            QCOMPARE(writtenof(form->editor.document()),
                     QByteArray(reinterpret_cast<const char*>(want.data()), qsizetype(want.size())));
            QCOMPARE(form->editor.history().undoable(), std::size_t(1));
        }

        // the box changed while a name holds a line feed: refused by name,
        // since the box would give it back as two names
        QStringList shown, kept;
        QString error;
        const QByteArray before = writtenof(form->editor.document());
        QCOMPARE(ask('M', QStringLiteral("Properties"), QStringLiteral("Properties"), &shown,
                     {QString(), QString(), QStringLiteral("x")}, QStringLiteral("ctrl+Return"), &error, &kept),
                 QString());
        QCOMPARE(error, QStringLiteral("Tile names: name 7: holds a line feed, which a line of names can't hold; the "
                                       "box left as it was shown keeps it."));
        QCOMPARE(writtenof(form->editor.document()), before);

        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        QCOMPARE(ask('M', QStringLiteral("Properties"), QStringLiteral("Properties"), &shown,
                     {QString(), QString(), QString::fromUtf8("d\u00a0e\nf")}, QStringLiteral("ctrl+Return")),
                 QString());
        QCOMPARE(form->editor.document().tiles.num, 2);
        QCOMPARE(form->editor.document().tiles.names[0], std::string("d\xA0"
                                                                     "e"));
        QCOMPARE(form->editor.document().tiles.names[1], std::string("f"));
    }

    // Resize: the new size with the cells moved by the offset; the grid,
    // the inspector and the summary follow; undone to the old size and
    // cells, with the map and selection it was made on.
    void resize()
    {
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        selectmap(*form, 2);
        play(*form->map, QStringLiteral("pL 3,3; rL 3,3; k shift+Right"));
        const auto before = std::make_unique<ds1t>(form->editor.document());
        const QString beforeview = view(*form);
        QStringList shown;
        QCOMPARE(ask('M', QStringLiteral("Resize"), QStringLiteral("Resize"), &shown, {"12", "9", "2", "-1"},
                     QStringLiteral("Return")),
                 QString());
        QCOMPARE(shown, (QStringList{"Columns=10", "Rows=8", "Offset X=0", "Offset Y=0"}));
        QCOMPARE(form->map->ColCount(), 12);
        QCOMPARE(form->map->RowCount(), 9);
        QCOMPARE(form->editor.maps().edited(), 2);
        for (int L = 1; L <= 3; ++L) {
            QCOMPARE(form->editor.document().cell(L, 2, 0).props[0], before->cell(L, 0, 1).props[0]);
            QCOMPARE(form->editor.document().cell(L, 11, 8).props[0], 0);  // old (9, 9) lies outside
            QCOMPARE(form->editor.document().cell(L, 0, 0).props[0], 0);
        }
        QCOMPARE(qs(form->Memo2->Lines[1]), QStringLiteral("Xsize: 11"));
        QCOMPARE(qs(form->Memo2->Lines[2]), QStringLiteral("Ysize: 8"));
        // the selection moved with the cells
        QCOMPARE(QPoint(form->map->Col(), form->map->Row()), QPoint(5, 2));
        QCOMPARE(inspector(*form), inspector(form->editor.document(), 2, QPoint(5, 2)));
        QCOMPARE(form->editor.history().undoable(), std::size_t(1));

        selectmap(*form, 1);
        focus(qt(*form->map));
        key(QStringLiteral("ctrl+Z"));
        QCOMPARE(writtenof(form->editor.document()), writtenof(*before));
        QCOMPARE(view(*form), beforeview);
        QCOMPARE(form->map->Selection(), (gridstate::area{3, 3, 4, 3}));
        key(QStringLiteral("ctrl+Y"));
        QCOMPARE(form->map->ColCount(), 12);
        QCOMPARE(form->editor.maps().edited(), 2);
    }

    // Maps: new counts and an order with a new empty map and a repeat; the
    // selector's range follows; undone to the old maps. An order left as it
    // started keeps the maps in their places.
    void maps()
    {
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        selectmap(*form, 3);
        play(*form->map, QStringLiteral("pL 4,4; rL 4,4"));
        const auto before = std::make_unique<ds1t>(form->editor.document());
        const QString beforeview = view(*form);
        QStringList shown;
        QCOMPARE(ask('M', QStringLiteral("Maps"), QStringLiteral("Maps"), &shown, {"2", "0", "3,0,1,3,2"},
                     QStringLiteral("Return")),
                 QString());
        QCOMPARE(shown, (QStringList{"Object maps=1", "Floor maps=0", "Order=1,2,3"}));
        QCOMPARE(form->ScrollBar1->Max(), 5);
        QCOMPARE(qs(form->Memo2->Lines.operator[](form->Memo2->Lines.Count() - 1)),
                 QStringLiteral("Object maps: 2 Floor maps: 0"));
        const int order[] = {3, 0, 1, 3, 2};
        for (int k = 0; k < 5; ++k)
            for (const QPoint cell : {QPoint(0, 0), QPoint(9, 7), QPoint(4, 5)})
                QCOMPARE(form->editor.document().cell(k + 1, cell.x(), cell.y()).props[0],
                         order[k] ? before->cell(order[k], cell.x(), cell.y()).props[0] : 0);
        // map 3 shown where the order puts it first
        QCOMPARE(form->editor.maps().edited(), 1);
        focus(qt(*form->map));
        key(QStringLiteral("ctrl+Z"));
        QCOMPARE(writtenof(form->editor.document()), writtenof(*before));
        QCOMPARE(view(*form), beforeview);

        // the order as it started, with more maps: the old ones in place
        shown.clear();
        QCOMPARE(ask('M', QStringLiteral("Maps"), QStringLiteral("Maps"), &shown, {"2", "1"}, QStringLiteral("Return")),
                 QString());
        QCOMPARE(form->ScrollBar1->Max(), 6);
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(form->editor.document().cell(k, 4, 5).props[0], k <= 3 ? before->cell(k, 4, 5).props[0] : 0);
    }

    // Move map up and down: the map shown swapped with its neighbour, the
    // selector following it; greyed at the ends; each undone.
    void movemap()
    {
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        selectmap(*form, 2);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        const QString second = gridtext(*form->map);
        modals m;
        QCOMPARE(joined(choose(*form, 'M', QStringLiteral("Move map down"), m)), QString());
        QCOMPARE(form->editor.maps().edited(), 3);
        QCOMPARE(gridtext(*form->map), second);
        QCOMPARE(form->editor.document().cell(2, 1, 1).props[0], before->cell(3, 1, 1).props[0]);
        QStringList entries;
        QCOMPARE(joined(choose(*form, 'M', QString(), m, &entries)), QString());
        QCOMPARE(entries.mid(4), (QStringList{"Move map up", "Move map down (off)"}));
        QCOMPARE(joined(choose(*form, 'M', QStringLiteral("Move map up"), m)), QString());
        QCOMPARE(joined(choose(*form, 'M', QStringLiteral("Move map up"), m)), QString());
        QCOMPARE(form->editor.maps().edited(), 1);
        QCOMPARE(gridtext(*form->map), second);
        QCOMPARE(form->editor.document().cell(2, 1, 1).props[0], before->cell(1, 1, 1).props[0]);
        focus(qt(*form->map));
        for (int i = 0; i < 3; ++i)
            key(QStringLiteral("ctrl+Z"));
        QCOMPARE(writtenof(form->editor.document()), writtenof(*before));
        QCOMPARE(form->editor.maps().edited(), 2);
        QCOMPARE(gridtext(*form->map), second);
    }

    // New, then Save As to a new file, which ds1tool info reads back; Save
    // As asks before replacing a file.
    void newthensaveas()
    {
        QStringList shown;
        QCOMPARE(ask('F', QStringLiteral("New"), QStringLiteral("New"), &shown, {"3", "2", "1", "2", "9", "4"},
                     QStringLiteral("Return")),
                 QString());
        const std::string target = *dir / "made.ds1";
        modals m;
        m.type(QString::fromStdString(target));
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Save As"), m)), QString());
        const std::string out = *dir / "info.txt", err = *dir / "err.txt";
        QCOMPARE(runprogram({DS1TOOL, "info", target}, out, err), 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        QCOMPARE(
            QString::fromStdString(text.str()),
            QStringLiteral("Filetype: 9\nXsize: 2\nYsize: 1\nAct: 4\nTilesnum: 0\nObject maps: 1 Floor maps: 2\n"));
        QCOMPARE(form->editor.document().endlen(), 4);
        QCOMPARE(qs(form->editor.filename()), QString::fromStdString(target));
    }
};

QTEST_MAIN(documenttest)
#include "documenttest.moc"
