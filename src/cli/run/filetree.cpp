#include "run/filetree.h"

#include <algorithm>
#include <set>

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

// A walk's state: what it has visited, and what it found.
class walker {
public:
    walker(const walkoptions& options, std::vector<treefile>& out) : options_(options), out_(out) {}

    // A path named by the user: a folder walked, anything else a file.
    void named(const std::string& path)
    {
        const folderentry info = pathinfo(path);
        const fileid id = pathid(path);
        if (info.kind == pathkind::folder) {
            if (firsttime(folders_, id))
                walk(path, id);
        } else if (firsttime(files_, id)) {
            out_.push_back({path, info.size, std::nullopt});  // a load tells what is wrong with it
        }
    }

private:
    // Whether id is new to seen (an unknown one always is), and remembers it.
    static bool firsttime(std::set<fileid>& seen, const fileid& id) { return !id.known || seen.insert(id).second; }

    // A folder's entries in path order: the folders, the map files and,
    // when followed, the links; the hidden ones only when asked for.
    std::vector<folderentry> entriesof(const std::string& folder) const
    {
        std::vector<folderentry> entries = folderentries(folder);
        std::erase_if(entries, [&](const folderentry& e) {
            if (!options_.hidden && e.name.starts_with('.'))
                return true;
            return !(e.kind == pathkind::folder || (e.kind == pathkind::link && options_.follow) ||
                     (e.kind == pathkind::file && mapfilename(e.name)));
        });
        std::sort(entries.begin(), entries.end(),
                  [](const folderentry& a, const folderentry& b) { return a.name < b.name; });
        return entries;
    }

    // The map files under folder (whose identity is id), depth first in
    // path order. The folders being walked are a stack, not calls, however
    // deep they go.
    void walk(const std::string& folder, const fileid& id)
    {
        struct level {
            std::string path;
            fileid id;
            std::vector<folderentry> entries;
            std::size_t next = 0;
        };
        std::vector<level> stack;
        const auto enter = [&](const std::string& path, const fileid& folderid) {
            try {
                stack.push_back({path, folderid, entriesof(path)});
            } catch (const ds1error& e) {
                out_.push_back({path, 0, e});
            }
        };
        enter(folder, id);
        while (!stack.empty()) {
            level& at = stack.back();
            if (at.next == at.entries.size()) {
                stack.pop_back();
                continue;
            }
            const folderentry e = at.entries[at.next++];
            std::string path = pathinside(at.path, e.name);
            const fileid device = at.id;
            // at is not used after this: the stack may move
            pathkind kind = e.kind;
            std::uint64_t size = e.size;
            fileid entryid{device.device, e.inode, device.known && e.inode != 0};
            if (kind == pathkind::link) {
                const folderentry target = pathinfo(path);
                kind = target.kind;
                size = target.size;
                entryid = pathid(path);
                if (kind == pathkind::folder && std::any_of(stack.begin(), stack.end(), [&](const level& l) {
                        return l.id.known && l.id == entryid;
                    })) {
                    out_.push_back({std::move(path), 0, ds1error(ioerr::refused, "File system loop found")});
                    continue;
                }
                if (kind == pathkind::file && !mapfilename(e.name))
                    continue;
            }
            if (kind == pathkind::folder) {
                if (e.kind == pathkind::folder)
                    entryid = pathid(path);  // a folder's own inode: a mount point's is not the listing's
                if (firsttime(folders_, entryid))
                    enter(path, entryid);
            } else if (kind == pathkind::file && !entryid.known && !files_.empty()) {
                // a listing that tells no inode (Windows): asked of the file
                // itself, only when files named may be met again
                if (firsttime(files_, pathid(path)))
                    out_.push_back({std::move(path), size, std::nullopt});
            } else if (kind == pathkind::file && firsttime(files_, entryid)) {
                out_.push_back({std::move(path), size, std::nullopt});
            }
        }
    }

    const walkoptions& options_;
    std::vector<treefile>& out_;
    std::set<fileid> files_, folders_;
};

}  // namespace

std::vector<treefile> filetree(const std::vector<std::string>& paths, const walkoptions& options)
{
    std::vector<treefile> out;
    walker walk(options, out);
    for (const std::string& path : paths)
        walk.named(path);
    return out;
}

bool manyfiles(const std::vector<std::string>& paths)
{
    return paths.size() > 1 || (paths.size() == 1 && pathinfo(paths[0]).kind == pathkind::folder);
}
