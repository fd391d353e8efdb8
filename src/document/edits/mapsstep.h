// The maps added, removed and reordered, as one step.
#pragma once

#include <vector>

#include "edits/edithistory.h"
#include "format/ds1.h"

// Gives the document objmaps object maps and floormaps floor maps, 2 x
// objmaps + floormaps + 1 maps in all: new map k is old map order[k - 1]
// (1 to the old count; a number may repeat), or a new map of 0 0 0 0 cells
// where that is 0. The step keeps the old counts, the order and the old maps
// that the order leaves out. Undo shows shown, the view it was made in; the
// step and redo show the shown map where the order puts it first (the new
// map of the highest number, shown.map at most, where it leaves it out)
// with the same cells selected.
//
// Counts out of their ranges or making more than 20 maps are refused with
// the error of fields.h that names "Object maps" and "Floor maps", an order
// that is not one entry a new map from 0 to the old count with the error
// that names "Order"; nothing changes then. The same counts with the order
// 1, 2, ... change nothing and give an empty step.
editstep mapsstep(ds1t& ds1, int objmaps, int floormaps, const std::vector<int>& order, const editview& shown);

// The order that keeps the old maps 1, 2, ... in their places: new maps come
// empty at the end, and the last old ones go.
std::vector<int> keeporder(int oldcount, int newcount);

// The order of count maps that swaps maps a and b (each from 1 to count) and
// keeps the others in their places: Move map up is swaporder(count, shown,
// shown - 1), Move map down swaporder(count, shown, shown + 1); the step
// then shows the moved map in its new place. A map outside 1 to count is
// refused with the error that names "Order".
std::vector<int> swaporder(int count, int a, int b);
