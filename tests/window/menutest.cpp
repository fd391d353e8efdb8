// Form1's menu bar with real keys: its menus and their entries, each with
// its key and greyed where it can't act; the commands chosen from it (Open,
// Save, Save As, the exports, the edits, the view, the maps in the
// selector, the Keys and About boxes, Exit), the same commands by their
// keys anywhere in the window, and the bar opened by F10.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>

#include "format/readds1.h"
#include "formtest.h"
#include "gestures.h"

namespace {

// An empty list joins to an empty string, so comparing the result with QString() checks that
// nothing failed, and a mismatch prints the failure messages themselves instead of a bare count.
QString joined(const QStringList& failures)
{
    return failures.join(QLatin1String("; "));
}

}  // namespace

// Each test function runs on a fresh form, once per row where a slot of the same name ending in
// _data supplies rows. Most tests queue their answers in a modals, run the action, check that the
// failures come back empty, and then look at what the answers recorded or at the form's state.
class menutest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Holds the files a test reads and writes. As the later member it would be destroyed before
    // form, which is why cleanup() resets the two by hand in the other order.
    std::unique_ptr<tempdir> dir;
    // The sample file the form has loaded, filled in by showsample(); saveas() expects the dialog
    // to start with it, and openandsave() writes over it.
    QString path;

