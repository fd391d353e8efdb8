// The grid to screen readers: a table (QAccessibleTableInterface) whose
// children are its cells, row after row, each made when a reader asks for
// it and kept until the table is new (whether a reader is listening or
// not), never all at once; a cell's row and column are its child index's
// for the grid's size now. The names are the grid's (gridspeech.h).
#include <QAccessible>
#include <QAccessibleWidget>

#include <unordered_map>

#include "leafaccessible.h"
#include "qtwidgets.h"

namespace {

// Answers a screen reader's questions about the string grid through Qt's table interfaces. The
// factory wraps a scroll area that belongs to a grid in a table object; cellAt, childAt and
// focusChild all lead to child(), which makes a cell object on demand and remembers its id under
// its child index. A cell stores its row, its column and a plain pointer to the table, and reads
// everything else from the grid when asked, so the table deletes its cells before it goes.
// tellgridnews passes on the grid's news in a fixed order: the reset, which drops the old cells,
// then the focus, then the current cell's name.
class gridtable;

// One cell of the table.
class gridcell : public leafaccessible, public QAccessibleTableCellInterface {
public:
    gridcell(gridtable* table, int row, int col) : table_(table), row_(row), col_(col) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast has to come before the conversion to void*: with two base classes the table
        // cell part has its own address, and a plain this would point Qt at the wrong one.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return row_; }
    QAccessibleInterface* table() const override;

private:
    gridtable* table_;
    int row_, col_;
};

// The grid's widget as a table.
class gridtable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // The grid is kept by reference and has to outlive the table.
    gridtable(QAbstractScrollArea* view, TStringGrid& grid) : QAccessibleWidget(view, QAccessible::Table), grid_(grid)
    {
    }
    // Qt's cache owns the cells and would go on handing them out with a pointer to a table that is
    // gone.
    ~gridtable() override { forget(); }

    QAbstractScrollArea* view() const { return static_cast<QAbstractScrollArea*>(widget()); }
    const TStringGrid& grid() const { return grid_; }

