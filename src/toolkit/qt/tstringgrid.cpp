#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "qtwidgets.h"

namespace {

std::optional<gridbutton> button(const QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        return gridbutton::left;
    case Qt::RightButton:
        return gridbutton::right;
    case Qt::MiddleButton:
        return gridbutton::middle;
    default:
        return std::nullopt;
    }
}

std::optional<gridkey> key(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return gridkey::left;
    case Qt::Key_Right:
        return gridkey::right;
    case Qt::Key_Up:
        return gridkey::up;
    case Qt::Key_Down:
        return gridkey::down;
    case Qt::Key_PageUp:
        return gridkey::pageup;
    case Qt::Key_PageDown:
        return gridkey::pagedown;
    case Qt::Key_Home:
        return gridkey::home;
    case Qt::Key_End:
        return gridkey::end;
    default:
        return std::nullopt;
    }
}

// The grid's font for cells pitch pixels apart: its own size at 16, in
// proportion at the others.
QFont cellfont(QFont font, int pitch)
{
    if (pitch == gridlook::actualpitch)
        return font;
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * pitch / gridlook::actualpitch));
    else
        font.setPointSizeF(font.pointSizeF() * pitch / gridlook::actualpitch);
    return font;
}

// The grid's widget: a scroll area whose viewport is the cell area. It
// feeds the grid's state with its input and paints from it.
class gridview : public QAbstractScrollArea {
public:
    gridview(TStringGrid& grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(grid)
    {
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // paintEvent covers every pixel of the viewport
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        // the pointer over the cells also while no button is held
        viewport()->setMouseTracking(true);
        timer_.setInterval(gridstate::interval);
        connect(&timer_, &QTimer::timeout, this, [this] { state().tick(); });
    }

    void timer(bool on)
    {
        if (on)
            timer_.start();
        else
            timer_.stop();
    }

    TStringGrid& grid() { return grid_; }

    // The scroll bars from the state, and a repaint.
    void sync()
    {
        const bool syncing = syncing_;
        syncing_ = true;
        const gridstate& s = state();
        horizontalScrollBar()->setRange(0, s.MaxLeftCol());
        horizontalScrollBar()->setPageStep(s.FullCols());
        horizontalScrollBar()->setValue(s.LeftCol());
        verticalScrollBar()->setRange(0, s.MaxTopRow());
        verticalScrollBar()->setPageStep(s.FullRows());
        verticalScrollBar()->setValue(s.TopRow());
        syncing_ = syncing;
        invalidate();
    }

    void invalidate()
    {
        if (!dirty_) {
            dirty_ = true;
            viewport()->update();
        }
        news();
    }

    // Cells changed: their rectangle is repainted once the handlers have
    // run, however many changed.
    void invalidatecells()
    {
        if (!cellsdue_) {
            cellsdue_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    cellsdue_ = false;
                    gridstate::area cells;
                    if (!grid_.TakeDirtyCells(cells))
                        return;
                    const gridstate& s = state();
                    const int pitch = s.Pitch();
                    const QRect r = QRect(QPoint((cells.left - s.LeftCol()) * pitch, (cells.top - s.TopRow()) * pitch),
                                          QPoint((cells.right - s.LeftCol() + 1) * pitch - 1,
                                                 (cells.bottom - s.TopRow() + 1) * pitch - 1))
                                        .intersected(viewport()->rect());
                    if (!r.isEmpty())
                        viewport()->update(r);
                },
                Qt::QueuedConnection);
        }
        news();
    }

    // Screen readers are told of the changes once the handlers have run.
    void news(bool focus = false)
    {
        newsfocus_ |= focus;
        if (newsdue_)
            return;
        newsdue_ = true;
        QTimer::singleShot(0, this, [this] {
            newsdue_ = false;
            tellgridnews(this, grid_, std::exchange(newsfocus_, false));
            grid_.Changed();
        });
    }

protected:
    // The grid loses the mouse during a press when its window stops being
    // the active one (another window activated, a modal dialog shown) or a
    // popup opens and takes the mouse: Qt's widgets get no release then, or
    // one that no longer belongs to the press. The state forgets the press.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::WindowBlocked ||
            (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason))
            state().cancel();
        return QAbstractScrollArea::event(e);
    }

    // The viewport's events come here too.
    void resizeEvent(QResizeEvent*) override { state().resize(viewport()->width(), viewport()->height()); }

    bool viewportEvent(QEvent* e) override
    {
        if (e->type() == QEvent::Leave)
            state().leave();
        return QAbstractScrollArea::viewportEvent(e);
    }

    void scrollContentsBy(int, int) override
    {
        if (!syncing_)
            state().scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (const auto b = button(event))
            state().press(*b, event->position().toPoint().x(), event->position().toPoint().y(), false,
                          event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
    }

    // the second press of a double-click
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (const auto b = button(event))
            state().press(*b, event->position().toPoint().x(), event->position().toPoint().y(), true,
                          event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        state().move(event->position().toPoint().x(), event->position().toPoint().y());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (const auto b = button(event))
            state().release(*b, event->position().toPoint().x(), event->position().toPoint().y());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const auto k = key(event->key());
        if (!k) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        event->accept();
        state().key(*k, event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::ShiftModifier);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        event->accept();
        if (event->modifiers() & Qt::ControlModifier)
            grid_.Look().zoomwheel(event->angleDelta().y());
        else
            state().wheel(event->angleDelta().y());
    }

    void paintEvent(QPaintEvent* event) override;

    // a reader hears the current cell when the grid gets the focus
    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractScrollArea::focusInEvent(event);
        news(true);
    }