private slots:
    // QTest calls this before each test function and again before each data row, so no row sees
    // another's edits, zoom or shown map.
    void init()
    {
        // The directory comes first because showsample() is handed it for the sample file.
        dir = std::make_unique<tempdir>();
        showsample(form, *dir, path);
        // The clipboard outlives a form, and states() and edits() leave cells on it. Text that is
        // no block of cells puts it in a known state, which the greyed Paste and "Use clipboard as
        // brush" entries in menus_data() depend on.
        QGuiApplication::clipboard()->setText(QStringLiteral("not cells"));
        // Key presses go to the widget with the focus, so tests that don't choose one themselves
        // start on the grid.
        focus(qt(*form->map));
    }

    // Called after a failed test too, so a check that returns early still leaves nothing behind
    // for the next one.
    void cleanup()
    {
        // The form goes while its files still exist; only then is the directory dropped.
        form.reset();
        dir.reset();
    }

    // The menus, each opened by Alt and its letter, with their entries as
    // they stand after a load of three maps, map 1 shown.
    void menus_data()
    {
        // menu is the letter pressed with Alt. shown holds the entries in the notation of
        // modals::menu: "-" for a separator, the key after a tab, then " (off)" if greyed and "
        // (on)" if checked. A changed text, key, order or starting state in the program has to be
        // changed here as well.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("shown");
        // clang-format off
        QTest::newRow("File") << "F"
                              << QStringList{"New...\tCtrl+N", "Open...\tCtrl+O", "Save\tCtrl+S",
                                             "Save As...\tCtrl+Shift+S", "-", "Export end part (raw)...",
                                             "Export end part (filtered)...", "-", "Exit"};
        // Right after a load there is nothing to undo or redo and no cells are on the clipboard,
        // so those entries are greyed, while Cut, Copy and Clear can already act.
        QTest::newRow("Edit") << "E"
                              << QStringList{"Undo\tCtrl+Z (off)", "Redo\tCtrl+Y (off)", "-", "Cut\tCtrl+X",
                                             "Copy\tCtrl+C", "Paste\tCtrl+V (off)", "Clear\tDel",
                                             "Select all\tCtrl+A", "Select none\tCtrl+Shift+A (off)",
                                             "Invert selection\tCtrl+I", "Edit cell...\tF2",
                                             "Use clipboard as brush (off)", "Fill selection with brush", "-",
                                             "Flip horizontally (off)", "Flip vertically (off)",
                                             "Rotate clockwise (off)", "Rotate anticlockwise (off)", "-",
                                             "Find...\tCtrl+F",
                                             "Find next\tF3", "Find previous\tShift+F3", "Replace...\tCtrl+H",
                                             "Count..."};
        // clang-format on
        QTest::newRow("View") << "V"
                              << QStringList{"Colour view\tCtrl+K",
                                             "Zoom in\tCtrl++",
                                             "Zoom out\tCtrl+-",
                                             "Actual size\tCtrl+0 (off)",
                                             "-",
                                             "Next map\tAlt+PgDown",
                                             "Previous map\tAlt+PgUp (off)",
                                             "-",
                                             "Palette\tF9",
                                             "Layers\tF8",
                                             "Mini-map",
                                             "Status bar (on)",
                                             "Map beneath"};
        QTest::newRow("Tools") << "T"
                               << QStringList{"Drag\tD (on)",
                                              "Brush\tB",
                                              "Eraser\tE",
                                              "Line\tL",
                                              "Rectangle\tR",
                                              "Fill\tF",
                                              "Pick\tI",
                                              "Select\tM",
                                              "Wand\tW",
                                              "Same\tS",
                                              "-",
                                              "Apply tool\tSpace (off)",
                                              "Apply tool as Shift+click\tShift+Space (off)",
                                              "Apply tool as Ctrl+click\tCtrl+Space (off)",
                                              "Apply tool as Ctrl+Shift+click\tCtrl+Shift+Space (off)",
                                              "-",
                                              "Flip brush horizontally\tX",
                                              "Flip brush vertically\tY",
                                              "Rotate brush clockwise\tZ",
                                              "Rotate brush anticlockwise\tShift+Z",
                                              "-",
                                              "Brush cell..."};
        // Map 1 is the first, so it can't move up, just as "Previous map" is greyed in the View
        // row.
        QTest::newRow("Map") << "M" << QStringList{"Properties...",     "Resize...",    "Maps...", "-",
                                                   "Move map up (off)", "Move map down"};
        QTest::newRow("Help") << "H" << QStringList{"Keys\tF1", "Manual\tShift+F1", "About ds1grid"};
    }

    // Opens one menu by its letter, reads its entries and closes it again without choosing, then
    // checks that looking at a menu changed nothing in the window.
    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, shown);
        const QMenuBar* bar = qt(*form)->findChild<QMenuBar*>();
        QStringList titles;
        for (const QAction* a : bar->actions())
            titles << a->text();
        // The titles are compared with their "&" marks, which pins the Alt letters that the rows
        // rely on.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Map", "&Help"}));
        const QString before = view(*form);
        QStringList entries;
        modals m;
        // With no entry to choose, the menu is closed by Escape once its entries have been read.
        QCOMPARE(joined(choose(*form, menu[0], QString(), m, &entries)), QString());
        QCOMPARE(entries, shown);
        QCOMPARE(view(*form), before);
    }

    // The entries' states follow what their commands can do as the menu
    // opens: an edit to undo, then undone; the last map shown; a block on
    // the clipboard; the colour view on; the largest cells.
    void states()
    {
        QStringList edit, view, mapmenu;
        modals m;
        // A left press on one cell released on another makes one edit, so Undo becomes available
        // while Redo, with nothing undone yet, stays greyed.
        play(*form->map, QStringLiteral("pL 1,1; rL 2,2"));
        // Eight hex digits and a newline are one cell of four bytes, the form in which edits()
        // sees Copy write them. That is enough to enable Paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("01020304\n"));
        QCOMPARE(joined(choose(*form, 'E', QString(), m, &edit)), QString());
        QCOMPARE(edit.mid(0, 2), (QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y (off)"}));
        QVERIFY(edit.contains(QStringLiteral("Paste\tCtrl+V")));
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Undo"), m)), QString());
        QCOMPARE(joined(choose(*form, 'E', QString(), m, &edit)), QString());
        QCOMPARE(edit.mid(0, 2), (QStringList{"Undo\tCtrl+Z (off)", "Redo\tCtrl+Y"}));

        // Three is the last map of the sample, so "Next map" and "Move map down" should now be
        // greyed, the reverse of what menus_data() expects on map 1.
        selectmap(*form, 3);
        // Three steps up from the starting size reach the largest cells, where "Zoom in" is greyed
        // and "Actual size" is available.
        for (int i = 0; i < 3; ++i)
            form->zoomin();
        form->colourview();
        QCOMPARE(joined(choose(*form, 'V', QString(), m, &view)), QString());
        QCOMPARE(view.mid(0, 7),
                 (QStringList{"Colour view\tCtrl+K (on)", "Zoom in\tCtrl++ (off)", "Zoom out\tCtrl+-",
                              "Actual size\tCtrl+0", "-", "Next map\tAlt+PgDown (off)", "Previous map\tAlt+PgUp"}));
        // The first four entries (Properties, Resize, Maps and the separator) are skipped by
        // mid(4), leaving the two moves.
        QCOMPARE(joined(choose(*form, 'M', QString(), m, &mapmenu)), QString());
        QCOMPARE(mapmenu.mid(4), (QStringList{"Move map up", "Move map down (off)"}));
    }

    // File: Open... is Load, Save is the Save button, both with their own
    // dialogs.
    void openandsave()
    {
        // The sample shows three maps and this variant five, so a scroll bar maximum of 5 proves
        // that the second file was really loaded.
        ds1builder five = sample();
        five.objmaps = 2;
        const QString other = file(*dir, "five.ds1", five);
        modals open;
        open.type(other);
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Open"), open)), QString());
        QCOMPARE(form->ScrollBar1->Max(), 5);
        QCOMPARE(qs(form->OpenDialog1->FileName), other);

        // An edit after the load makes the document differ from both files on disk, so the
        // comparison at the end can't pass on old contents.
        play(*form->map, QStringLiteral("pL 1,1; rL 2,2"));
        QString title;
        modals save;
        // The first round just reads the title and cancels; the second one writes.
        save.cancel([&](QFileDialog* d) { title = d->windowTitle(); });
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Save"), save)), QString());
        QCOMPARE(title, QStringLiteral("Save file"));
        modals over;
        // path already exists, so accepting the dialog brings up a question about replacing it.
        // That box opens inside the click made by the type step, and a poll running in the box's
        // own loop answers it with the press step, so the two must be queued in this order.
        over.type(path).press(QMessageBox::Yes);
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Save"), over)), QString());
        const auto saved = readds1(path.toStdString());
        QVERIFY(samecells(*saved, form->editor.document()));
    }

    // File: Save As... asks for a name in a dialog titled "Save As" that
    // starts with the document's file and takes a new file; it asks before
    // replacing one; Save writes there too afterwards only through its own
    // dialog.
    void saveas_data()
    {
        // name is what gets typed, exists whether such a file is made beforehand, and replace the
        // answer to the question; replace has no effect where exists is false.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("replace");
        QTest::newRow("a new file") << "new.ds1" << false << false;
        QTest::newRow("a new file without extension") << "new" << false << false;
        QTest::newRow("an existing file, replaced") << "old.ds1" << true << true;
        QTest::newRow("an existing file, kept") << "old.ds1" << true << false;
    }

    // Goes through the dialog up to three times: cancelled, to see its title and starting name;
    // accepted with the row's name; and, if something was written, cancelled again to see the new
    // starting name.
    void saveas()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, replace);
        play(*form->map, QStringLiteral("pL 1,1; rL 2,2"));
        // A copy taken before saving, compared later with both the written file and the editor, so
        // that a save that altered the open document would show.
        const auto document = std::make_unique<ds1t>(form->editor.document());
        const QString target = QString::fromStdString(dir->path().string()) + QLatin1Char('/') + name;
        // The name the file should end up with: "new" becomes "new.ds1", while "old.ds1" stays as
        // it is.
        const QString written = target.endsWith(QLatin1String(".ds1")) ? target : target + QLatin1String(".ds1");
        bytes old;
        // The existing file is built from a plain ds1builder, and its bytes are kept to show that
        // answering No leaves it untouched.
        if (exists)
            old = readfile(file(*dir, name.toStdString(), ds1builder()).toStdString());
        QString title, start, question;
        modals m;
        m.cancel([&](QFileDialog* d) {
            title = d->windowTitle();
            start = d->selectedFiles().value(0);
        });
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Save As"), m)), QString());
        QCOMPARE(title, QStringLiteral("Save As"));
        QCOMPARE(start, path);

        modals again;
        again.type(target);
        if (exists) {
            // Answering No returns to the file dialog, which stays open. Without the extra cancel
            // step the next poll would find it with no step left and report it as unexpected.
            again.press(replace ? QMessageBox::Yes : QMessageBox::No,
                        [&](QMessageBox* box) { question = box->text(); });
            if (!replace)
                again.cancel();
        }
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Save As"), again)), QString());
        // Checks both directions at once: question stays empty if no box came up, and has to name
        // the file if one did.
        QCOMPARE(question.contains(name), exists);
        // After a refusal nothing was saved, so the row ends once the old bytes are confirmed.
        if (exists && !replace) {
            QVERIFY(readfile(written.toStdString()) == old);
            return;
        }
        QVERIFY(samecells(*readds1(written.toStdString()), *document));
        QCOMPARE(qs(form->editor.filename()), written);
        QVERIFY(samecells(form->editor.document(), *document));
        // the next Save As starts with the file saved
        modals next;
        next.cancel([&](QFileDialog* d) { start = d->selectedFiles().value(0); });
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Save As"), next)), QString());
        QCOMPARE(start, written);
    }

    // File: the exports write the end part through their own dialog.
    void exports()
    {
        // Taken from a newly built sample instead of the form, so the raw export is compared byte
        // for byte with what went into the file. For the filtered export just the file's existence
        // is checked.
        const bytes endpart = sample().endpart;
        modals raw;
        raw.type(QString::fromStdString(*dir / "raw.txt"));
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Export end part (raw)"), raw)), QString());
        QVERIFY(readfile(*dir / "raw.txt") == endpart);
        modals filtered;
        filtered.type(QString::fromStdString(*dir / "list.txt"));
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Export end part (filtered)"), filtered)), QString());
        QVERIFY(std::filesystem::exists(*dir / "list.txt"));
    }

    // Edit: the grid's commands on the selection, as their keys do them.
    void edits()
    {
        // The loaded state, from which the expected clipboard text is built and to which Undo must
        // return.
        const auto before = std::make_unique<ds1t>(form->editor.document());
        // Pressing and releasing on one cell and then Shift+Right selects two neighbours, (2,2)
        // and (3,2), on which Copy and Clear then act.
        play(*form->map, QStringLiteral("pL 2,2; rL 2,2; k shift+Right"));
        modals m;
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Copy"), m)), QString());
        // Cells of a row are separated by a tab and the row ends with a newline. Each cell is its
        // four props bytes in lower-case hex, so 1, 2, 3, 4 would read 01020304.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::asprintf("%02x%02x%02x%02x\t%02x%02x%02x%02x\n", before->cell(1, 2, 2).props[0],
                                   before->cell(1, 2, 2).props[1], before->cell(1, 2, 2).props[2],
                                   before->cell(1, 2, 2).props[3], before->cell(1, 3, 2).props[0],
                                   before->cell(1, 3, 2).props[1], before->cell(1, 3, 2).props[2],
                                   before->cell(1, 3, 2).props[3]));
        // The right cell is checked after Clear and the left one after Redo, so between them the
        // checks cover both selected cells.
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Clear"), m)), QString());
        QCOMPARE(form->editor.document().cell(1, 3, 2).props[0], 0);
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Undo"), m)), QString());
        QVERIFY(samecells(form->editor.document(), *before));
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Redo"), m)), QString());
        QCOMPARE(form->editor.document().cell(1, 2, 2).props[0], 0);
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Select all"), m)), QString());
        QCOMPARE(form->map->Selection(), (gridstate::area{0, 0, 9, 7}));
        QString title;
        modals cell;
        // The title shows that the cell clicked first is still the one edited, although the
        // selection has since grown to the whole map. The callback must close the dialog itself;
        // one left open would be picked up by the next poll as unexpected.
        cell.dialog(QStringLiteral("Cell 2, 2"), [&](QDialog* d) {
            title = d->windowTitle();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QCOMPARE(joined(choose(*form, 'E', QStringLiteral("Edit cell"), cell)), QString());
        QCOMPARE(title, QStringLiteral("Cell 2, 2"));
    }

    // View: the colour view, the zoom, and the maps in the selector.
    void viewing()
    {
        modals m;
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Colour view"), m)), QString());
        QVERIFY(form->map->Colours());
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Zoom in"), m)), QString());
        // The cell size starts at 16. One step in gives 24, two steps out go back through 16 to
        // 12, and "Actual size" restores 16 from there.
        QCOMPARE(form->map->State().Pitch(), 24);
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Zoom out"), m)), QString());
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Zoom out"), m)), QString());
        QCOMPARE(form->map->State().Pitch(), 12);
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Actual size"), m)), QString());
        QCOMPARE(form->map->State().Pitch(), 16);
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Next map"), m)), QString());
        QCOMPARE(form->editor.maps().edited(), 2);
        QCOMPARE(qs(form->Label21->Caption()), QStringLiteral("Map: 2"));
        // Map 2's text must differ from map 3's and come back unchanged after "Previous map",
        // which shows that the grid's contents follow the selector and not merely its number.
        const QString second = gridtext(*form->map);
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Next map"), m)), QString());
        QCOMPARE(form->editor.maps().edited(), 3);
        QVERIFY(gridtext(*form->map) != second);
        QCOMPARE(joined(choose(*form, 'V', QStringLiteral("Previous map"), m)), QString());
        QCOMPARE(form->editor.maps().edited(), 2);
        QCOMPARE(gridtext(*form->map), second);
    }

    // Help: the Keys box lists every command's keys from the same table
    // as the menus; the About box names the program, its version and its
    // licence.
    void help()
    {
        QString keys, keystitle, about, abouttitle;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        modals m;
        m.press(QMessageBox::Ok, [&](QMessageBox* box) {
            keystitle = box->windowTitle();
            keys = box->text();
            icon = box->icon();
        });
        QCOMPARE(joined(choose(*form, 'H', QStringLiteral("Keys"), m)), QString());
        QCOMPARE(keystitle, QStringLiteral("Keys"));
        QCOMPARE(icon, QMessageBox::Information);
        // Whole lines of the box, written out by hand to pin its wording, which differs from the
        // menus: Ctrl+Plus here against Ctrl++ there, and PgDn against PgDown.
        for (const char* line : {"New: Ctrl+N", "Open: Ctrl+O", "Save As: Ctrl+Shift+S", "Redo: Ctrl+Y, Ctrl+Shift+Z",
                                 "Clear: Del (on the grid)", "Edit cell: F2, Enter (on the grid)", "Zoom in: Ctrl+Plus",
                                 "Next map: Alt+PgDn", "Previous map: Alt+PgUp", "Keys: F1", "Find: Ctrl+F",
                                 "Find next: F3", "Find previous: Shift+F3", "Replace: Ctrl+H"})
            QVERIFY2(keys.split(QLatin1Char('\n')).contains(QLatin1String(line)), line);
        // Counts the keys checked, since an empty command table would let the loops below pass
        // without testing anything.
        int listed = 0;
        for (const commandmenu& menu : form->commands())
            for (const command& c : menu.commands)
                for (const commandkey& k : c.keys) {
                    QVERIFY2(keys.contains(qs(keytext(k))), qPrintable(qs(keytext(k))));
                    ++listed;
                }
        QVERIFY(listed > 20);

        modals box;
        box.press(QMessageBox::Ok, [&](QMessageBox* b) {
            abouttitle = b->windowTitle();
            about = b->text();
        });
        QCOMPARE(joined(choose(*form, 'H', QStringLiteral("About"), box)), QString());
        QCOMPARE(abouttitle, QStringLiteral("About ds1grid"));
        // The version is joined to the text around it at compile time, so DS1_VERSION has to
        // expand to a string literal. The newline makes it the whole first line.
        QVERIFY2(about.startsWith(QLatin1String("ds1grid " DS1_VERSION "\n")), qPrintable(about));
        QVERIFY2(about.contains(QLatin1String("MIT")), qPrintable(about));
    }

    // File: Exit closes the window.
    void exit()
    {
        modals m;
        QCOMPARE(joined(choose(*form, 'F', QStringLiteral("Exit"), m)), QString());
        // Closing hides the window but leaves the form object alive, so it can still be asked here
        // and is destroyed in cleanup().
        QVERIFY(!qt(*form)->isVisible());
    }

    // The commands' keys: the file commands and the maps anywhere in the
    // window, also in Memo2; the grid's only on the grid.
    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("dialog");  // the title of the dialog it opens, "-" none
        QTest::addColumn<int>("map");         // the map shown afterwards
        // These are object names that keys() looks up in the window: the grid, a text box and a
        // button, each of which could otherwise take the keys for itself.
        for (const char* on : {"map", "Memo2", "Button1"}) {
            QTest::addRow("%s: Ctrl+O", on) << on << "ctrl+O"
                                            << "Open File" << 1;
            QTest::addRow("%s: Ctrl+S", on) << on << "ctrl+S"
                                            << "Save file" << 1;
            QTest::addRow("%s: Ctrl+Shift+S", on) << on << "ctrl+shift+S"
                                                  << "Save As" << 1;
            QTest::addRow("%s: Alt+PageDown", on) << on << "alt+PageDown"
                                                  << "-" << 2;
            // Goes 1, 2, 3 and back to 2.
            QTest::addRow("%s: Alt+PageDown twice, Alt+PageUp", on) << on << "alt+PageDown; alt+PageDown; alt+PageUp"
                                                                    << "-" << 2;
            // Goes 1, 2, 3 and stays at 3: the third press neither wraps round to map 1 nor runs
            // past the end.
            QTest::addRow("%s: Alt+PageDown past the last map", on) << on << "alt+PageDown; alt+PageDown; alt+PageDown"
                                                                    << "-" << 3;
        }
        // the page keys alone are the grid's
        QTest::newRow("map: PageDown") << "map"
                                       << "PageDown"
                                       << "-" << 1;
    }

    void keys()
    {
        // The local name hides the helper function focus(), hence the "::" in the call below.
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(QString, dialog);
        QFETCH(int, map);
        ::focus(qt(*form)->findChild<QWidget*>(focus));
        QString title;
        modals m;
        // For "-" no step is queued, so a dialog that opens all the same is recorded as unexpected
        // and fails the row.
        if (dialog != QLatin1String("-"))
            m.cancel([&](QFileDialog* d) { title = d->windowTitle(); });
        m.run([&] {
            // Splitting at ";" leaves a space before the later keys, which trimmed() removes.
            for (const QString& k : keys.split(QLatin1Char(';')))
                key(k.trimmed());
        });
        QCOMPARE(joined(m.failures()), QString());
        if (dialog != QLatin1String("-"))
            QCOMPARE(title, dialog);
        QCOMPARE(form->editor.maps().edited(), map);
    }

    // F1 opens the Keys box.
    void keysbox()
    {
        QString title;
        modals m;
        m.press(QMessageBox::Ok, [&](QMessageBox* box) { title = box->windowTitle(); });
        // The key goes to the grid, which init() gave the focus; no menu is involved.
        m.run([] { key(QStringLiteral("F1")); });
        QCOMPARE(joined(m.failures()), QString());
        QCOMPARE(title, QStringLiteral("Keys"));
    }

    // F10 opens the menu bar's first menu, and the arrows go on from it:
    // Right to the next menu, Down and Enter to an entry.
    void f10()
    {
        QStringList shown, edit;
        QString title;
        modals m;
        m.cancel([&](QFileDialog* d) { title = d->windowTitle(); });
        // A poll that fires while a menu is open takes the menu for the expected file dialog, uses
        // up the step and closes the menu. The keys must therefore follow one another without
        // waiting on the event loop.
        m.run([&] {
            key(QStringLiteral("F10"));
            auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failing check here leaves just the lambda. The test itself then stops at the
            // comparison of failures, because the queued dialog never appeared.
            QVERIFY(file);
            shown = entries(file);
            QTest::keyClick(file, Qt::Key_Right);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            edit = entries(menu);
            // Back in the File menu its first entry is highlighted, so a single Down reaches
            // Open..., the second.
            QTest::keyClick(menu, Qt::Key_Left);
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Down);
            // The dialog has to open and be cancelled within this key press, since run() stops
            // polling as soon as the action returns.
            QTest::keyClick(menu, Qt::Key_Return);  // Open...
        });
        QCOMPARE(joined(m.failures()), QString());
        QCOMPARE(shown.value(0), QStringLiteral("New...\tCtrl+N"));
        QCOMPARE(edit.value(0), QStringLiteral("Undo\tCtrl+Z (off)"));
        QCOMPARE(title, QStringLiteral("Open File"));
    }

    // In an open menu, an entry's underlined letter chooses it.
    void mnemonics()
    {
        QString title;
        modals m;
        m.cancel([&](QFileDialog* d) { title = d->windowTitle(); });
        m.run([&] {
            key(QStringLiteral("alt+F"));
            QWidget* menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            // Sent without Alt, as the menu is already open. Entry texts are read with their "&"
            // removed, so menus() can't notice a wrong underlined letter; here the dialog's title
            // shows that A belongs to "Save As...".
            QTest::keyClick(menu, Qt::Key_A);
        });
        QCOMPARE(joined(m.failures()), QString());
        QCOMPARE(title, QStringLiteral("Save As"));
    }
};

// Supplies a main() that creates the application and runs the slots. The include after it is
// needed because a Q_OBJECT class defined in a .cpp file must have its generated code compiled
// into that same file.
QTEST_MAIN(menutest)
#include "menutest.moc"
