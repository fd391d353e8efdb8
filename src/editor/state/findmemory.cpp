#include "findmemory.h"

cellscope scopeof(searchwhere where, int map, const gridselection& selection)
{
    switch (where) {
    case searchwhere::selection:
        return cellscope::within(map, selection.area);
    case searchwhere::thismap:
        return cellscope::wholemap(map);
    default:
        return cellscope::everymap();
    }
}
