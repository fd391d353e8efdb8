// The window at a scale factor (QT_SCALE_FACTOR, 1.5 and 2 in the tests'
// runs): its geometry in logical pixels as at 1, and pictures of the grid
// whose lines lie on whole device pixels, where the grid puts their edges
// (each logical edge's place at the factor, rounded), with no colour
// between a line's and a cell's.
#include <QMenuBar>
#include <QTest>

#include <cmath>

#include "formtest.h"
#include "palette.h"

namespace {

int edge(int logical, qreal factor)
{
    return int(std::lround(logical * factor));
}

// Whether device pixel d lies on a line of the grid's cells, pitch logical
// pixels apart with lines of one logical pixel.
bool online(int d, int pitch, qreal factor)
{
    for (int i = 0; edge(i * pitch, factor) <= d; ++i)
        if (d >= edge(i * pitch + pitch - 1, factor) && d < edge((i + 1) * pitch, factor))
            return true;
    return false;
}

}  // namespace

class scaletest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<tempdir> dir;
    qreal factor = 1;

private slots:
    void initTestCase()
    {
        factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        QVERIFY2(factor > 1, "QT_SCALE_FACTOR is not set above 1");
    }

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

    // Qt scales: the window, its controls and the grid's cells keep their
    // logical sizes.
    void geometry()
    {
        QCOMPARE(qt(*form)->devicePixelRatioF(), factor);
        QCOMPARE(qtclient(*form)->size(), QSize(688, 553));
        const QMenuBar* bar = qt(*form)->findChild<QMenuBar*>();
        QVERIFY(bar);
        QCOMPARE(qt(*form)->size().width(), 688);
        QVERIFY(qt(*form)->size().height() > 553 + bar->height());
        QCOMPARE(qt(*form->map)->geometry(), QRect(0, 0, 688, 345));
        QCOMPARE(qt(*form->Button1)->geometry(), QRect(16, 352, 75, 25));
        QCOMPARE(qt(*form->Memo2)->geometry(), QRect(270, 376, 415, 180));
        QCOMPARE(qt(*form->map)->font().pixelSize(), 13);
        QCOMPARE(form->map->State().Pitch(), 16);
        QCOMPARE(form->map->Look().CellSize(), 15);
        const QWidget* cells = qt(*form->map)->viewport();
        QCOMPARE(form->map->State().Width(), cells->width());
        QCOMPARE(form->map->State().Height(), cells->height());
    }

    // Across and down the cells of row and column 3: the cells' colour and
    // the lines' only, the lines exactly where their device pixels are; at
    // every cell size with lines, without and with the colour view.
    void lines_data()
    {
        QTest::addColumn<int>("pitch");
        QTest::addColumn<bool>("colours");
        for (int pitch : {8, 12, 16, 24, 32})
            for (bool colours : {false, true})
                QTest::addRow("%d%s", pitch, colours ? " in colour" : "") << pitch << colours;
    }

    void lines()
    {
        QFETCH(int, pitch);
        QFETCH(bool, colours);
        // a map of blank cells: no letters over the lines
        ds1builder b;
        b.xsize = 63;
        b.ysize = 63;
        b.prop = [](int, int, int, int) { return std::uint8_t(0); };
        QCOMPARE(load(*form, file(*dir, "blank.ds1", b)).join(QLatin1String("; ")), QString());
        form->map->Select(0, 0);
        if (colours)
            form->colourview();
        form->actualsize();
        while (form->map->State().Pitch() < pitch)
            form->zoomin();
        while (form->map->State().Pitch() > pitch)
            form->zoomout();
        QCOMPARE(form->map->State().Pitch(), pitch);

        QWidget* cells = qt(*form->map)->viewport();
        const QImage picture = cells->grab().toImage();
        QCOMPARE(picture.devicePixelRatio(), factor);
        QCOMPARE(picture.width(), edge(cells->width(), factor));
        const QPalette& pal = qt(*form->map)->palette();
        const QRgb line = pal.color(QPalette::Midlight).darker(115).rgb();
        const QRgb cell = colours ? 0xFF000000u | (std::uint32_t(palette[0].r) << 16) |
                                        (std::uint32_t(palette[0].g) << 8) | palette[0].b
                                  : pal.base().color().rgb();
        const int across = edge(3 * pitch + pitch / 2, factor);  // the middle of row and column 3
        const gridstate& s = form->map->State();
        const int cellsw = std::min(picture.width(), edge(std::min(s.FullCols(), s.ColCount()) * pitch, factor));
        const int cellsh = std::min(picture.height(), edge(std::min(s.FullRows(), s.RowCount()) * pitch, factor));
        QString wrong;
        for (int x = 0; x < cellsw && wrong.isEmpty(); ++x)
            if (const QRgb got = picture.pixel(x, across) | 0xFF000000u;
                got != (online(x, pitch, factor) ? line : cell))
                wrong = QStringLiteral("across at %1: %2").arg(x).arg(got, 8, 16);
        for (int y = 0; y < cellsh && wrong.isEmpty(); ++y)
            if (const QRgb got = picture.pixel(across, y) | 0xFF000000u;
                got != (online(y, pitch, factor) ? line : cell))
                wrong = QStringLiteral("down at %1: %2").arg(y).arg(got, 8, 16);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(scaletest)
#include "scaletest.moc"
