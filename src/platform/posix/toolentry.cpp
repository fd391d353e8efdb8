// ds1tool's entry on POSIX systems: the arguments are UTF-8 already.
#include "toolentry.h"

int main(int argc, char** argv)
{
    return ds1toolmain(argc, argv);
}
