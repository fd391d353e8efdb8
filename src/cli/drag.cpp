/*
 * Applies a drag from one cell to another on one map and saves the result as a second file. Files
 * and options may come in any order. The places stay text until the file is loaded, because
 * columns and rows are read against the document.
 */
#include "commands.h"
#include "dragedit.h"
#include "fileerror.h"
#include "usage.h"

namespace {
struct place {
    std::string x, y;
};

// Splits at the first comma only: "3,4,5" gives x "3" and y "4,5". The parts are not checked as
// numbers here.
place pair(const std::string& text, const std::string& option)
{
    auto comma = text.find(',');
    if (comma == std::string::npos)
        throw usageerror(option + " takes X,Y");
    return {text.substr(0, comma), text.substr(comma + 1)};
}
}  // namespace

int drag(const arguments& args)
{
    std::string map, from, to;
    bool move = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--move") {
            move = true;
        } else if (a == "--map" || a == "--from" || a == "--to") {
            // Keeps ++i from stepping past the last argument.
            if (i + 1 == args.size())
                throw usageerror(a + " needs a value");
            (a == "--map" ? map : a == "--from" ? from : to) = args[++i];
        } else if (a.starts_with("--")) {
            throw usageerror("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    // An option whose value is empty counts as missing, just like one not given.
    if (files.size() != 2 || map.empty() || from.empty() || to.empty())
        throw usageerror("drag takes FILE OUT --map N --from X,Y --to X,Y [--move]");
    place down = pair(from, "--from"), up = pair(to, "--to");

    auto ds1 = load(files[0]);
    int L = mapnumber(*ds1, map);
    int downcol = column(*ds1, down.x), downrow = row(*ds1, down.y);
    int upcol = column(*ds1, up.x), uprow = row(*ds1, up.y);
    dragcell(*ds1, L, std::uint8_t(downcol), std::uint8_t(downrow), std::uint8_t(upcol),
             std::uint8_t(uprow), move);
    save(*ds1, files[1]);
    return 0;
}
