// Writes small map files as seeds for the reader's fuzzer.
#include <string>

#include "seeds.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    for (const auto& [name, data] : seedfiles())
        writefile(dir + "/" + name, data);
    return 0;
}
