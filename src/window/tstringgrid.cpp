#include "tstringgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "tapplication.h"

TStringGrid::TStringGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent covers every pixel of the viewport
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    autoscroll_.setInterval(60);
    connect(&autoscroll_, &QTimer::timeout, this, [this] { autoscroll(); });
    reshape(5, 5);
}

void TStringGrid::ColCount(int count)
{
    count = std::max(count, 1);
    if (count != cols_)
        reshape(count, rows_);
}

void TStringGrid::RowCount(int count)
{
    count = std::max(count, 1);
    if (count != rows_)
        reshape(cols_, count);
}

void TStringGrid::reshape(int cols, int rows)
{
    std::vector<char16_t> text(std::size_t(cols) * std::size_t(rows), empty);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        std::copy_n(text_.begin() + std::ptrdiff_t(r) * cols_, std::min(cols, cols_),
                    text.begin() + std::ptrdiff_t(r) * cols);
    text_.swap(text);
    cols_ = cols;
    rows_ = rows;
    col_ = std::min(col_, cols_ - 1);
    row_ = std::min(row_, rows_ - 1);
    updatescrollbars();
    changed();
}

QString TStringGrid::Cells(int col, int row) const
{
    const char16_t ch = text_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)];
    return ch == empty ? QString() : QString(QChar(ch));
}

bool TStringGrid::MouseToCell(QPoint point, int& col, int& row) const
{
    if (!viewport()->rect().contains(point))
        return false;
    const int c = leftcol_ + point.x() / pitch;
    const int r = toprow_ + point.y() / pitch;
    if (c >= cols_ || r >= rows_)
        return false;
    col = c;
    row = r;
    return true;
}

int TStringGrid::fullcols() const
{
    return std::max(1, (viewport()->width() + 1) / pitch);
}

int TStringGrid::fullrows() const
{
    return std::max(1, (viewport()->height() + 1) / pitch);
}

void TStringGrid::updatescrollbars()
{
    horizontalScrollBar()->setRange(0, std::max(0, cols_ - fullcols()));
    horizontalScrollBar()->setPageStep(fullcols());
    verticalScrollBar()->setRange(0, std::max(0, rows_ - fullrows()));
    verticalScrollBar()->setPageStep(fullrows());
}

void TStringGrid::resizeEvent(QResizeEvent*)
{
    updatescrollbars();
}

void TStringGrid::scrollContentsBy(int, int)
{
    leftcol_ = horizontalScrollBar()->value();
    toprow_ = verticalScrollBar()->value();
    viewport()->update();
}

void TStringGrid::setcurrent(int col, int row, bool scroll)
{
    if (col != col_ || row != row_) {
        col_ = col;
        row_ = row;
        viewport()->update();
    }
    if (!scroll)
        return;
    if (col < leftcol_)
        horizontalScrollBar()->setValue(col);
    else if (col >= leftcol_ + fullcols())
        horizontalScrollBar()->setValue(col - fullcols() + 1);
    if (row < toprow_)
        verticalScrollBar()->setValue(row);
    else if (row >= toprow_ + fullrows())
        verticalScrollBar()->setValue(row - fullrows() + 1);
}

void TStringGrid::movecurrent(int col, int row)
{
    col = std::clamp(col, 0, cols_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    if (col == col_ && row == row_)
        return;
    setcurrent(col, row);
    Application.Handle(OnClick);
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    pressed_ |= event->button();
    int col, row;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && MouseToCell(pos, col, row)) {
        setFocus(Qt::MouseFocusReason);
        selecting_ = true;
        pointer_ = pos;
        // a cell cut off at the edge comes into view at the release, so
        // that the pointer stays over the pressed cell
        setcurrent(col, row, false);
        autoscroll_.start();
    }
    Application.Handle(OnMouseDown);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // the second press of a double-click
    pressed_ |= event->button();
    Application.Handle(OnMouseDown);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_)
        return;
    pointer_ = event->position().toPoint();
    const int width = std::min(fullcols(), cols_ - leftcol_) * pitch;
    const int height = std::min(fullrows(), rows_ - toprow_) * pitch;
    if (pointer_.x() >= 0 && pointer_.x() < width && pointer_.y() >= 0 && pointer_.y() < height)
        setcurrent(leftcol_ + pointer_.x() / pitch, toprow_ + pointer_.y() / pitch);
}

