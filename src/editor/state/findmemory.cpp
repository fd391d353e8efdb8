/*
 * Turns a choice of where to search into the cells searched; a selection's shape, when there is
 * one, outranks its rectangle.
 */
#include "findmemory.h"

cellscope scopeof(searchwhere where, int map, const gridselection& selection)
{
    switch (where) {
    case searchwhere::selection:
        if (selection.shape)
            return cellscope::inselection(map, selection.shape);
        return cellscope::within(map, selection.area);
    case searchwhere::thismap:
        return cellscope::wholemap(map);
    default:
        return cellscope::everymap();
    }
}
