// ds1tool: the map document's operations from a shell.
#include <cstring>
#include <iostream>
#include <optional>

#include "commands.h"
#include "format/ds1error.h"
#include "io/fileerror.h"
#include "io/textfile.h"
#include "mappicture.h"
#include "options/usage.h"
#include "toolentry.h"

namespace {

// The command's work and its exit status; what it prints goes to std::cout.
int run(const std::string& command, const arguments& args)
{
    if (command == "--help" || command == "-h") {
        std::cout << usagetext;
        return 0;
    }
    if (command == "--version") {
        std::cout << "ds1tool " DS1_VERSION "\n";
        return 0;
    }
    // COMMAND --help (or -h) before "--": the command's usage and options
    for (const std::string& a : args) {
        if (a == "--")
            break;
        if (a == "--help" || a == "-h")
            if (const std::optional<std::string> usage = commandusage(command)) {
                std::cout << *usage;
                return 0;
            }
    }
    // clang-format off
    if (command == "info") return info(args);
    if (command == "copy") return copy(args);
    if (command == "cell") return cell(args);
    if (command == "drag") return drag(args);
    if (command == "set") return setcells(args);
    if (command == "fill") return fillcells(args);
    if (command == "draw") return draw(args);
    if (command == "area") return area(args);
    if (command == "paste") return paste(args);
    if (command == "flip") return flip(args);
    if (command == "rotate") return rotate(args);
    if (command == "show") return show(args);
    if (command == "export-raw") return rawexport(args);
    if (command == "export-filtered") return filteredexport(args);
    if (command == "dump") return dump(args);
    if (command == "build") return build(args);
    if (command == "diff") return diff(args);
    if (command == "render") return render(args);
    if (command == "new") return newfile(args);
    if (command == "header") return setheader(args);
    if (command == "names") return setnames(args);
    if (command == "resize") return resize(args);
    if (command == "maps") return setmaps(args);
    if (command == "find") return findcells(args);
    if (command == "replace") return replacecells(args);
    if (command == "stats") return stats(args);
    if (command == "check") return check(args);
    if (command == "merge") return merge(args);
    // clang-format on
    throw usageerror(command.empty() ? "no command given" : "unknown command '" + command + "'");
}

}  // namespace

int ds1toolmain(int argc, char** argv)
{
    arguments args(argv + std::min(argc, 2), argv + argc);
    const std::string command = argc > 1 ? argv[1] : "";
    // diff, like diff and cmp, exits 1 for a difference and 2 for trouble;
    // find, like grep, 1 when nothing matched; check 1 when a file does not
    // load, and merge 1 for a conflict; and the commands over many files
    // (info, stats, replace), 2 for trouble with one file as with many
    const int trouble = command == "diff" || command == "find" || command == "check" || command == "merge" ||
                                command == "info" || command == "stats" || command == "replace"
                            ? 2
                            : 1;
    try {
        const int status = run(command, args);
        // every command's output, checked once: output that was lost is a
        // failure, as a file that could not be written is
        flushoutput();
        return status;
    } catch (const usageerror& e) {
        std::cerr << "ds1tool: " << e.what() << '\n' << usagehint(command);
        return 2;
    } catch (const picturetoolarge& e) {
        std::cerr << "ds1tool: " << e.what() << "; take a smaller --cell or one map\n" << usagehint(command);
        return 2;
    } catch (const fileerror& e) {
        std::cerr << "ds1tool: " << e.file() << ": " << errortext(e.what()) << '\n';
        return trouble;
    } catch (const ds1error& e) {
        std::cerr << "ds1tool: " << errortext(e.what()) << '\n';
        return trouble;
    } catch (const std::bad_alloc&) {
        std::cerr << "ds1tool: out of memory\n";
        return trouble;
    } catch (...) {
        // the last line of defence: whatever else escapes ends in a message
        std::cerr << "ds1tool: " << errortext(currenterror().what()) << '\n';
        return trouble;
    }
}
