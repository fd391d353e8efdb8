// The grid's event order: which of OnMouseDown, OnClick and OnMouseUp fire,
// in what order, and where the current cell is at each.
#include <QScrollBar>
#include <QTest>

#include <cstdint>
#include <vector>

#include "gestures.h"
#include "tstringgrid.h"

class gridtest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm> form;
    // Built on *form, so it has to go before the form does: cleanup() resets it first, and being
    // declared second it is also destroyed first.
    std::unique_ptr<TStringGrid> grid;
    QStringList log;

    // Reads Col() and Row() at the moment of the call, so an entry such as "D2,1" tells where the
    // current cell was when the handler ran, not where it ended up.
    void note(const char* what)
    {
        log << QStringLiteral("%1%2,%3").arg(QLatin1String(what)).arg(grid->Col()).arg(grid->Row());
    }

    QWidget* viewport() const { return qt(*grid)->viewport(); }
    // The + 1 lets a column count as full when just its last pixel is missing: at pitch 16 a width
    // of 47 gives 48 / 16 = 3, one of 46 gives 2. While LeftCol() is 0 the result is also the
    // index of the first column that isn't full.
    int fullcols() const { return (viewport()->width() + 1) / grid->State().Pitch(); }
    int fullrows() const { return (viewport()->height() + 1) / grid->State().Pitch(); }