private:
    gridstate& state() { return grid_.State(); }
    void paintcolours(QPainter& p, int i0, int j0, int i1, int j1, const QRect& target);
    void painttexts(QPainter& p, const QTransform& logical, const QRect& dirty, int i0, int i1, int j0, int j1,
                    int cellsw);

    TStringGrid& grid_;
    QImage colours_;  // the colour view's cells, painted again each time
    QTimer timer_;
    bool dirty_ = false;      // a repaint is asked for
    bool cellsdue_ = false;   // a repaint of the cells changed is to be asked for
    bool newsdue_ = false;    // screen readers are to be told of changes
    bool newsfocus_ = false;  // and of the current cell's focus
    bool syncing_ = false;    // the scroll bars are being set from the state
};

// The grid paints in logical pixels, as the widget is laid out, but puts
// every edge of its squares and lines on a whole device pixel (the logical
// pixel's place at the scale factor, rounded), so that a line is never
// smeared over two device pixels at any scale factor; the letters are Qt's,
// drawn by its font engine at the device's resolution. It paints the cells
// that the area to repaint touches, no others (a stroke of the brush
// repaints a few).
void gridview::paintEvent(QPaintEvent* event)
{
    const QRect area = viewport()->rect();
    if (event->rect().contains(area))
        dirty_ = false;
    const gridstate& s = state();
    const gridlook& look = grid_.Look();
    const int cols = s.ColCount(), rows = s.RowCount();
    const int leftcol = s.LeftCol(), toprow = s.TopRow();
    const int cellsize = look.CellSize(), pitch = s.Pitch();
    QPainter p(viewport());
    const QPalette& pal = palette();
    const int ncols = std::max(0, std::min(cols - leftcol, area.width() / pitch + 1));
    const int nrows = std::max(0, std::min(rows - toprow, area.height() / pitch + 1));
    const int cellsw = ncols * pitch, cellsh = nrows * pitch;
    // the cells in view that the area to repaint touches: i0 to i1, j0 to j1
    const QRect dirty = event->rect().intersected(area);
    const int i0 = std::max(0, dirty.left() / pitch), i1 = std::min(ncols - 1, dirty.right() / pitch);
    const int j0 = std::max(0, dirty.top() / pitch), j1 = std::min(nrows - 1, dirty.bottom() / pitch);

    // logical edges to device pixels, and the painter in device pixels
    const qreal ratio = viewport()->devicePixelRatioF();
    auto edge = [ratio](int logical) { return int(std::lround(logical * ratio)); };
    auto device = [&edge](int x, int y, int w, int h) {
        return QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + std::max(0, w)) - 1, edge(y + std::max(0, h)) - 1));
    };
    const QTransform logical = p.worldTransform();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));

    // the area without cells, the cells, the lines after each cell
    p.fillRect(device(cellsw, 0, area.width() - cellsw, area.height()), pal.window());
    p.fillRect(device(0, cellsh, cellsw, area.height() - cellsh), pal.window());
    if (i0 > i1 || j0 > j1)
        return;
    const int x0 = i0 * pitch, y0 = j0 * pitch, w0 = (i1 - i0 + 1) * pitch, h0 = (j1 - j0 + 1) * pitch;
    if (look.Colours() || grid_.Underlays())
        paintcolours(p, i0, j0, i1, j1, device(x0, y0, w0, h0));
    else
        p.fillRect(device(x0, y0, w0, h0), pal.base());
    const QColor line = pal.color(QPalette::Midlight).darker(115);
    const bool detailed = look.Detailed();  // small cells have no lines and no texts
    for (int i = i0; detailed && i <= i1; ++i)
        p.fillRect(device(i * pitch + cellsize, y0, pitch - cellsize, h0), line);
    for (int j = j0; detailed && j <= j1; ++j)
        p.fillRect(device(x0, j * pitch + cellsize, w0, pitch - cellsize), line);

    // the selected cells, of the rectangle and of a selection of any shape;
    // the current one framed among others
    const gridstate::area sel = s.Selection();
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            if (grid_.IsSelected(leftcol + i, toprow + j))
                p.fillRect(device(i * pitch, j * pitch, cellsize, cellsize), pal.highlight());
    const int curx = (s.Col() - leftcol) * pitch, cury = (s.Row() - toprow) * pitch;
    if (sel != gridstate::area{s.Col(), s.Row(), s.Col(), s.Row()} || grid_.Shape()) {
        const QRect frame = device(curx, cury, cellsize, cellsize);
        const int width = std::max(1, edge(1));
        const QColor ink = pal.highlightedText().color();
        p.fillRect(frame.left(), frame.top(), frame.width(), width, ink);
        p.fillRect(frame.left(), frame.bottom() - width + 1, frame.width(), width, ink);
        p.fillRect(frame.left(), frame.top(), width, frame.height(), ink);
        p.fillRect(frame.right() - width + 1, frame.top(), width, frame.height(), ink);
    }

    // the texts, each clipped to its row of cells (none in small cells),
    // then the outline of a selection of any shape over them
    if (detailed)
        painttexts(p, logical, dirty, i0, i1, j0, j1, cellsw);
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    p.setClipping(false);
    const QRect bounds = dirty.intersected(QRect(0, 0, cellsw, cellsh));
    for (const outlinedash& d : grid_.OutlineDashes(bounds.left(), bounds.top(), bounds.right(), bounds.bottom()))
        p.fillRect(device(d.x, d.y, d.width, d.height), d.dark ? Qt::black : Qt::white);
}

