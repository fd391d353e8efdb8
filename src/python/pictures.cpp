// Document's pictures: render's PNG file and image's array of pixels, the
// same picture as ds1tool render draws.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <memory>

#include "document.h"
#include "mappicture.h"
#include "palette.h"
#include "pngfile.h"
#include "pyerrors.h"
#include "withoutgil.h"
#include "zlibpieces.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

constexpr int mostpixels = 32;  // a cell's side in a picture, as ds1tool render allows

// Map n, or every map one under another, painted with cell pixels a cell.
mappicture paintedmaps(const shareddocument& d, const std::optional<wholenumber>& map, wholenumber cell)
{
    // The wholenumber caster clamps huge ints to the int limits, so 10**30 arrives as INT_MAX and
    // is refused here, before a picture is sized from it.
    if (cell.value < 1 || cell.value > mostpixels)
        throw outside("cell", 1, mostpixels);
    // The map range, the size and the cells are all read inside this one call, and ds1 is used
    // nowhere outside it.
    return d.reading([&](const ds1t& ds1) {
        const int first = map ? checkedmap(ds1, map->value) : 1;
        // Map 2 gives 2 to 2, a picture one map high; None in a document of three maps gives 1 to
        // 3. Maps count from 1 but places in the picture from 0, hence L - first below.
        const int last = map ? first : ds1.maplayers();
        mappicture p(last - first + 1, ds1.columns(), ds1.rows(), cell.value);
        for (int L = first; L <= last; ++L)
            p.paint(L - first, [&](int x, int y) { return cellpaint{palette[ds1.cell(L, x, y).props[0]]}; });
        return p;
    });
}

}  // namespace

void addpictures(documentclass& document)
{
    document.def(
        "render",
        [](const shareddocument& d, const std::optional<wholenumber>& map, wholenumber cell) {
            // Painting and encoding both run without the interpreter's lock, so nothing in here
            // may touch a Python object; the bytes object is made after it, with the lock held
            // again.
            const blockbytes png = withoutgil([&] { return encodepng(paintedmaps(d, map, cell), machinethreads()); });
            return py::bytes(reinterpret_cast<const char*>(png.bytes.get()), png.size);
        },
        "map"_a = py::none(), "cell"_a = 4,
        R"(Map n, or every map one under another when map is None, as a PNG picture's bytes.

Each cell a square of cell pixels (1 to 32) in the colour of its first
byte, as ds1tool render draws it; the same bytes as ds1tool render
--cell CELL writes. image gives the same picture as an array.)");
    document.def(
        "image",
        [](const shareddocument& d, const std::optional<wholenumber>& map, wholenumber cell) {
            auto picture = std::make_unique<mappicture>(withoutgil([&] { return paintedmaps(d, map, cell); }));
            // Size and pixel address are taken before release() below, which leaves picture null.
            const auto width = py::ssize_t(picture->width()), height = py::ssize_t(picture->height());
            std::uint8_t* pixels = const_cast<std::uint8_t*>(picture->pixels());  // the array's alone
            // Until release(), picture still owns the pixels, so they are freed if making the
            // capsule throws.
            py::capsule owner(picture.get(), [](void* p) { delete static_cast<mappicture*>(p); });
            (void)picture.release();  // the capsule's now
            // Given owner as its base, the array uses the pixels without a copy and keeps them
            // alive. Strides are in bytes: a width of 16 gives 48, 3 and 1, so row 2, column 5
            // starts at byte 111.
            return py::array_t<std::uint8_t>({height, width, py::ssize_t(3)},
                                             {3 * width, py::ssize_t(3), py::ssize_t(1)}, pixels, owner);
        },
        "map"_a = py::none(), "cell"_a = 1,
        R"(The picture that render draws, as an array of pixels: shape (height, width, 3), uint8.

Red, green and blue a pixel, rows from the top, in a block of its own;
with cell=1 (the default) a pixel a cell, so that image(n) has the shape
of map n's cells.)");
}
