// Feeds arbitrary bytes to the three-way merge (mergeds1.h), as a base and
// two sides made of it by edits the bytes choose: cells, rows, header
// values, tile names, the end part, resizes with an offset, other counts
// of maps, maps reordered and cells moved by whole cells. What must hold:
//   merge(B, B, T) is T, merge(B, O, B) is O and merge(B, X, X) is X,
//   exactly and without conflict (also with no base: merge(-, X, X));
//   the sides swapped with the other side favoured give the same document
//   and as many conflicts;
//   favouring ours and favouring theirs give different documents exactly
//   when a conflict is reported;
//   a side that only reordered the base's maps (all of them different) or
//   only moved every map's cells by whole cells (so that no map agrees with
//   its place in more than half of its cells, the moved cells in more than
//   half, and under no other offset as many, nor another map as many) is
//   never merged by place: the
//   other side's edits land where they were made, or a conflict is
//   reported.
// Anything else (an exception, a crash, a leak, a hang) is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "format/ds1.h"
#include "merge/mergeds1.h"

namespace {

[[noreturn]] void finding(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class bytereader {
public:
    bytereader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    int below(int n) { return next() % n; }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// Whether two documents save the same bytes.
bool same(const ds1t& a, const ds1t& b)
{
    if (a.xsize != b.xsize || a.ysize != b.ysize || a.filetype != b.filetype || a.act != b.act ||
        a.objmaps != b.objmaps || a.floormaps != b.floormaps || a.tiles.num != b.tiles.num || a.endpart != b.endpart ||
        a.mapbytecount() != b.mapbytecount())
        return false;
    for (int k = 0; k < a.tiles.num; ++k)
        if (a.tiles.names[std::size_t(k)] != b.tiles.names[std::size_t(k)])
            return false;
    return std::memcmp(a.mapbytes(), b.mapbytes(), a.mapbytecount()) == 0;
}

// A cell of few values, so that maps often resemble each other.
cellt somecell(bytereader& in)
{
    const std::uint8_t v = in.next();
    if (v < 128)
        return cellt{{std::uint8_t(v % 5), 0, 0, 0}};
    return cellt{{v, std::uint8_t(v * 7), std::uint8_t(v >> 3), 1}};
}

std::unique_ptr<ds1t> makebase(bytereader& in)
{
    auto d = ds1t::create();
    d->xsize = std::uint8_t(in.below(8));
    d->ysize = std::uint8_t(in.below(8));
    d->objmaps = std::uint8_t(in.below(4));
    d->floormaps = std::uint8_t(in.below(4));
    d->filetype = in.next();
    d->act = in.next();
    d->tiles.num = std::uint8_t(in.below(4));
    for (int k = 0; k < d->tiles.num; ++k)
        d->tiles.names[std::size_t(k)] = std::string(std::size_t(in.below(3)), char('a' + k));
    d->endpart.assign(std::size_t(1 + in.below(4)), in.next());
    d->sizemaps();
    for (int L = 1; L <= d->maplayers(); ++L)
        for (int y = 0; y < d->rows(); ++y)
            for (int x = 0; x < d->columns(); ++x)
                d->setcell(L, x, y, somecell(in));
    return d;
}

// The maps from, of the same shape, as reshape takes them (from 1).
std::vector<int> sameplaces(const ds1t& d)
{
    std::vector<int> from(std::size_t(d.maplayers()));
    std::iota(from.begin(), from.end(), 1);
    return from;
}

// One edit of d that the bytes choose.
void edit(ds1t& d, bytereader& in)
{
    switch (in.below(9)) {
    case 0:
        d.setcell(1 + in.below(d.maplayers()), in.below(d.columns()), in.below(d.rows()), somecell(in));
        break;
    case 1: {
        const int L = 1 + in.below(d.maplayers()), y = in.below(d.rows());
        const cellt c = somecell(in);
        for (int x = 0; x < d.columns(); ++x)
            d.setcell(L, x, y, c);
        break;
    }
    case 2:
        (in.next() % 2 ? d.filetype : d.act) = in.next();
        break;
    case 3:
        d.tiles.num = std::uint8_t(in.below(4));
        for (int k = 0; k < d.tiles.num; ++k)
            d.tiles.names[std::size_t(k)] = std::string(std::size_t(in.below(3)), char('k' + k));
        break;
    case 4:
        d.endpart.assign(std::size_t(1 + in.below(4)), in.next());
        break;
    case 5: {
        const int columns = 1 + in.below(8), rows = 1 + in.below(8), dx = in.below(5) - 2, dy = in.below(5) - 2;
        d.reshape(d.objmaps, d.floormaps, columns, rows, sameplaces(d), dx, dy);
        break;
    }
    case 6: {
        const int objmaps = in.below(4), floormaps = in.below(4);
        std::vector<int> from(std::size_t(2 * objmaps + floormaps + 1));
        for (int& f : from)
            f = in.below(d.maplayers() + 1);
        d.reshape(objmaps, floormaps, d.columns(), d.rows(), from, 0, 0);
        break;
    }
    case 7: {
        std::vector<int> from = sameplaces(d);
        for (std::size_t i = from.size(); i > 1; --i)
            std::swap(from[i - 1], from[std::size_t(in.below(int(i)))]);
        d.reshape(d.objmaps, d.floormaps, d.columns(), d.rows(), from, 0, 0);
        break;
    }
    default:
        d.reshape(d.objmaps, d.floormaps, d.columns(), d.rows(), sameplaces(d), in.below(5) - 2, in.below(5) - 2);
        break;
    }
}

std::unique_ptr<ds1t> side(const ds1t& base, bytereader& in)
{
    auto d = std::make_unique<ds1t>(base);
    for (int n = in.below(5); n > 0; --n)
        edit(*d, in);
    return d;
}

void clean(const ds1t* b, const ds1t& o, const ds1t& t, const ds1t& expected, const char* what)
{
    for (const mergeside favour : {mergeside::ours, mergeside::theirs}) {
        const mergeresult r = mergeds1(b, o, t, favour);
        if (!r.conflicts.empty())
            finding(what);
        if (!same(*r.merged, expected))
            finding(what);
    }
}

// How many cells of side's map i equal base map j's cell dx, dy before.
std::size_t agree(const ds1t& base, int j, const ds1t& side, int i, int dx, int dy)
{
    std::size_t n = 0;
    for (int y = 0; y < side.rows(); ++y)
        for (int x = 0; x < side.columns(); ++x) {
            const int bx = x - dx, by = y - dy;
            if (bx < 0 || by < 0 || bx >= base.columns() || by >= base.rows())
                continue;
            n += std::memcmp(side.cell(i, x, y).props, base.cell(j, bx, by).props, 4) == 0;
        }
    return n;
}

// A side that only moved the base's maps or their cells, beside one that
// edited cells: its edits land where they were made, or a conflict.
void notbyplace(const ds1t& base, bytereader& in)
{
    const int layers = base.maplayers();
    const std::size_t cells = std::size_t(base.columns()) * std::size_t(base.rows());
    std::vector<int> from = sameplaces(base);
    int dx = 0, dy = 0;
    if (in.next() % 2) {
        for (std::size_t i = from.size(); i > 1; --i)
            std::swap(from[i - 1], from[std::size_t(in.below(int(i)))]);
        for (int i = 1; i <= layers; ++i)
            for (int j = 1; j < i; ++j)
                if (agree(base, i, base, j, 0, 0) == cells)
                    return;  // two maps alike: no order tells them apart
    } else {
        dx = in.below(5) - 2;
        dy = in.below(5) - 2;
    }
    ds1t moved(base);
    moved.reshape(base.objmaps, base.floormaps, base.columns(), base.rows(), from, dx, dy);
    if (dx || dy) {
        std::size_t along = 0;
        for (int L = 1; L <= layers; ++L) {
            if (2 * agree(base, L, moved, L, 0, 0) > cells)
                return;  // a map that still agrees with its place: the move may not show
            along += agree(base, L, moved, L, dx, dy);
        }
        if (2 * along <= cells * std::size_t(layers))
            return;
        // nor another map, unmoved, as well as its moved base map
        for (int i = 1; i <= layers; ++i)
            for (int j = 1; j <= layers; ++j)
                if (j != i && agree(base, j, moved, i, 0, 0) >= agree(base, i, moved, i, dx, dy))
                    return;
        // and no other offset under which as many cells agree
        for (int ox = 1 - base.columns(); ox < base.columns(); ++ox)
            for (int oy = 1 - base.rows(); oy < base.rows(); ++oy) {
                std::size_t n = 0;
                for (int L = 1; L <= layers; ++L)
                    n += agree(base, L, moved, L, ox, oy);
                if ((ox != dx || oy != dy) && n >= along)
                    return;
            }
    }
    ds1t edited(base);
    for (int n = 1 + in.below(3); n > 0; --n)
        edited.setcell(1 + in.below(layers), in.below(base.columns()), in.below(base.rows()), somecell(in));
    ds1t expected(edited);
    expected.reshape(base.objmaps, base.floormaps, base.columns(), base.rows(), from, dx, dy);
    for (const bool oursmoved : {true, false}) {
        const mergeresult r = oursmoved ? mergeds1(&base, moved, edited, mergeside::ours)
                                        : mergeds1(&base, edited, moved, mergeside::ours);
        if (r.conflicts.empty() && !same(*r.merged, expected))
            finding("a move merged by place");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    bytereader in(data, size);
    const std::unique_ptr<ds1t> base = makebase(in);
    const std::unique_ptr<ds1t> ours = side(*base, in), theirs = side(*base, in);

    clean(base.get(), *base, *theirs, *theirs, "merge(B, B, T) is not T");
    clean(base.get(), *ours, *base, *ours, "merge(B, O, B) is not O");
    clean(base.get(), *ours, *ours, *ours, "merge(B, X, X) is not X");
    clean(nullptr, *theirs, *theirs, *theirs, "merge(-, X, X) is not X");

    for (const ds1t* b : {static_cast<const ds1t*>(base.get()), static_cast<const ds1t*>(nullptr)}) {
        const mergeresult oursfirst = mergeds1(b, *ours, *theirs, mergeside::ours);
        const mergeresult swapped = mergeds1(b, *theirs, *ours, mergeside::theirs);
        const mergeresult theirsfirst = mergeds1(b, *ours, *theirs, mergeside::theirs);
        if (!same(*oursfirst.merged, *swapped.merged) || oursfirst.conflicts.size() != swapped.conflicts.size())
            finding("the sides swapped, the other favoured, merge otherwise");
        if (oursfirst.conflicts.size() != theirsfirst.conflicts.size())
            finding("the favour changes the conflicts");
        if (same(*oursfirst.merged, *theirsfirst.merged) != oursfirst.conflicts.empty())
            finding("the favours differ other than where a conflict is reported");
    }
    notbyplace(*base, in);
    return 0;
}
