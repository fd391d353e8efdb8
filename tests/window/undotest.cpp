// Undo and redo on Form1 with real key events: Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z after drags, with the map, the grid and the inspector they
// show; Save after an undo; loads and the history; Memo2's own undo.
#include <QTest>

#include "format/gridchar.h"
#include "formtest.h"
#include "gestures.h"

namespace {

// Plays a script of the user's steps, separated by ";":
//   map <n>                     the selector to map n
//   move                        a click on "move?"
//   drag <c,r>><c,r>            a left drag on the grid ("drag 2,2>2,2": a click)
//   key <keys>                  e.g. "key ctrl+Z", with the focus on the grid
// and applies the drags to expected as dragcell would, in "map c,r>c,r
// [move]" form, one edit a line, for the edits listed in done.
void play(TForm1& form, const QString& script)
{
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString op = step.trimmed().section(QLatin1Char(' '), 0, 0);
        const QString arg = step.trimmed().section(QLatin1Char(' '), 1);
        if (op == QLatin1String("map"))
            selectmap(form, arg.toInt());
        else if (op == QLatin1String("move"))
            QTest::mouseClick(qt(*form.move), Qt::LeftButton);
        else if (op == QLatin1String("drag"))
            play(*form.map, QStringLiteral("pL %1; rL %2")
                                .arg(arg.section(QLatin1Char('>'), 0, 0), arg.section(QLatin1Char('>'), 1, 1)));
        else if (op == QLatin1String("key")) {
            focus(qt(*form.map));
            key(arg);
        } else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// The document with the edits "map c,r>c,r [move]; ..." made on it.
void edit(ds1t& ds1, const QString& edits)
{
    for (const QString& e : edits.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = e.trimmed().split(QLatin1Char(' '));
        const int map = w[0].toInt();
        const QStringList from = w[1].section(QLatin1Char('>'), 0, 0).split(QLatin1Char(','));
        const QStringList to = w[1].section(QLatin1Char('>'), 1, 1).split(QLatin1Char(','));
        ds1.setcell(map, to[0].toInt(), to[1].toInt(), ds1.cell(map, from[0].toInt(), from[1].toInt()));
        if (w.value(2) == QLatin1String("move"))
            ds1.setcell(map, from[0].toInt(), from[1].toInt(), cellt{});
    }
}

}  // namespace

class undotest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;
    QString path;

private slots:
    void init()
    {
        dir = std::make_unique<tempdir>();
        showsample(form, *dir, path);
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
    }

    // After the script: the document holds the sample with the edits still
    // done, the selector and the grid show map shown, cell is current, and
    // the inspector shows it as it is now after an undo or redo, or as it
    // was before the last drag when the keys did nothing.
    void keys_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("done");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<bool>("now");

