// redraw of a 256 x 256 map into the grid's store (aim: under 2 ms), one
// full paint of the grid's visible area (aim: under 8 ms), one full paint
// of the whole 256 x 256 map at 4 pixels a cell in the colour view (aim:
// under 8 ms), and a brush stroke of 1,000 cells across that map: the time
// from each move of the pointer to its cells painted (aim: a median under
// 1 ms), offscreen. With the maps shown: the whole map at 4 pixels a cell
// in the colour view with 2 and with 20 maps shown, each laid over the
// others, a strength changed and every cell blended and painted anew (aim:
// 2 maps under 2 ms, 20 under 4 ms); and the mini-map shown during a brush
// stroke: the time from each move to the mini-map's paint of its pixels
// (aim: a median under 0.5 ms).
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "qtwidgets.h"
#include "tform1.h"

namespace {

// A new form with a 256 x 256 map of varied characters, shown offscreen:
// three maps, or 20.
TForm1* makeform(bool twenty = false)
{
    auto* f = new TForm1;
    auto d = ds1t::create();
    d->xsize = 255;
    d->ysize = 255;
    d->objmaps = twenty ? 9 : 1;
    d->floormaps = twenty ? 1 : 0;
    d->sizemaps();
    // (map 1 of the twenty lays nothing on every other block of 8 x 8
    // cells, where the maps beneath show)
    for (int L = 1; L <= d->maplayers(); ++L)
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 256; ++y)
                d->setcell(
                    L, x, y,
                    cellt{{std::uint8_t((x * 7 + y * 13 + L) % 97 == 0 || (twenty && L == 1 && (x / 8 + y / 8) % 2)
                                            ? 0
                                            : 120 + (x + y + L) % 100)}});
    const int maps = d->maplayers();
    f->editor.newdocument(std::move(d));
    f->ScrollBar1->Max(maps);
    f->redraw();
    f->Show();
    if (!QTest::qWaitForWindowExposed(qt(*f)))
        qWarning("the form was not exposed");
    return f;
}

TForm1& form()
{
    static TForm1* form = makeform();
    return *form;
}

// The same in the colour view at 4 pixels a cell, in a window whose grid
// shows the whole map.
TForm1* makewholeform(bool twenty)
{
    TForm1* f = makeform(twenty);
    f->OnResize = {};
    f->ClientSize(1100, 1100);
    f->map->SetBounds(0, 0, 1100, 1100);
    f->colourview();
    while (f->map->Look().CanZoomOut())
        f->zoomout();
    const gridstate& s = f->map->State();
    if (!QTest::qWaitFor([&s] { return s.FullCols() >= 256 && s.FullRows() >= 256; }))
        qWarning("the grid does not show the whole map");
    return f;
}

TForm1& twentyform()
{
    static TForm1* form = makewholeform(true);
    return *form;
}

TForm1& wholeform()
{
    static TForm1* form = makewholeform(false);
    return *form;
}

