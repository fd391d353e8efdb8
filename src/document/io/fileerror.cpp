/*
 * Runs the map reader and writer inside onfile, so their failures, except lack of memory, name the
 * file.
 */
#include "io/fileerror.h"

#include "format/readds1.h"
#include "format/writeds1.h"

std::unique_ptr<ds1t> load(const std::string& file, ds1keep keep)
{
    return onfile(file, [&] { return readds1(file, keep); });
}

void save(const ds1t& ds1, const std::string& file)
{
    onfile(file, [&] { writeds1(ds1, file); });
}