        QTest::newRow("copy undone") << "map 2; drag 1,1>4,5; key ctrl+Z"
                                     << "" << 2 << QPoint(4, 5) << true;
        QTest::newRow("copy redone by Ctrl+Y") << "map 2; drag 1,1>4,5; key ctrl+Z; key ctrl+Y"
                                               << "2 1,1>4,5" << 2 << QPoint(4, 5) << true;
        QTest::newRow("copy redone by Ctrl+Shift+Z") << "map 2; drag 1,1>4,5; key ctrl+Z; key ctrl+shift+Z"
                                                     << "2 1,1>4,5" << 2 << QPoint(4, 5) << true;
        QTest::newRow("move undone: both cells back") << "map 2; move; drag 6,2>0,0; key ctrl+Z"
                                                      << "" << 2 << QPoint(0, 0) << true;
        QTest::newRow("move redone") << "map 2; move; drag 6,2>0,0; key ctrl+Z; key ctrl+Y"
                                     << "2 6,2>0,0 move" << 2 << QPoint(0, 0) << true;
        QTest::newRow("cleared cell undone") << "move; drag 3,3>3,3; key ctrl+Z"
                                             << "" << 1 << QPoint(3, 3) << true;
        QTest::newRow("undo shows the edit's map") << "map 2; drag 1,1>4,5; map 3; drag 0,0>1,0; map 1; key ctrl+Z"
                                                   << "2 1,1>4,5" << 3 << QPoint(1, 0) << true;
        QTest::newRow("edits on two maps undone in turn")
            << "map 2; drag 1,1>4,5; map 3; drag 0,0>1,0; key ctrl+Z; key ctrl+Z"
            << "" << 2 << QPoint(4, 5) << true;
        QTest::newRow("redo shows the edit's map") << "map 2; drag 1,1>4,5; key ctrl+Z; map 3; key ctrl+Y"
                                                   << "2 1,1>4,5" << 2 << QPoint(4, 5) << true;
        QTest::newRow("a new edit drops the redo") << "drag 1,1>2,2; key ctrl+Z; drag 5,5>6,6; key ctrl+Y"
                                                   << "1 5,5>6,6" << 1 << QPoint(6, 6) << false;
        QTest::newRow("Z and Y without Ctrl") << "drag 1,1>2,2; key Z; key Y"
                                              << "1 1,1>2,2" << 1 << QPoint(2, 2) << false;
        QTest::newRow("a plain click is no edit") << "drag 1,1>2,2; drag 4,4>4,4; key ctrl+Z"
                                                  << "" << 1 << QPoint(2, 2) << true;
    }

    void keys()
    {
        QFETCH(QString, script);
        QFETCH(QString, done);
        QFETCH(int, shown);
        QFETCH(QPoint, cell);
        QFETCH(bool, now);
        const auto before = std::make_unique<ds1t>(form->editor.document());
        auto expected = std::make_unique<ds1t>(*before);
        edit(*expected, done);

        play(*form, script);

        QVERIFY(samecells(form->editor.document(), *expected));
        QCOMPARE(form->ScrollBar1->Position(), shown);
        QCOMPARE(form->editor.maps().edited(), shown);
        QCOMPARE(qs(form->Label21->Caption()), QStringLiteral("Map: %1").arg(shown));
        QCOMPARE(QPoint(form->map->Col(), form->map->Row()), cell);
        QCOMPARE(inspector(*form), inspector(now ? *expected : *before, shown, cell));
        // the grid shows the map as it is now
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const std::uint8_t b = expected->cell(shown, x, y).props[0];
                QCOMPARE(qs(form->map->Cells(x, y)).at(0), QChar(b ? char16_t(gridchar(b)) : u' '));
            }
    }

    // Save after an undo writes the document as the undo left it.
    void saveafterundo()
    {
        const QString target = file(*dir, "target.ds1", ds1builder());
        play(*form, QStringLiteral("map 2; drag 1,1>4,5; move; drag 6,2>0,0; key ctrl+Z"));
        modals m;
        m.type(target).press(QMessageBox::Yes);
        QCOMPARE(click(*form->Button5, m).join(QLatin1String("; ")), QString());
        ds1builder b = sample();
        const ds1builder original = sample();
        b.prop = [original](int L, int x, int y, int k) {
            return L == 2 && x == 4 && y == 5 ? original.prop(2, 1, 1, k) : original.prop(L, x, y, k);
        };
        QVERIFY(readfile(target.toStdString()) == b.build());
        // and the history stays: the redo, saved again, gives the move too
        play(*form, QStringLiteral("key ctrl+Y"));
        modals again;
        again.type(target).press(QMessageBox::Yes);
        QCOMPARE(click(*form->Button5, again).join(QLatin1String("; ")), QString());
        QCOMPARE(readfile(target.toStdString())[b.celloffset(2, 6, 2)], 0);
    }

    // A load clears the history; a failed load keeps it.
    void loads()
    {
        play(*form, QStringLiteral("drag 1,1>2,2"));
        const auto edited = std::make_unique<ds1t>(form->editor.document());
        QString shown;
        modals m;
        m.type(QString::fromStdString(*dir / "missing.ds1")).error(&shown);
        QCOMPARE(click(*form->Button1, m).join(QLatin1String("; ")), QString());
        QCOMPARE(shown, QStringLiteral("File not found."));
        QVERIFY(samecells(form->editor.document(), *edited));
        play(*form, QStringLiteral("key ctrl+Z"));
        const auto original = std::make_unique<ds1t>(form->editor.document());
        QCOMPARE(inspector(*form), inspector(*original, 1, QPoint(2, 2)));
        QVERIFY(!samecells(form->editor.document(), *edited));

        play(*form, QStringLiteral("key ctrl+Y; drag 3,3>4,4"));
        QCOMPARE(load(*form, path).join(QLatin1String("; ")), QString());
        const auto loaded = std::make_unique<ds1t>(form->editor.document());
        const QString before = view(*form);
        play(*form, QStringLiteral("key ctrl+Z; key ctrl+Y"));
        QVERIFY(samecells(form->editor.document(), *loaded));
        QCOMPARE(view(*form), before);
    }

    // Ctrl+Z typed in Memo2 undoes the typing there, not the last edit.
    void memo()
    {
        play(*form, QStringLiteral("drag 1,1>2,2"));
        const auto edited = std::make_unique<ds1t>(form->editor.document());
        QPlainTextEdit* memo = qt(*form->Memo2);
        const QString summary = memo->toPlainText();
        focus(memo);
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("typed"));
        QCOMPARE(memo->toPlainText(), summary + QStringLiteral("typed"));
        key(QStringLiteral("ctrl+Z"));
        // (the memo's own undo may take the summary's last line along)
        QVERIFY(!memo->toPlainText().contains(QLatin1String("typed")));
        QVERIFY(samecells(form->editor.document(), *edited));
        // with the focus elsewhere the key undoes the edit again
        play(*form, QStringLiteral("key ctrl+Z"));
        QVERIFY(!samecells(form->editor.document(), *edited));
    }
};

QTEST_MAIN(undotest)
#include "undotest.moc"
