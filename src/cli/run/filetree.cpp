#include "run/filetree.h"

#include <algorithm>

#include "io/nativefolder.h"

bool mapfilename(const std::string& name)
{
    const std::string end = ".ds1";
    if (name.size() < end.size())
        return false;
    return std::equal(end.begin(), end.end(), name.end() - std::ptrdiff_t(end.size()),
                      [](char e, char c) { return e == (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c); });
}

namespace {

// A folder's entries in path order; the folders and the map files only.
std::vector<folderentry> walked(const std::string& folder)
{
    std::vector<folderentry> entries = folderentries(folder);
    std::erase_if(entries, [](const folderentry& e) {
        return !(e.kind == pathkind::folder || (e.kind == pathkind::file && mapfilename(e.name)));
    });
    std::sort(entries.begin(), entries.end(),
              [](const folderentry& a, const folderentry& b) { return a.name < b.name; });
    return entries;
}

// The map files under folder, depth first in path order, appended to out.
// The folders being walked are a stack, not calls, however deep they go.
void walk(const std::string& folder, std::vector<treefile>& out)
{
    struct level {
        std::string path;
        std::vector<folderentry> entries;
        std::size_t next = 0;
    };
    std::vector<level> stack;
    const auto enter = [&](const std::string& path) {
        try {
            stack.push_back({path, walked(path)});
        } catch (const ds1error& e) {
            out.push_back({path, 0, e});
        }
    };
    enter(folder);
    while (!stack.empty()) {
        level& at = stack.back();
        if (at.next == at.entries.size()) {
            stack.pop_back();
            continue;
        }
        const folderentry& e = at.entries[at.next++];
        std::string path = pathinside(at.path, e.name);
        if (e.kind == pathkind::folder)
            enter(path);  // at is not used after this: the stack may move
        else
            out.push_back({std::move(path), e.size, std::nullopt});
    }
}

}  // namespace

std::vector<treefile> filetree(const std::vector<std::string>& paths)
{
    std::vector<treefile> out;
    for (const std::string& path : paths) {
        const folderentry info = pathinfo(path);
        if (info.kind == pathkind::folder)
            walk(path, out);
        else
            out.push_back({path, info.size, std::nullopt});  // a load tells what is wrong with it
    }
    return out;
}

bool manyfiles(const std::vector<std::string>& paths)
{
    return paths.size() > 1 || (paths.size() == 1 && pathinfo(paths[0]).kind == pathkind::folder);
}
