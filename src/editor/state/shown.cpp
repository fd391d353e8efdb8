/*
 * Joins what successive operations ask the window to show: flags add up, cells are appended, the
 * first error stays and later values replace earlier ones.
 */
#include "shown.h"

#include <utility>

shown& shown::then(shown later)
{
    if (!error)
        error = std::move(later.error);
    document = document || later.document;
    if (later.map)
        map = later.map;
    allcells = allcells || later.allcells;
    colours = colours || later.colours;
    cells.insert(cells.end(), later.cells.begin(), later.cells.end());
    renew = renew || later.renew;
    if (later.current)
        current = later.current;
    // Rectangle and shape travel together: a later rectangle without a shape must also clear the
    // earlier shape.
    if (later.selection) {
        selection = later.selection;
        shape = std::move(later.shape);
    }
    palette = palette || later.palette;
    inspector = inspector || later.inspector;
    status = status || later.status;
    layers = layers || later.layers;
    focusgrid = focusgrid || later.focusgrid;
    if (!later.message.empty())
        message = std::move(later.message);
    return *this;
}

shown refused()
{
    shown s;
    s.error = currenterror();
    return s;
}
