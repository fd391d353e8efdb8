// The cell inspector and the drag edit on Form1, with real mouse, key and
// wheel events on the grid; and a round trip through Save.
#include <QDialog>
#include <QMenu>
#include <QTest>

#include "format/gridchar.h"
#include "formtest.h"
#include "gestures.h"

namespace {

// "1,1>2,2 ...": copy cell 1,1 onto 2,2 and, with move, clear 1,1; in order.
void edit(ds1t& ds1, int map, const QString& edits, bool move)
{
    for (const QString& e : edits.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList from = e.section(QLatin1Char('>'), 0, 0).split(QLatin1Char(','));
        const QStringList to = e.section(QLatin1Char('>'), 1, 1).split(QLatin1Char(','));
        const int fromx = from[0].toInt(), fromy = from[1].toInt();
        ds1.setcell(map, to[0].toInt(), to[1].toInt(), ds1.cell(map, fromx, fromy));
        if (move)
            ds1.setcell(map, fromx, fromy, cellt{});
    }
}

}  // namespace

class dragtest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        form = showform();
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // Which cells a gesture edits on map 2, and which cell the inspector
    // shows, with its bytes from before the edit.
    void gestures_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QPoint>("shown");

        // clang-format off
        QTest::newRow("left click") << "pL 2,3; rL 2,3" << "2,3>2,3" << QPoint(2, 3);
        QTest::newRow("drag") << "pL 1,1; m 3,2; m 4,5; rL 4,5" << "1,1>4,5" << QPoint(4, 5);
        QTest::newRow("drag without moves") << "pL 1,1; rL 4,5" << "1,1>4,5" << QPoint(4, 5);
        QTest::newRow("drag released outside") << "pL 1,1; m 3,2; rL @-30,-30" << "1,1>3,2" << QPoint(3, 2);
        QTest::newRow("drag released below") << "pL 8,6; m 7,7; rL @100,900" << "8,6>7,7" << QPoint(7, 7);
        QTest::newRow("right click") << "k Right; k Down; pR 5,5; rR 5,5" << "1,1>1,1" << QPoint(1, 1);
        QTest::newRow("middle click") << "k Down; pM 5,5; rM 6,6" << "0,1>0,1" << QPoint(0, 1);
        QTest::newRow("right released outside") << "pL 2,2; rL 2,2; pR 5,5; rR @-30,5" << "2,2>2,2" << QPoint(2, 2);
        QTest::newRow("empty area") << "k Down; k Down; pL empty; rL empty" << "0,2>0,2" << QPoint(0, 2);
        QTest::newRow("double-click") << "dL 6,2" << "6,2>6,2 6,2>6,2" << QPoint(6, 2);
        QTest::newRow("release without a press") << "pL 1,1; rL 2,2; k Right; rR 7,7" << "1,1>2,2 1,1>3,2" << QPoint(3, 2);
        QTest::newRow("keys and wheel") << "k Right; k Down; w -120; w -120; k End" << "" << QPoint(9, 3);
        QTest::newRow("wheel after a drag") << "pL 4,4; rL 5,5; w 120" << "4,4>5,5" << QPoint(5, 4);
        // clang-format on
    }

    void gestures()
    {
        QFETCH(QString, script);
        QFETCH(QString, edits);
        QFETCH(QPoint, shown);
        for (const bool move : {false, true}) {
            form = showform();
            QCOMPARE(load(*form, file(*dir, "sample.ds1", sample())).join(QLatin1String("; ")), QString());
            selectmap(*form, 2);
            qt(*form->move)->setFocus();
            if (move)
                QTest::keyClick(qt(*form->move), Qt::Key_Space);
            QCOMPARE(form->move->Checked(), move);
            const auto before = std::make_unique<ds1t>(form->editor.document());
            auto expected = std::make_unique<ds1t>(*before);
            edit(*expected, 2, edits, move);

            // a double-click's two clicks act first; then the cell dialog
            // opens with the cell as they left it, and is cancelled here
            QStringList fields;
            modals m;
            if (script.startsWith(QLatin1String("dL")))
                m.dialog(QStringLiteral("Cell %1, %2").arg(shown.x()).arg(shown.y()), [&fields](QDialog* d) {
                    for (const QLineEdit* field : d->findChildren<QLineEdit*>())
                        fields << field->text();
                    QTest::keyClick(d, Qt::Key_Escape);
                });
            m.run([&] { play(*form->map, script); });
            QCOMPARE(m.failures().join(QLatin1String("; ")), QString());
            if (script.startsWith(QLatin1String("dL"))) {
                const cellt& c = expected->cell(2, shown.x(), shown.y());
                QCOMPARE(fields, QStringList({QString::number(c.props[0]), QString::number(c.props[1]),
                                              QString::number(c.props[2]), QString::number(c.props[3])}));
            }

            QVERIFY2(samecells(form->editor.document(), *expected), move ? "with move" : "without move");
            QCOMPARE(inspector(*form), inspector(*before, 2, shown));
            QCOMPARE(form->editor.maps().edited(), 2);
            // the grid shows the edited map
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x) {
                    const std::uint8_t b = expected->cell(2, x, y).props[0];
                    QCOMPARE(qs(form->map->Cells(x, y)).at(0), QChar(b ? char16_t(gridchar(b)) : u' '));
                }
        }
    }

    // The grid loses the mouse during a press, as Qt tells it: another
    // window activated, a popup menu opened, a modal dialog shown. The press
    // is forgotten: its release on another cell (where Qt delivers one)
    // copies, moves and clears nothing, also with move? checked; the next
    // drag copies as ever.
    void lostmouse_data()
    {
        QTest::addColumn<QString>("taker");
        QTest::addColumn<int>("button");
        for (const char* taker : {"window", "popup", "dialog"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, left").arg(QLatin1String(taker))))
                << taker << int(Qt::LeftButton);
            QTest::newRow(qPrintable(QStringLiteral("%1, right").arg(QLatin1String(taker))))
                << taker << int(Qt::RightButton);
        }
    }

    void lostmouse()
    {
        QFETCH(QString, taker);
        QFETCH(int, button);
        QCOMPARE(load(*form, file(*dir, "sample.ds1", sample())).join(QLatin1String("; ")), QString());
        focus(qt(*form->map));
        QTest::mouseClick(qt(*form->move), Qt::LeftButton);
        QVERIFY(form->move->Checked());
        play(*form->map, QStringLiteral("k Right; k Down"));
        const auto before = std::make_unique<ds1t>(form->editor.document());

        // through the window, as the platform's events come
        QWidget* viewport = qt(*form->map)->viewport();
        QWindow* window = qt(*form)->windowHandle();
        auto at = [&](int col, int row) { return viewport->mapTo(qt(*form), cellpoint(*form->map, col, row)); };
        const Qt::MouseButton b = Qt::MouseButton(button);
        QTest::mousePress(window, b, {}, at(3, 2));
        QTest::mouseMove(window, at(4, 3));
        if (taker == QLatin1String("window")) {
            QWidget other;
            other.resize(100, 100);
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            qt(*form)->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(qt(*form)));
        } else if (taker == QLatin1String("popup")) {
            QMenu menu;
            menu.addAction(QStringLiteral("elsewhere"));
            menu.popup(qt(*form)->mapToGlobal(at(6, 6)));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            menu.close();
        } else {
            QDialog dialog(qt(*form));
            dialog.setModal(true);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.close();
        }
        QTest::mouseMove(window, at(6, 5));
        QTest::mouseRelease(window, b, {}, at(6, 5));
        QVERIFY(samecells(form->editor.document(), *before));
        QCOMPARE(form->editor.history().undoable(), std::size_t(0));

        QTest::mousePress(window, Qt::LeftButton, {}, at(2, 2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(5, 4));
        auto expected = std::make_unique<ds1t>(*before);
        edit(*expected, 1, QStringLiteral("2,2>5,4"), true);
        QVERIFY(samecells(form->editor.document(), *expected));
    }

    // A command's key while the left button is held on the grid: the press
    // is forgotten, as a menu or a dialog makes it, so the release on
    // another cell edits nothing, on the map the command shows (Alt+Page
    // Down, the next) or the document it gave back (Ctrl+Z), and the steps
    // to redo stay.
    void keyduringpress_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("map");  // shown at the release
        QTest::newRow("Alt+Page Down") << "alt+PageDown" << 2;
        QTest::newRow("Ctrl+Z") << "ctrl+Z" << 1;
    }

    void keyduringpress()
    {
        QFETCH(QString, keys);
        QFETCH(int, map);
        QCOMPARE(load(*form, file(*dir, "sample.ds1", sample())).join(QLatin1String("; ")), QString());
        focus(qt(*form->map));
        // two drags, the second undone: one step to undo, one to redo
        play(*form->map, QStringLiteral("pL 1,1; rL 2,2; pL 3,3; rL 4,4"));
        key(QStringLiteral("ctrl+Z"));
        QCOMPARE(form->editor.history().redoable(), std::size_t(1));

        QWidget* viewport = qt(*form->map)->viewport();
        QWindow* window = qt(*form)->windowHandle();
        auto at = [&](int col, int row) { return viewport->mapTo(qt(*form), cellpoint(*form->map, col, row)); };
        QTest::mousePress(window, Qt::LeftButton, {}, at(5, 1));
        key(keys);
        const auto after = std::make_unique<ds1t>(form->editor.document());
        const std::size_t undoable = form->editor.history().undoable(), redoable = form->editor.history().redoable();
        QTest::mouseMove(window, at(7, 6));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(7, 6));
        QCOMPARE(form->editor.maps().edited(), map);
        QVERIFY(samecells(form->editor.document(), *after));
        QCOMPARE(form->editor.history().undoable(), undoable);
        QCOMPARE(form->editor.history().redoable(), redoable);
        QVERIFY(redoable >= 1);

        // the next drag copies as ever
        QTest::mousePress(window, Qt::LeftButton, {}, at(2, 2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(5, 4));
        auto expected = std::make_unique<ds1t>(*after);
        edit(*expected, map, QStringLiteral("2,2>5,4"), false);
        QVERIFY(samecells(form->editor.document(), *expected));
    }

    // Before any load the document is zero: the inspector shows zeros, and
    // the redraw after the release shrinks the grid to the one-cell map.
    void beforeload_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("shown");
        QTest::newRow("click") << "pL 4,4; rL 4,4"
                               << "X: 4 Y: 4 0 0 0 0";
        QTest::newRow("drag") << "pL 1,1; m 2,2; rL 3,3"
                              << "X: 3 Y: 3 0 0 0 0";
        QTest::newRow("key") << "k Right"
                             << "X: 1 Y: 0 0 0 0 0";
    }

    void beforeload()
    {
        QFETCH(QString, script);
        QFETCH(QString, shown);
        play(*form->map, script);
        QCOMPARE(inspector(*form), shown);
        const bool released = script.contains(QLatin1String("rL"));
        QCOMPARE(form->map->ColCount(), released ? 1 : 5);
        QCOMPARE(form->map->RowCount(), released ? 1 : 5);
        QVERIFY(samecells(form->editor.document(), *ds1t::create()));
    }

    // The labels keep what the last click wrote: not the copy, not a change
    // of map, not a load refreshes them.
    void labelsstay()
    {
        const QString path = file(*dir, "sample.ds1", sample());
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        const auto before = std::make_unique<ds1t>(form->editor.document());
        play(*form->map, QStringLiteral("pL 1,2; rL 3,4"));
        const QString shown = inspector(*before, 1, QPoint(3, 4));
        QCOMPARE(inspector(*form), shown);
        selectmap(*form, 3);
        QCOMPARE(inspector(*form), shown);
        QCOMPARE(load(*form, file(*dir, "other.ds1", ds1builder())).join(QLatin1String("; ")), QString());
        QCOMPARE(inspector(*form), shown);
    }

    // A drag held past the grid's visible edge scrolls to the last column,
    // and the release outside copies onto the cell reached.
    void dragautoscroll()
    {
        ds1builder wide = sample();
        wide.xsize = 59;
        wide.ysize = 29;
        QCOMPARE(load(*form, file(*dir, "wide.ds1", wide)).join(QLatin1String("; ")), QString());
        const auto before = std::make_unique<ds1t>(form->editor.document());
        QWidget* viewport = qt(*form->map)->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, cellpoint(*form->map, 1, 2));
        QTest::mouseMove(viewport, cellpoint(*form->map, 2, 2));
        QTest::mouseMove(viewport, QPoint(viewport->width() + 40, cellpoint(*form->map, 2, 2).y()));
        QTRY_COMPARE_WITH_TIMEOUT(form->map->Col(), 59, 15000);
        QVERIFY(form->map->LeftCol() > 0);
        QVERIFY(samecells(form->editor.document(), *before));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() + 40, 20));
        auto expected = std::make_unique<ds1t>(*before);
        edit(*expected, 1, QStringLiteral("1,2>59,2"), false);
        QVERIFY(samecells(form->editor.document(), *expected));
        QCOMPARE(inspector(*form), inspector(*before, 1, QPoint(59, 2)));
    }

    // Load, drag with and without "move?", save over an existing file: the
    // file differs from the input in exactly the four bytes of each changed
    // cell, at the offsets the format gives.
    void roundtrip()
    {
        const ds1builder b = sample();
        const bytes input = b.build();
        const QString path = file(*dir, "sample.ds1", b);
        const QString target = file(*dir, "target.ds1", ds1builder());
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        selectmap(*form, 2);
        play(*form->map, QStringLiteral("pL 1,1; m 2,2; rL 4,5"));  // copy
        QTest::mouseClick(qt(*form->move), Qt::LeftButton);
        QVERIFY(form->move->Checked());
        play(*form->map, QStringLiteral("pL 6,2; rL 0,0"));  // move

        modals m;
        m.type(target).press(QMessageBox::Yes);
        QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());

        bytes expected = input;
        auto put = [&](int x, int y, const bytes& four) {
            std::copy(four.begin(), four.end(), expected.begin() + std::ptrdiff_t(b.celloffset(2, x, y)));
        };
        auto cell = [&](int x, int y) {
            bytes four;
            for (int k = 0; k < 4; ++k)
                four.push_back(b.prop(2, x, y, k));
            return four;
        };
        put(4, 5, cell(1, 1));
        put(0, 0, cell(6, 2));
        put(6, 2, bytes(4, 0));
        const bytes saved = readfile(target.toStdString());
        QCOMPARE(saved.size(), input.size());
        int differing = 0;
        for (std::size_t i = 0; i < input.size(); ++i)
            differing += saved[i] != input[i];
        QCOMPARE(differing, 12);
        QVERIFY(saved == expected);
    }
};

QTEST_MAIN(dragtest)
#include "dragtest.moc"
