// A grid of one-character cells, painted from one compact store, with the
// current cell and the events OnClick, OnMouseDown and OnMouseUp.
//
// Event order:
// - a left press on a cell takes the focus, makes the cell current and fires
//   OnMouseDown (no OnClick); while the button is held the current cell
//   follows the pointer, and outside the fully visible cells a 60 ms timer
//   moves it one cell per tick towards that side; the left release, wherever
//   it happens, makes the cell under the pointer (if any) current, then fires
//   OnClick, then OnMouseUp;
// - a press on the area without cells, a right or middle press and the second
//   press of a double-click leave the current cell and start no drag; they
//   fire OnMouseDown, and OnMouseUp at the release (after a right or middle
//   press only when released over the grid);
// - any release that reaches the grid without a press on it fires OnMouseUp;
// - moves of the current cell by the keyboard or the wheel fire OnClick only.
#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <vector>

class TStringGrid : public QAbstractScrollArea {
public:
    explicit TStringGrid(QWidget* parent);

    static constexpr int cellsize = 15;           // width and height of a cell
    static constexpr int pitch = cellsize + 1;    // a cell and the line after it

    // A value below 1 becomes 1; a current cell outside the new size moves
    // inside it without an event.
    int ColCount() const { return cols_; }
    void ColCount(int count);
    int RowCount() const { return rows_; }
    void RowCount(int count);

    // The text of a cell: empty, or the one character set last.
    QString Cells(int col, int row) const;
    void Cells(int col, int row, char16_t ch)
    {
        text_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)] = ch;
        changed();
    }

    // The current cell, from 0.
    int Col() const { return col_; }
    int Row() const { return row_; }

    // The first column and row shown.
    int LeftCol() const { return leftcol_; }
    int TopRow() const { return toprow_; }

    // Whether the point of the viewport lies on a cell, and which.
    bool MouseToCell(QPoint point, int& col, int& row) const;

    std::function<void()> OnClick;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static constexpr char16_t empty = 0xFFFF;   // a cell without text

    void reshape(int cols, int rows);
    void changed()
    {
        if (!dirty_) {
            dirty_ = true;
            viewport()->update();
        }
    }
    int fullcols() const;   // fully visible columns from leftcol_
    int fullrows() const;
    void updatescrollbars();
    void setcurrent(int col, int row, bool scroll = true);   // no event; scrolls it into view
    void movecurrent(int col, int row);  // fires OnClick when it moved
    void autoscroll();

    int cols_ = 0, rows_ = 0;
    std::vector<char16_t> text_;
    int col_ = 0, row_ = 0;
    int leftcol_ = 0, toprow_ = 0;
    bool dirty_ = false;

    bool selecting_ = false;          // a left drag from a cell is on
    QPoint pointer_;                  // the pointer during that drag
    QTimer autoscroll_;
    Qt::MouseButtons pressed_;        // buttons pressed on the grid
    int wheel_ = 0;                   // wheel angle not yet turned into rows
};
