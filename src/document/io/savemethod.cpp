/*
 * Picks the save method; a new file gets replace even when folderrefuses is set.
 */
#include "io/savemethod.h"

savemethod choosesavemethod(const savetarget& target)
{
    if (target.exists && (target.links > 1 || target.folderrefuses))
        return savemethod::inplace;
    return savemethod::replace;
}