    // QAccessibleInterface
    int childCount() const override { return grid_.RowCount() * grid_.ColCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Children count along the rows: with 5 columns, index 13 is row 2, column 3. The range
        // test above also rules out a division by zero, as a grid without columns has no children.
        const int row = index / grid_.ColCount(), col = index % grid_.ColCount();
        const auto known = cells_.find(index);
        if (known != cells_.end()) {
            QAccessibleInterface* kept = QAccessible::accessibleInterface(known->second);
            const QAccessibleTableCellInterface* cell = kept ? kept->tableCellInterface() : nullptr;
            // After a change of size the same index can mean another cell: 13 is row 2, column 3
            // with 5 columns but row 2, column 1 with 6. A kept cell is therefore handed out only
            // if its own row and column still match.
            if (cell && cell->rowIndex() == row && cell->columnIndex() == col)
                return kept;
            // made for another size of the grid
            if (kept)
                QAccessible::deleteAccessibleInterface(known->second);
            // Reached also when Qt's cache no longer knows the id; the entry goes either way and a
            // new cell takes its place.
            cells_.erase(known);
        }
        auto* cell = new gridcell(const_cast<gridtable*>(this), row, col);
        // From here on Qt's cache owns the cell, and the id is the table's means of finding and
        // deleting it.
        cells_[index] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // Refuses null, objects that are no table cells and cells of another table.
        if (!cell || cell->table() != this)
            return -1;
        // The reverse of the division in child(): row 2, column 3 of 5 columns gives 13.
        return cell->rowIndex() * grid_.ColCount() + cell->columnIndex();
    }
    QAccessibleInterface* focusChild() const override
    {
        return view()->hasFocus() ? cellAt(grid_.Row(), grid_.Col()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        int col = 0, row = 0;
        // cellat wants pixels from the corner of the cell area, hence the mapping above; where it
        // finds no cell, col and row are not used.
        return grid_.State().cellat(at.x(), at.y(), col, row) ? cellAt(row, col) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // As in gridcell, the cast picks the address of the table part; other interface types are
        // left to the base class.
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                : QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // The column needs its own test, because child() sees just the sum: in a grid of 5
        // columns, row 1 with column 5 would give index 10, which is row 2, column 0.
        if (row < 0 || column < 0 || row >= grid_.RowCount() || column >= grid_.ColCount())
            return nullptr;
        return child(row * grid_.ColCount() + column);
    }
    int selectedCellCount() const override { return int(grid_.SelectedCount()); }
    // The selected cells in view (a whole map's would be 65,536 at most), of
    // the rectangle and of a selection of any shape.
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        const gridstate& s = grid_.State();
        // Both loops go one past the cells that fit wholly, to take in a row or column cut off by
        // the edge. With a height of 50 and a pitch of 16, FullRows is 3 and row 3 still shows
        // from pixel 48 on; the minimum stops at the grid's last row.
        for (int row = s.TopRow(); row <= std::min(grid_.RowCount() - 1, s.TopRow() + s.FullRows()); ++row)
            for (int col = s.LeftCol(); col <= std::min(grid_.ColCount() - 1, s.LeftCol() + s.FullCols()); ++col)
                if (grid_.IsSelected(col, row))
                    if (QAccessibleInterface* cell = cellAt(row, col))
                        cells.append(cell);
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return selectedColumns().size(); }
    int selectedRowCount() const override { return selectedRows().size(); }
    int rowCount() const override { return grid_.RowCount(); }
    int columnCount() const override { return grid_.ColCount(); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        const gridstate::area a = grid_.Selection();
        // Columns count as selected when the rectangle runs from the first row to the last and
        // there is no selection of another shape. In a 5 x 5 grid, columns 1 to 2 over rows 0 to 4
        // give 1 and 2, while selectedRows() stays empty because the rectangle does not start at
        // column 0.
        if (!grid_.Shape() && a.top == 0 && a.bottom == grid_.RowCount() - 1)
            for (int col = a.left; col <= a.right; ++col)
                columns.append(col);
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        const gridstate::area a = grid_.Selection();
        if (!grid_.Shape() && a.left == 0 && a.right == grid_.ColCount() - 1)
            for (int row = a.top; row <= a.bottom; ++row)
                rows.append(row);
        return rows;
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    // False tells the reader that nothing was done: the selection cannot be changed through this
    // interface.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Qt calls this while it delivers a table model change to a listening reader. Whatever the
    // kind of change, all cells go; after the forget() in tellgridnews it finds none left.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forget(); }

    // The cells made so far go: the table is new.
    void forget()
    {
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

private:
    TStringGrid& grid_;
    mutable std::unordered_map<int, QAccessible::Id> cells_;
};

bool gridcell::isValid() const
{
    const TStringGrid& g = table_->grid();
    // A cell object can outlast its place when the grid shrinks, so text() checks this before
    // asking for a name.
    return row_ < g.RowCount() && col_ < g.ColCount();
}

QWindow* gridcell::window() const
{
    return table_->window();
}

QAccessibleInterface* gridcell::parent() const
{
    return table_;
}

QAccessibleInterface* gridcell::table() const
{
    return table_;
}

QString gridcell::text(QAccessible::Text t) const
{
    // The grid takes the column first, unlike cellAt, which takes the row first.
    return t == QAccessible::Name && isValid() ? qstring(table_->grid().CellName(col_, row_)) : QString();
}

// Where the cell is on the screen, in logical pixels.
QRect gridcell::rect() const
{
    const gridstate& s = table_->grid().State();
    const QWidget* cells = table_->view()->viewport();
    // Counted from the first column and row shown: with LeftCol 2 and a pitch of 16, column 5
    // starts at 48. Cells scrolled off to the left or above get negative positions.
    const QPoint at((col_ - s.LeftCol()) * s.Pitch(), (row_ - s.TopRow()) * s.Pitch());
    // The pitch includes the line after the cell, so the side is not taken from it.
    const int side = table_->grid().Look().CellSize();
    return QRect(cells->mapToGlobal(at), QSize(side, side));
}

bool gridcell::isSelected() const
{
    return table_->grid().IsSelected(col_, row_);
}

QAccessible::State gridcell::state() const
{
    QAccessible::State st;
    const TStringGrid& g = table_->grid();
    const gridstate& s = g.State();
    st.focusable = true;
    st.selectable = true;
    st.focused = table_->view()->hasFocus() && g.Col() == col_ && g.Row() == row_;
    st.selected = isSelected();
    // The Full counts cover whole cells, so a cell cut off by the edge is reported as out of view.
    const bool inview = col_ >= s.LeftCol() && col_ < s.LeftCol() + s.FullCols() && row_ >= s.TopRow() &&
                        row_ < s.TopRow() + s.FullRows();
    st.invisible = !inview;
    st.offscreen = !inview;
    return st;
}

QAccessibleInterface* gridfactory(const QString&, QObject* object)
{
    auto* view = qobject_cast<QAbstractScrollArea*>(object);
    // Other scroll areas reach this factory too; without a grid the answer is null, which leaves
    // them to other factories.
    TStringGrid* grid = view ? gridof(view) : nullptr;
    return grid ? new gridtable(view, *grid) : nullptr;
}

}  // namespace

void installgridaccess()
{
    // The static's initialiser runs once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(gridfactory);
        return true;
    }();
    (void)installed;
}

void tellgridnews(QAbstractScrollArea* view, TStringGrid& grid, bool focus)
{
    // Asked for before the early return, so News() runs at every call, also when there is no table
    // to tell.
    const gridspeech::news news = grid.News();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!cells)
        return;
    if (news.reset) {
        // Qt tells the table only while a reader listens: the cells go here
        // in any case, so that a reader started later meets no stale one
        if (auto* cellstable = dynamic_cast<gridtable*>(table))
            cellstable->forget();
        QAccessibleTableModelChangeEvent reset(view, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    // Fetched after the reset, since forget() would have deleted a cell fetched earlier.
    QAccessibleInterface* current = cells->cellAt(grid.Row(), grid.Col());
    if (!current)
        return;
    // The caller can ask for the focus event without any news of it, but it is sent only while the
    // widget really has the keyboard focus.
    if ((news.focus || focus) && view->hasFocus()) {
        QAccessibleEvent focus(current, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    if (news.namechange) {
        QAccessibleEvent name(current, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
}