// The texts of the cells i0 to i1, j0 to j1 of the view, each clipped to
// its row of cells and to the area to repaint.
void gridview::painttexts(QPainter& p, const QTransform& logical, const QRect& dirty, int i0, int i1, int j0, int j1,
                          int cellsw)
{
    const gridstate& s = state();
    const gridlook& look = grid_.Look();
    const QPalette& pal = palette();
    const int leftcol = s.LeftCol(), toprow = s.TopRow();
    const int cellsize = look.CellSize(), pitch = s.Pitch();
    p.setWorldTransform(logical);
    p.setFont(cellfont(font(), pitch));
    const int margin = 2 * pitch / gridlook::actualpitch;
    const int baseline = margin + p.fontMetrics().ascent();
    const QPen textpen(pal.text().color()), currentpen(pal.highlightedText().color());
    const QPen black(QColor(Qt::black)), white(QColor(Qt::white));
    p.setPen(textpen);
    for (int j = j0; j <= j1; ++j) {
        const int y = j * pitch;
        p.setClipRect(QRect(0, y, cellsw, cellsize).intersected(dirty));
        for (int i = i0; i <= i1; ++i) {
            const char32_t ch = grid_.Char(leftcol + i, toprow + j);
            if (ch == TStringGrid::nochar || ch == U' ')
                continue;
            const bool selected = grid_.IsSelected(leftcol + i, toprow + j);
            // in the colour view, black or white on the cell's colour
            const std::uint32_t colour = look.Colours() ? grid_.Colour(leftcol + i, toprow + j) : 0;
            if (selected)
                p.setPen(currentpen);
            else if (colour)
                p.setPen(gridlook::ink(colour) ? white : black);
            p.drawText(QPoint(i * pitch + margin, y + baseline), QString::fromUcs4(&ch, 1));
            if (selected || colour)
                p.setPen(textpen);
        }
    }
}

// The colour view's squares of the cells i0 to i1, j0 to j1 of the view, as
// far as the viewport shows them, stretched to the device pixels of target
// (each square's edges where the grid puts them).
void gridview::paintcolours(QPainter& p, int i0, int j0, int i1, int j1, const QRect& target)
{
    const int pitch = state().Pitch();
    const int width = std::min((i1 + 1) * pitch, viewport()->width()) - i0 * pitch;
    const int height = std::min((j1 + 1) * pitch, viewport()->height()) - j0 * pitch;
    if (width <= 0 || height <= 0)
        return;
    if (colours_.width() < width || colours_.height() < height)
        colours_ = QImage(std::max(width, colours_.width()), std::max(height, colours_.height()), QImage::Format_RGB32);
    grid_.PaintColours(reinterpret_cast<std::uint32_t*>(colours_.bits()), colours_.bytesPerLine() / 4, width, height,
                       palette().base().color().rgb(), i0, j0);
    // the cells' own pixels only: no smoothing between them
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(target.topLeft(), QSize(int(std::lround(width * viewport()->devicePixelRatioF())),
                                              int(std::lround(height * viewport()->devicePixelRatioF())))),
                colours_, QRect(0, 0, width, height));
}

gridview* view(const TStringGrid& grid)
{
    return qtwidget<gridview>(grid);
}

}  // namespace

TStringGrid* gridof(QObject* object)
{
    auto* widget = dynamic_cast<gridview*>(object);
    return widget ? &widget->grid() : nullptr;
}

void TStringGrid::create(TForm& parent)
{
    installgridaccess();
    gridview* widget = attach<gridview>(parent, impl_, *this);
    QPointer<gridview> w(widget);
    state_.timer = [w](bool on) {
        if (w)
            w->timer(on);
    };
    state_.focus = [w] {
        if (w)
            w->setFocus(Qt::MouseFocusReason);
    };
    state_.changed = [w] {
        if (w)
            w->sync();
    };
    widget->sync();
}

void TStringGrid::Invalidate()
{
    if (gridview* widget = view(*this))
        widget->invalidate();
}

void TStringGrid::invalidatecells()
{
    if (gridview* widget = view(*this))
        widget->invalidatecells();
}