void redraw256(benchmark::State& state)
{
    TForm1& f = form();
    for (auto _ : state) {
        f.redraw();
        benchmark::DoNotOptimize(f.map->Cells(255, 255));
    }
    state.counters["cells"] = benchmark::Counter(65536.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(redraw256)->Unit(benchmark::kMillisecond);

// Paints the whole viewport; Arg(1) scrolls one column first, as a scroll
// by the user does.
void paintgrid(benchmark::State& state)
{
    TForm1& f = form();
    QWidget* viewport = qt(*f.map)->viewport();
    const bool scroll = state.range(0) != 0;
    int step = 1;
    for (auto _ : state) {
        if (scroll) {
            QScrollBar* bar = qt(*f.map)->horizontalScrollBar();
            if (bar->value() + step > bar->maximum() || bar->value() + step < 0)
                step = -step;
            bar->setValue(bar->value() + step);
        }
        viewport->repaint();
    }
    const int pitch = f.map->State().Pitch();
    state.counters["cells"] = double((viewport->width() / pitch + 1) * (viewport->height() / pitch + 1));
}
BENCHMARK(paintgrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Paints the whole map, each cell a square of 4 pixels in its colour.
void paintwhole(benchmark::State& state)
{
    TForm1& f = wholeform();
    QWidget* viewport = qt(*f.map)->viewport();
    for (auto _ : state)
        viewport->repaint();
    const gridstate& s = f.map->State();
    state.counters["cells"] = double(std::min(s.FullCols(), s.ColCount()) * std::min(s.FullRows(), s.RowCount()));
}
BENCHMARK(paintwhole)->Unit(benchmark::kMillisecond);

// Counts the paints of a widget.
struct paintcounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The moves of strokes of the Brush along path on f's grid, each timed from
// its event to the end of the next paint of the widget painted; each run's
// stroke is undone after it. The counters: the median, the 90th percentile
// and the longest.
void timedstrokes(benchmark::State& state, TForm1& f, QWidget* painted, const std::vector<QPoint>& path)
{
    f.choosetool(toolkind::brush);
    // a value no cell of the map has, so that every move paints
    f.editor.brush(cellblock{1, 1, {cellt{{250, 1, 2, 3}}}});
    QWidget* viewport = qt(*f.map)->viewport();
    paintcounter counter;
    painted->installEventFilter(&counter);
    QApplication::processEvents();
    auto sendmouse = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    std::vector<double> times;
    for (auto _ : state) {
        sendmouse(QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
        QApplication::processEvents();
        for (std::size_t i = 1; i < path.size(); ++i) {
            const int before = counter.paints;
            const auto start = std::chrono::steady_clock::now();
            sendmouse(QEvent::MouseMove, path[i], Qt::LeftButton);
            // (a move that painted nothing would wait no longer than a second)
            while (counter.paints == before && std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
                QApplication::processEvents();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        sendmouse(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
        state.PauseTiming();
        f.undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    painted->removeEventFilter(&counter);
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p90_ms"] = times[times.size() * 9 / 10];
        state.counters["max_ms"] = times.back();
    }
    state.counters["cells"] = double(path.size());
}

// 1,000 cells a cell apart along rows of width cells that turn at the
// map's edges, in the middle of the cells of a grid pitch pixels apart.
std::vector<QPoint> strokepath(int pitch, int width)
{
    std::vector<QPoint> path;
    for (int i = 0; path.size() < 1000; ++i) {
        const int row = 20 + 2 * (i / width), step = i % width;
        path.emplace_back((row / 2 % 2 ? width + 7 - step : 8 + step) * pitch + pitch / 2, row * pitch + pitch / 2);
    }
    return path;
}

// A stroke of the Brush across the whole map in view: 1,000 moves of the
// pointer with the left button held, a cell further each, each timed from
// the move's event to the end of the paint of its cells.
void brushstroke(benchmark::State& state)
{
    TForm1& f = wholeform();
    timedstrokes(state, f, qt(*f.map)->viewport(), strokepath(f.map->State().Pitch(), 240));
}
BENCHMARK(brushstroke)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole map with Arg(0) maps shown under the map edited (1 or 19, each
// at a strength of its own): a strength changed, every cell blended anew
// (the grid's store and the colour view's squares) and the grid painted.
void layerschange(benchmark::State& state)
{
    TForm1& f = twentyform();
    const int others = int(state.range(0));
    for (int L = 2; L <= 20; ++L) {
        f.editor.showmap(L, L <= others + 1);
        f.editor.mapstrength(L, mapsshown::strengths[std::size_t(L) % 3]);
    }
    QWidget* viewport = qt(*f.map)->viewport();
    f.redraw();
    viewport->repaint();
    int by = 0;
    for (auto _ : state) {
        // map 2's strength a step weaker or round again, as the panel's key
        // and click make it
        f.Layers->OnStep(1, by = by == 0 ? -1 : 0);
        viewport->repaint();
    }
    state.counters["maps"] = double(others + 1);
}
BENCHMARK(layerschange)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond);

// The paint alone of the whole map with 20 maps shown.
void paintlayers(benchmark::State& state)
{
    TForm1& f = twentyform();
    for (int L = 2; L <= 20; ++L)
        f.editor.showmap(L, true);
    f.redraw();
    QWidget* viewport = qt(*f.map)->viewport();
    for (auto _ : state)
        viewport->repaint();
    state.counters["maps"] = 20;
}
BENCHMARK(paintlayers)->Unit(benchmark::kMillisecond);

// A stroke of the Brush as brushstroke's with the mini-map shown: each move
// timed from its event to the end of the mini-map's paint of its pixels.
void minimapstroke(benchmark::State& state)
{
    TForm1& f = wholeform();
    if (!f.MiniMap->Visible())
        f.showminimap();
    timedstrokes(state, f, qt(*f.MiniMap), strokepath(f.map->State().Pitch(), 200));
}
BENCHMARK(minimapstroke)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