private slots:
    void init()
    {
        form = std::make_unique<TForm>();
        form->ClientSize(200, 120);
        grid = std::make_unique<TStringGrid>(*form);
        grid->SetBounds(0, 0, 200, 120);
        grid->ColCount(20);
        grid->RowCount(20);
        grid->OnMouseDown = [this] { note("D"); };
        grid->OnClick = [this] { note("C"); };
        grid->OnMouseUp = [this] { note("U"); };
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(qt(*form)));
        // Last in init(), so that whatever the handlers noted while the grid was sized and shown
        // can't get into a test's log.
        log.clear();
    }

    void cleanup()
    {
        grid.reset();
        form.reset();
    }

    // Expected entries are D, C and U for the handlers and @ for a "?" in the script, each with
    // the current cell. $r, $R and $c stand for numbers that depend on the viewport's size;
    // events() fills them in.
    void events_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("events");

        // a left press on a cell: current, OnMouseDown; the release: OnClick, OnMouseUp
        // clang-format off
        QTest::newRow("left click") << 20 << "pL 2,1; rL 2,1" << "D2,1 C2,1 U2,1";
        // The "?" after the first move shows the current cell already at 3,2 with no entry for it:
        // the drag moves the cell silently and OnClick waits for the release.
        QTest::newRow("left drag") << 20 << "pL 1,1; m 3,2; ?; m 4,4; rL 4,4" << "D1,1 @3,2 C4,4 U4,4";
        QTest::newRow("release elsewhere") << 20 << "pL 1,1; rL 5,3" << "D1,1 C5,3 U5,3";
        // The release point is above and left of the viewport, so the cell stays where the last
        // move inside put it, 3,2, and both entries carry that cell.
        QTest::newRow("release outside") << 20 << "pL 1,1; m 3,2; rL @-30,-30" << "D1,1 C3,2 U3,2";
        QTest::newRow("click on a cut-off cell") << 20 << "pL cut; ?; rL cut" << "D$c,0 @$c,0 C$c,0 U$c,0";
        QTest::newRow("release far below") << 20 << "pL 1,1; m 2,1; rL @20,900" << "D1,1 C2,1 U2,1";
        // presses that leave the current cell and start no drag
        QTest::newRow("right click") << 20 << "pR 2,2; rR 2,2" << "D0,0 U0,0";
        QTest::newRow("middle click") << 20 << "pM 3,1; m 4,4; rM 4,4" << "D0,0 U0,0";
        // Released outside, the right and the middle button leave no U, while the left button does
        // even after a press on the empty area, as the row two below this pair shows.
        QTest::newRow("right released outside") << 20 << "pR 2,2; rR @-30,5" << "D0,0";
        QTest::newRow("middle released outside") << 20 << "pM 2,2; rM @5,900" << "D0,0";
        QTest::newRow("empty area") << 5 << "pL empty; m 2,2; ?; rL 2,2" << "D0,0 @0,0 U0,0";
        QTest::newRow("empty area, released outside") << 5 << "pL empty; rL @-30,-30" << "D0,0 U0,0";
        QTest::newRow("right on empty area") << 5 << "pR empty; rR empty" << "D0,0 U0,0";
        // The platform's sequence is press, release, press, release. The second pair gives D and U
        // without another C, so a double-click counts as one OnClick.
        QTest::newRow("double-click") << 20 << "dL 2,2" << "D2,2 C2,2 U2,2 D2,2 U2,2";
        // clang-format on
        QTest::newRow("double-click elsewhere") << 20 << "pL 1,1; rL 1,1; dL 3,2"
                                                << "D1,1 C1,1 U1,1 D3,2 C3,2 U3,2 D3,2 U3,2";
        // releases without a press on the grid
        QTest::newRow("stray right release") << 20 << "rR 3,3"
                                             << "U0,0";
        QTest::newRow("stray left release") << 20 << "rL 3,3"
                                            << "U0,0";
        // keyboard and wheel: OnClick only, and only for a move
        // clang-format off
        QTest::newRow("arrows") << 20 << "k Right; k Down; k Down; k Left; k Up" << "C1,0 C1,1 C1,2 C0,2 C0,1";
        QTest::newRow("arrows at the edge") << 20 << "k Left; k Up; k Home; k ctrl+Home" << "";
        QTest::newRow("home and end") << 20 << "k End; k ctrl+End; k Home; k ctrl+Home" << "C19,0 C19,19 C0,19 C0,0";
        // With 6 full rows in view PageDown goes from row 0 to row 6, a whole page, while
        // ctrl+PageDown in the next row stops at row 5, the last full one.
        QTest::newRow("pages") << 20 << "k PageDown; k PageUp" << "C0,$r C0,0";
        QTest::newRow("ctrl pages") << 20 << "k ctrl+PageDown; k ctrl+PageUp" << "C0,$R C0,0";
        QTest::newRow("ctrl arrows") << 20 << "k ctrl+Right; k ctrl+Left" << "C$c,0 C0,0";
        QTest::newRow("end of a small grid") << 5 << "k ctrl+End; k Right; k Down" << "C4,19";
        QTest::newRow("wheel") << 20 << "w -120; w -120; w 120" << "C0,1 C0,2 C0,1";
        QTest::newRow("wheel at the top") << 20 << "w 120" << "";
        QTest::newRow("wheel two notches") << 20 << "w -240" << "C0,1 C0,2";
        // Parts of a notch add up: two of -60 make 120 and move one row, and the third stays
        // pending, hence a single entry.
        QTest::newRow("wheel half notches") << 20 << "w -60; w -60; w -60" << "C0,1";
        QTest::newRow("wheel at the bottom") << 20 << "k ctrl+End; w -120" << "C19,19";
        QTest::newRow("keys after a drag") << 20 << "pL 1,1; rL 2,2; k Right" << "D1,1 C2,2 U2,2 C3,2";
        // clang-format on
    }

    void events()
    {
        QFETCH(int, cols);
        QFETCH(QString, script);
        QFETCH(QString, events);
        // Has to come before play(), as the point "empty" is worked out from the column count.
        grid->ColCount(cols);
        play(*grid, script, [this] { note("@"); });
        // QString::replace() is case-sensitive by default, which keeps $r and $R apart. The
        // numbers come from the viewport as it is after the column count was set, so they match
        // what the script met.
        events.replace(QLatin1String("$r"), QString::number(fullrows()))
            .replace(QLatin1String("$R"), QString::number(fullrows() - 1))
            .replace(QLatin1String("$c"), QString::number(fullcols()));
        QCOMPARE(log.join(QLatin1Char(' ')), events);
    }

    // Dragging past the visible cells moves the current cell one cell a tick
    // towards that side, scrolling, without events, up to the last cell.
    void autoscroll_data()
    {
        QTest::addColumn<QString>("start");   // keys that place the current cell first
        QTest::addColumn<QPoint>("outside");  // where the pointer is held
        QTest::addColumn<QPoint>("end");      // the cell reached

        QTest::newRow("right") << "" << QPoint(400, 7) << QPoint(19, 0);
        QTest::newRow("down") << "" << QPoint(7, 400) << QPoint(0, 19);
        QTest::newRow("down right") << "" << QPoint(400, 400) << QPoint(19, 19);
        // "k Up" puts the start on row 18 rather than 19, so that 0,18 at the end proves that just
        // the column moved. The row for "up" does the same with column 18.
        QTest::newRow("left") << "k ctrl+End; k Up" << QPoint(-40, 20) << QPoint(0, 18);
        QTest::newRow("up") << "k ctrl+End; k Left" << QPoint(20, -40) << QPoint(18, 0);
    }

    void autoscroll()
    {
        QFETCH(QString, start);
        QFETCH(QPoint, outside);
        QFETCH(QPoint, end);
        play(*grid, start);
        const QPoint from = cellpoint(*grid, grid->Col(), grid->Row());
        // Kept now because Col() and Row() change during the drag, while the D entry must still
        // name the cell pressed.
        const QPoint pressed(grid->Col(), grid->Row());
        // the cell one step from the pressed one towards the pointer, by hand
        const QPoint near = from + QPoint(outside.x() > 200 ? 16
                                          : outside.x() < 0 ? -16
                                                            : 0,
                                          outside.y() > 200 ? 16
                                          : outside.y() < 0 ? -16
                                                            : 0);
        // The keys in start have noted C entries of their own.
        log.clear();
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport(), near);
        QTest::mouseMove(viewport(), outside);
        // Runs the event loop while it waits, without which the ticks that move the cell wouldn't
        // come. The limit is ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(QPoint(grid->Col(), grid->Row()), end, 10000);
        QCOMPARE(log, QStringList{QStringLiteral("D%1,%2").arg(pressed.x()).arg(pressed.y())});
        // the current cell is in view
        QVERIFY(grid->Col() >= grid->LeftCol() && grid->Col() < grid->LeftCol() + fullcols());
        QVERIFY(grid->Row() >= grid->TopRow() && grid->Row() < grid->TopRow() + fullrows());
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, outside);
        const QString at = QStringLiteral("%1,%2").arg(end.x()).arg(end.y());
        QCOMPARE(log.join(QLatin1Char(' ')),
                 QStringLiteral("D%1,%2 C%3 U%3").arg(pressed.x()).arg(pressed.y()).arg(at));
    }

    // ColCount and RowCount: below 1 becomes 1; the current cell moves inside
    // without an event; texts of the remaining cells stay.
    void counts_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("wantcols");
        QTest::addColumn<int>("wantrows");
        QTest::addColumn<QPoint>("current");

        QTest::newRow("zero") << 0 << 0 << 1 << 1 << QPoint(0, 0);
        // From 4,4 a grid of 1 by 3 leaves the last column and the last row, 0,2.
        QTest::newRow("negative") << -5 << 3 << 1 << 3 << QPoint(0, 3 - 1);
        QTest::newRow("smaller") << 3 << 4 << 3 << 4 << QPoint(2, 3);
        QTest::newRow("larger") << 256 << 300 << 256 << 300 << QPoint(4, 4);
    }

    void counts()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(int, wantcols);
        QFETCH(int, wantrows);
        QFETCH(QPoint, current);
        // Four steps each way reach 4,4, outside the three smaller sizes and inside the larger
        // one, so the rows cover a cell that must move and one that must stay.
        play(*grid, QStringLiteral("k Right; k Right; k Right; k Right; k Down; k Down; k Down; k Down"));
        grid->Cells(0, 0, u'x');
        grid->Cells(1, 1, u'y');
        log.clear();
        grid->ColCount(cols);
        grid->RowCount(rows);
        QCOMPARE(grid->ColCount(), wantcols);
        QCOMPARE(grid->RowCount(), wantrows);
        QCOMPARE(QPoint(grid->Col(), grid->Row()), current);
        QCOMPARE(log, QStringList());
        QCOMPARE(QString::fromStdString(grid->Cells(0, 0)), QStringLiteral("x"));
        if (wantcols > 1 && wantrows > 1)
            QCOMPARE(QString::fromStdString(grid->Cells(1, 1)), QStringLiteral("y"));
        // The last cell is empty unless the grid is 1 by 1, where it is cell 0,0 itself and holds
        // the "x".
        QCOMPARE(QString::fromStdString(grid->Cells(wantcols - 1, wantrows - 1)).size(),
                 wantcols * wantrows == 1 ? 1 : 0);
    }

    // The colour view's pixels: each cell a square of its colour (blank
    // without one) from the first column and row shown, cut where the
    // pixels end; nothing is written beyond them or beyond the cells.
    // Without the colour view only the cells of a map beneath (a colour in
    // every view) show theirs.
    void colourpixels_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<bool>("colourview");

        QTest::newRow("cells cut at the right and the bottom") << 20 << 50 << 40 << QPoint(0, 0) << true;
        QTest::newRow("scrolled") << 20 << 50 << 40 << QPoint(3, 5) << true;
        QTest::newRow("fewer cells than pixels") << 2 << 50 << 40 << QPoint(0, 0) << true;
        QTest::newRow("whole cells") << 20 << 48 << 32 << QPoint(0, 0) << true;
        QTest::newRow("no pixels") << 20 << 0 << 0 << QPoint(0, 0) << true;
        QTest::newRow("beneath, without the colour view") << 20 << 50 << 40 << QPoint(3, 5) << false;
    }

    void colourpixels()
    {
        QFETCH(int, cols);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QPoint, scroll);
        QFETCH(bool, colourview);
        grid->ColCount(cols);
        grid->Colours(colourview);
        // a third of the cells with no colour, a third of the others beneath
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                if ((c + r) % 3)
                    grid->CellColour(c, r, rgb{std::uint8_t(c), std::uint8_t(r), 7}, (c + r) % 3 == 1);
        QCOMPARE(grid->Underlays(), cols > 0);
        grid->State().scroll(scroll.x(), scroll.y());
        const int pitch = grid->State().Pitch(), stride = width + 10;
        constexpr std::uint32_t untouched = 0x12345678, blank = 0xFFFFFFFF;
        std::vector<std::uint32_t> pixels(std::size_t(stride) * std::size_t(height + 2), untouched);
        grid->PaintColours(pixels.data(), stride, width, height, blank);
        for (int y = 0; y < height + 2; ++y)
            for (int x = 0; x < stride; ++x) {
                const int c = grid->LeftCol() + x / pitch, r = grid->TopRow() + y / pitch;
                const bool cell = x < width && y < height && c < grid->ColCount() && r < grid->RowCount();
                const bool shows = (c + r) % 3 == 1 || ((c + r) % 3 == 2 && colourview);
                const std::uint32_t want = !cell ? untouched : shows ? 0xFF000000u | c << 16 | r << 8 | 7 : blank;
                if (pixels[std::size_t(y) * std::size_t(stride) + std::size_t(x)] != want)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    // A fresh grid: 5 x 5 empty cells, the current cell at 0,0.
    void fresh()
    {
        // A second grid on the same form, since the one from init() has been resized. It is
        // destroyed on return, before cleanup() takes the form.
        TStringGrid fresh(*form);
        QCOMPARE(fresh.ColCount(), 5);
        QCOMPARE(fresh.RowCount(), 5);
        QCOMPARE(QPoint(fresh.Col(), fresh.Row()), QPoint(0, 0));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(QString::fromStdString(fresh.Cells(c, r)), QString());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include has to follow the
// class, because the class is declared in a .cpp file and its meta-object code needs the full
// declaration.
QTEST_MAIN(gridtest)
#include "gridtest.moc"
