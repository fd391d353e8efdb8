#include "edits/resizestep.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "format/fields.h"

namespace {

// Maps 1 to count, each in its place.
std::vector<int> samemaps(int count)
{
    std::vector<int> from(std::size_t(count), 0);
    std::iota(from.begin(), from.end(), 1);
    return from;
}

// The new size and offset, and the old size with the old cells that fall
// outside the new map, in the order of the file (map, row, column).
class resizechange : public wholechange {
public:
    resizechange(const ds1t& ds1, int columns, int rows, int dx, int dy)
        : oldcolumns_(ds1.columns()), oldrows_(ds1.rows()), columns_(columns), rows_(rows), dx_(dx), dy_(dy)
    {
        leftout(ds1.maplayers(), [&](int L, int x, int y, int n) {
            for (int i = 0; i < n; ++i)
                outside_.push_back(ds1.cell(L, x + i, y));
        });
    }

    void redo(ds1t& ds1) override
    {
        ds1.reshape(ds1.objmaps, ds1.floormaps, columns_, rows_, samemaps(ds1.maplayers()), dx_, dy_);
    }

    std::size_t bytes() const override { return sizeof *this + outside_.capacity() * sizeof(cellt); }

    void undo(ds1t& ds1) override
    {
        ds1.reshape(ds1.objmaps, ds1.floormaps, oldcolumns_, oldrows_, samemaps(ds1.maplayers()), -dx_, -dy_);
        auto cell = outside_.begin();
        leftout(ds1.maplayers(), [&](int L, int x, int y, int n) {
            for (int i = 0; i < n; ++i)
                ds1.setcell(L, x + i, y, *cell++);
        });
    }

private:
    // Calls run(L, x, y, n) for each run of n old cells of a row, from
    // column x of row y of map L on, that falls outside the new map.
    template <class run_t>
    void leftout(int layers, run_t run) const
    {
        // the old columns first to last - 1 of a row lie inside
        const int first = std::clamp(-dx_, 0, oldcolumns_), last = std::clamp(columns_ - dx_, first, oldcolumns_);
        for (int L = 1; L <= layers; ++L)
            for (int y = 0; y < oldrows_; ++y) {
                if (y + dy_ < 0 || y + dy_ >= rows_) {
                    run(L, 0, y, oldcolumns_);
                    continue;
                }
                if (first > 0)
                    run(L, 0, y, first);
                if (last < oldcolumns_)
                    run(L, last, y, oldcolumns_ - last);
            }
    }

    int oldcolumns_, oldrows_, columns_, rows_, dx_, dy_;
    std::vector<cellt> outside_;
};

// The view moved by dx, dy and cut at the edges of a map of columns x rows.
editview moved(const editview& shown, int dx, int dy, int columns, int rows)
{
    const cellrect& s = shown.selection;
    cellrect inside{std::max(s.left + dx, 0), std::max(s.top + dy, 0), std::min(s.right + dx, columns - 1),
                    std::min(s.bottom + dy, rows - 1)};
    if (inside.right < inside.left || inside.bottom < inside.top) {
        // none of it is left: the cell nearest to the current cell moved
        const int col = std::clamp(shown.col + dx, 0, columns - 1), row = std::clamp(shown.row + dy, 0, rows - 1);
        inside = {col, row, col, row};
    }
    editview view = shown;
    view.col = std::clamp(shown.col + dx, inside.left, inside.right);
    view.row = std::clamp(shown.row + dy, inside.top, inside.bottom);
    view.selection = inside;
    return view;
}

}  // namespace

editstep resizestep(ds1t& ds1, int columns, int rows, int dx, int dy, const editview& shown)
{
    checkvalue(field::columns, columns);
    checkvalue(field::rows, rows);
    checkvalue(field::offsetx, dx);
    checkvalue(field::offsety, dy);
    if (columns == ds1.columns() && rows == ds1.rows() && dx == 0 && dy == 0)
        return emptystep(shown);
    auto change = std::make_unique<resizechange>(ds1, columns, rows, dx, dy);
    change->redo(ds1);
    return wholestep(std::move(change), shown, moved(shown, dx, dy, columns, rows));
}