void TStringGrid::autoscroll()
{
    if (!selecting_) {
        autoscroll_.stop();
        return;
    }
    const int width = std::min(fullcols(), cols_ - leftcol_) * pitch;
    const int height = std::min(fullrows(), rows_ - toprow_) * pitch;
    int col = col_, row = row_;
    if (pointer_.x() < 0)
        col = std::max(0, col - 1);
    else if (pointer_.x() >= width)
        col = std::min(cols_ - 1, col + 1);
    if (pointer_.y() < 0)
        row = std::max(0, row - 1);
    else if (pointer_.y() >= height)
        row = std::min(rows_ - 1, row + 1);
    setcurrent(col, row);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    const bool pressedhere = pressed_ & button;
    pressed_ &= ~button;
    const QPoint pos = event->position().toPoint();
    if (button == Qt::LeftButton && selecting_) {
        selecting_ = false;
        autoscroll_.stop();
        int col, row;
        if (MouseToCell(pos, col, row))
            setcurrent(col, row);
        Application.Handle(OnClick);
        Application.Handle(OnMouseUp);
        return;
    }
    // A right or middle press counts only when released over the grid.
    if (pressedhere && button != Qt::LeftButton && !viewport()->rect().contains(pos))
        return;
    Application.Handle(OnMouseUp);
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int col = col_, row = row_;
    switch (event->key()) {
    case Qt::Key_Left:
        col -= ctrl ? fullcols() : 1;
        break;
    case Qt::Key_Right:
        col += ctrl ? fullcols() : 1;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_PageUp:
        row = ctrl ? toprow_ : row - fullrows();
        break;
    case Qt::Key_PageDown:
        row = ctrl ? std::min(rows_, toprow_ + fullrows()) - 1 : row + fullrows();
        break;
    case Qt::Key_Home:
        col = 0;
        if (ctrl)
            row = 0;
        break;
    case Qt::Key_End:
        col = cols_ - 1;
        if (ctrl)
            row = rows_ - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    movecurrent(col, row);
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    event->accept();
    wheel_ += event->angleDelta().y();
    for (; wheel_ >= 120; wheel_ -= 120)
        movecurrent(col_, row_ - 1);
    for (; wheel_ <= -120; wheel_ += 120)
        movecurrent(col_, row_ + 1);
}

void TStringGrid::paintEvent(QPaintEvent*)
{
    dirty_ = false;
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    const QPalette& pal = palette();
    const int ncols = std::max(0, std::min(cols_ - leftcol_, area.width() / pitch + 1));
    const int nrows = std::max(0, std::min(rows_ - toprow_, area.height() / pitch + 1));
    const int cellsw = ncols * pitch, cellsh = nrows * pitch;

    // the area without cells, the cells, the lines after each cell
    p.fillRect(QRect(cellsw, 0, area.width() - cellsw, area.height()), pal.window());
    p.fillRect(QRect(0, cellsh, cellsw, area.height() - cellsh), pal.window());
    p.fillRect(QRect(0, 0, cellsw, cellsh), pal.base());
    p.setPen(pal.color(QPalette::Midlight).darker(115));
    for (int i = 0; i < ncols; ++i)
        p.drawLine(i * pitch + cellsize, 0, i * pitch + cellsize, cellsh - 1);
    for (int j = 0; j < nrows; ++j)
        p.drawLine(0, j * pitch + cellsize, cellsw - 1, j * pitch + cellsize);

    const int curx = (col_ - leftcol_) * pitch, cury = (row_ - toprow_) * pitch;
    p.fillRect(QRect(curx, cury, cellsize, cellsize), pal.highlight());

    // the texts, each clipped to its row of cells
    p.setFont(font());
    const int baseline = 2 + p.fontMetrics().ascent();
    const QPen textpen(pal.text().color()), currentpen(pal.highlightedText().color());
    p.setPen(textpen);
    for (int j = 0; j < nrows; ++j) {
        const int y = j * pitch;
        p.setClipRect(0, y, cellsw, cellsize);
        const char16_t* line = text_.data() + std::size_t(toprow_ + j) * std::size_t(cols_) + leftcol_;
        for (int i = 0; i < ncols; ++i) {
            const char16_t ch = line[i];
            if (ch == empty || ch == u' ')
                continue;
            const bool current = leftcol_ + i == col_ && toprow_ + j == row_;
            if (current)
                p.setPen(currentpen);
            p.drawText(QPoint(i * pitch + 2, y + baseline), QString(QChar(ch)));
            if (current)
                p.setPen(textpen);
        }
    }
}
