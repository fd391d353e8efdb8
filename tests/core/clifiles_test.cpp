// ds1tool over many files and folders, and its three-way merge: output,
// exit codes and files written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ds1builder.h"
#include "runprogram.h"
#include "slurp.h"
#include "tempdir.h"

namespace {

struct result {
    int code;
    std::string out, err;
};

// ds1tool with args, each one argument (names with spaces too).
result ds1tool(const tempdir& dir, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{DS1TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    const int code = runprogram(argv, dir / "stdout", dir / "stderr");
    return {code, slurp(dir / "stdout"), slurp(dir / "stderr")};
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// path with the system's own separators, as ds1tool prints the paths it
// makes of a folder's names.
std::string native(std::string path)
{
    if (std::filesystem::path::preferred_separator == '\\')
        std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Every line of text with head before it.
std::string prefixed(const std::string& head, const std::string& text)
{
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out += head + line + "\n";
    return out;
}

// A tree of map files in tree/ of dir: nested folders, names in any case
// and with spaces, an empty folder, files that are not maps, and a text
// file that is not looked at. maps are the map files in path order (the
// names in each folder sorted by their bytes), broken those that don't
// load, with their messages.
struct maptree {
    std::vector<std::string> maps;
    std::vector<std::pair<std::string, std::string>> broken;
    std::string root;

    explicit maptree(const tempdir& dir) : root(native(dir / "tree"))
    {
        namespace fs = std::filesystem;
        for (const char* folder : {"tree/b/d", "tree/empty", "tree/b-x", "tree/c/e/f"})
            fs::create_directories(dir.path() / folder);
        // what each file holds: a pattern of its own, so that no two files
        // give the same lines
        const char* names[] = {
            "tree/Z.DS1",          "tree/a.ds1",      "tree/b/c.ds1",   "tree/b/d/e.ds1",      "tree/b/d/f g.ds1",
            "tree/b-x/1.ds1",      "tree/b-x/10.ds1", "tree/b-x/2.ds1", "tree/c/e/f/deep.ds1", "tree/c/e/f/deeper.Ds1",
            "tree/with space.ds1", "tree/zz.ds1"};
        int k = 0;
        for (const char* name : names) {
            ds1builder b;
            b.xsize = std::uint32_t(k % 5);
            b.ysize = std::uint32_t((k * 3) % 4);
            b.objmaps = std::uint32_t(k % 3);
            b.floormaps = std::uint32_t(k % 2);
            b.names = std::vector<std::string>(std::size_t(k % 3), "floor");
            b.prop = [k](int L, int x, int y, int p) {
                return std::uint8_t(p == 0 ? ((L + x + y + k) % 3 == 0 ? 152 : k) : (L * x + y * p + k) % 4);
            };
            writefile(native(dir / name), b.build());
            maps.push_back(native(dir / name));
            ++k;
        }
        // a few dozen more in one folder, to keep several threads busy
        for (int n = 0; n < 30; ++n) {
            ds1builder b;
            b.xsize = std::uint32_t(3 + n % 7);
            b.ysize = std::uint32_t(2 + n % 5);
            b.prop = [n](int, int x, int y, int p) { return std::uint8_t(p == 0 && (x * y + n) % 4 == 0 ? 152 : n); };
            char name[32];
            std::snprintf(name, sizeof name, "tree/many/m%02d.ds1", n);
            fs::create_directories(dir.path() / "tree/many");
            writefile(native(dir / name), b.build());
        }
        std::vector<std::string> many;
        for (int n = 0; n < 30; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "tree/many/m%02d.ds1", n);
            many.push_back(native(dir / name));
        }
        // in path order: "many" sorts after "empty" and before "with space.ds1"
        maps.insert(maps.begin() + 10, many.begin(), many.end());
        // not maps: cut short, too many names, no end part, empty
        bytes cut = ds1builder{}.build();
        cut.resize(30);
        writefile(native(dir / "tree/b/cut.ds1"), cut);
        ds1builder toomany;
        toomany.num = 21;
        writefile(native(dir / "tree/c/names.ds1"), toomany.build());
        ds1builder noend;
        noend.endpart = {};
        writefile(native(dir / "tree/c/e/noend.ds1"), noend.build());
        writefile(native(dir / "tree/c/empty.ds1"), {});
        writefile(native(dir / "tree/b/notes.txt"), {'n', 'o'});
        broken = {{native(dir / "tree/b/cut.ds1"), "Read beyond end of file."},
                  {native(dir / "tree/c/e/noend.ds1"), "Read beyond end of file."},
                  {native(dir / "tree/c/empty.ds1"), "Read beyond end of file."},
                  {native(dir / "tree/c/names.ds1"), "Too many tile names: 21 (at most 20)"}};
    }

    // Every file in path order, the broken ones in their places.
    std::vector<std::string> all() const
    {
        std::vector<std::string> out = maps;
        for (const auto& [path, message] : broken)
            out.push_back(path);
        // the names compared folder by folder, as the walk goes
        std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            const std::filesystem::path pa(a), pb(b);
            return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end(),
                                                [](const auto& x, const auto& y) { return x.string() < y.string(); });
        });
        return out;
    }

    // What stderr says of the broken files, in path order.
    std::string failures() const
    {
        std::string out;
        for (const std::string& path : all())
            for (const auto& [bad, message] : broken)
                if (bad == path)
                    out += "ds1tool: " + path + ": " + message + "\n";
        return out;
    }
};

// The many-file forms print what the single-file forms print for each file,
// each line after its file's path, in path order, whatever the threads.
TEST(CliFiles, EachCommandOverATreeAsOverEachFile)
{
    tempdir dir;
    const maptree tree(dir);
    ASSERT_EQ(tree.all().size(), 46u);

    // the files in path order, each file's own output joined
    std::string check, info, find, count, files, stats;
    std::size_t total = 0;
    for (const std::string& path : tree.all()) {
        const auto bad =
            std::find_if(tree.broken.begin(), tree.broken.end(), [&](const auto& b) { return b.first == path; });
        if (bad != tree.broken.end()) {
            check += path + ": " + bad->second + "\n";
            continue;
        }
        info += "file " + path + "\n" + ds1tool(dir, {"info", path}).out;
        find += prefixed(path + "\t", ds1tool(dir, {"find", path, "--props", "152,*,0-1,*"}).out);
        const std::string n = ds1tool(dir, {"find", path, "--props", "152,*,0-1,*", "--count"}).out;
        if (n != "0\n") {
            count += path + "\t" + n;
            files += path + "\n";
        }
        total += std::stoul(n);
        stats += "file " + path + "\n" + ds1tool(dir, {"stats", path, "--prop", "2"}).out;
    }
    ASSERT_FALSE(find.empty());
    struct {
        std::vector<std::string> args;
        int code;
        std::string out, err;
    } cases[] = {
        {words("check"), 1, check, ""},
        {words("info"), 2, info, tree.failures()},
        {words("find --props 152,*,0-1,*"), 2, find, tree.failures()},
        {words("find --props 152,*,0-1,* --count"), 2, count, tree.failures()},
        {words("find --props 152,*,0-1,* --files"), 2, files, tree.failures()},
        {words("find --props 152,*,0-1,* --total"), 2, std::to_string(total) + "\n", tree.failures()},
        {words("find --props 152,*,0-1,* --count --total"), 2, std::to_string(total) + "\n", tree.failures()},
        {words("stats --prop 2"), 2, stats, tree.failures()},
    };
    for (const auto& c : cases)
        for (const char* jobs : {"1", "8"}) {
            const std::vector<std::string> args = std::vector<std::string>{c.args[0], tree.root} +
                                                  std::vector<std::string>(c.args.begin() + 1, c.args.end()) +
                                                  words(std::string("--jobs ") + jobs);
            const result r = ds1tool(dir, args);
            EXPECT_EQ(r.code, c.code) << c.args[0] << " --jobs " << jobs;
            EXPECT_EQ(r.out, c.out) << c.args[0] << " --jobs " << jobs;
            EXPECT_EQ(r.err, c.err) << c.args[0] << " --jobs " << jobs;
        }

    // files and folders named side by side, each as given, in that order
    const std::string one = native(dir / "tree/b/d/e.ds1"), many = native(dir / "tree/many");
    const result r = ds1tool(dir, {"find", one, many, one, "--props", "*,*,*,*", "--files"});
    EXPECT_EQ(r.code, 0) << r.err;
    std::string expected = one + "\n";  // once: a file named twice is visited once
    for (int n = 0; n < 30; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "tree/many/m%02d.ds1", n);
        expected += native(dir / name) + "\n";
    }
    EXPECT_EQ(r.out, expected);
    // a file named and met again in a folder named after it: once, where it comes first
    const std::string m00 = native(dir / "tree/many/m00.ds1");
    const result again = ds1tool(dir, {"find", m00, many, "--props", "*,*,*,*", "--files"});
    EXPECT_EQ(again.out, expected.substr(one.size() + 1));

    // a folder without map files, and a search that finds nothing: exit 1
    EXPECT_EQ(ds1tool(dir, {"find", native(dir / "tree/empty"), "--props", "*,*,*,*"}).code, 1);
    EXPECT_EQ(ds1tool(dir, {"find", many, "--props", "250,250,250,250", "--total"}).out, "0\n");
    EXPECT_EQ(ds1tool(dir, {"check", many}).code, 0);
    // stats --total: the counts of each file's census summed, most frequent first
    std::map<int, std::size_t> sums;
    for (int n = 0; n < 30; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "tree/many/m%02d.ds1", n);
        std::istringstream census(ds1tool(dir, {"stats", native(dir / name), "--prop", "1"}).out);
        for (std::string line; std::getline(census, line);)
            if (!line.starts_with("map "))
                sums[std::stoi(line.substr(line.find('\t') + 1))] += std::stoul(line);
    }
    std::vector<std::pair<std::size_t, int>> order;
    for (const auto& [value, n] : sums)
        order.emplace_back(n, value);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string census;
    for (const auto& [n, value] : order)
        census += std::to_string(n) + "\t" + std::to_string(value) + "\n";
    const result stat = ds1tool(dir, {"stats", many, "--total", "--prop", "1"});
    EXPECT_EQ(stat.code, 0);
    EXPECT_EQ(stat.out, census);
    // a missing file is one that fails, and the others go on
    const result missing = ds1tool(dir, {"info", dir / "none.ds1", one});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "ds1tool: " + (dir / "none.ds1") + ": File not found.\n");
    EXPECT_EQ(missing.out, "file " + one + "\n" + ds1tool(dir, {"info", one}).out);
    // --map N: a file without map N has no cells there
    const result map5 = ds1tool(dir, {"find", many, one, "--props", "*,*,*,*", "--map", "5", "--files"});
    EXPECT_EQ(map5.code, 1);
    EXPECT_EQ(map5.out + map5.err, "");
}

#ifndef _WIN32
// Links to folders inside a folder are not followed; a link named on the
// command line is.
// Large maps are read piece by piece: a file whose maps end inside the
// pieces and whose pieces cross from map to map finds and counts what the
// single-file forms find in each map.
TEST(CliFiles, LargeMapsAsOverEachFile)
{
    tempdir dir;
    std::filesystem::create_directories(dir.path() / "big");
    ds1builder b;
    b.xsize = 255;
    b.ysize = 149;  // 38,400 cells a map
    b.floormaps = 2;
    b.prop = [](int L, int x, int y, int p) { return std::uint8_t(p == 0 ? (x * 7 + y * 3 + L) % 5 : L); };
    const std::string file = native(dir / "big/big.ds1");
    writefile(file, b.build());
    for (const char* map : {"1", "2", "3"}) {
        const std::string one = ds1tool(dir, {"find", file, "--props", "2,*,*,*", "--map", map}).out;
        ASSERT_FALSE(one.empty());
        const std::vector<std::string> folder = {"find", native(dir / "big"), "--props", "2,*,*,*", "--map", map};
        EXPECT_EQ(ds1tool(dir, folder).out, prefixed(file + "\t", one)) << map;
        EXPECT_EQ(ds1tool(dir, folder + words("--count")).out,
                  file + "\t" + ds1tool(dir, {"find", file, "--props", "2,*,*,*", "--map", map, "--count"}).out)
            << map;
        EXPECT_EQ(ds1tool(dir, {"stats", native(dir / "big"), "--total", "--map", map}).out,
                  ds1tool(dir, {"stats", file, "--map", map}).out)
            << map;
    }
}

// As ripgrep walks: links in folders are not followed unless --follow (and
// then a loop is reported, not walked round), hidden names are left out
// unless --hidden (a path named is always read), and a file reached twice
// is visited once, where it comes first; the same whatever the threads.
TEST(CliFiles, WalksAsRipgrepDoes)
{
    tempdir dir;
    namespace fs = std::filesystem;
    for (const char* folder : {"w/sub", "w/.git", "other"})
        fs::create_directories(dir.path() / folder);
    for (const char* name : {"w/a.ds1", "w/sub/b.ds1", "w/.git/x.ds1", "w/.hidden.ds1", "other/c.ds1", "outside.ds1"})
        writefile(dir / name, ds1builder{}.build());
    fs::create_symlink("../a.ds1", dir.path() / "w/sub/linkfile.ds1");
    fs::create_symlink(dir.path() / "outside.ds1", dir.path() / "w/out.ds1");
    fs::create_directory_symlink(dir.path() / "w", dir.path() / "w/loop");
    fs::create_directory_symlink(dir.path() / "other", dir.path() / "w/linkdir");
    const std::string w = dir / "w";
    struct {
        std::vector<std::string> args;
        std::vector<std::string> files;
        std::string err;
    } cases[] = {
        {{w}, {"w/a.ds1", "w/sub/b.ds1"}, ""},
        {{w, "--hidden"}, {"w/.git/x.ds1", "w/.hidden.ds1", "w/a.ds1", "w/sub/b.ds1"}, ""},
        {{w, "--follow"},
         {"w/a.ds1", "w/linkdir/c.ds1", "w/out.ds1", "w/sub/b.ds1"},
         "ds1tool: " + (dir / "w/loop") + ": File system loop found.\n"},
        {{dir / "w/a.ds1", dir / "w/./a.ds1", w, dir / "w/sub/../a.ds1"}, {"w/a.ds1", "w/sub/b.ds1"}, ""},
        {{dir / "w/.git", dir / "w/.hidden.ds1"}, {"w/.git/x.ds1", "w/.hidden.ds1"}, ""},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (const std::string& f : c.files)
            expected += dir / f + "\n";
        for (const char* jobs : {"1", "8"}) {
            const result r =
                ds1tool(dir, std::vector<std::string>{"find"} + c.args +
                                 std::vector<std::string>{"--props", "*,*,*,*", "--files", "--jobs", jobs});
            EXPECT_EQ(r.out, expected) << c.args.back() << " --jobs " << jobs;
            EXPECT_EQ(r.err, c.err) << c.args.back() << " --jobs " << jobs;
            EXPECT_EQ(r.code, c.err.empty() ? 0 : 2) << c.args.back() << " --jobs " << jobs;
        }
    }
    // an edit of the tree in place changes no file outside it, and each once
    const bytes outside = readfile(dir / "outside.ds1");
    const result r = ds1tool(dir, {"replace", "--in-place", w, w, "--props", "*,*,*,*", "--with", "9,*,*,*"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, (dir / "w/a.ds1") + "\t18\n" + (dir / "w/sub/b.ds1") + "\t18\n");
    EXPECT_TRUE(readfile(dir / "outside.ds1") == outside);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "w/sub/linkfile.ds1"));
}
#endif

// Files that change are saved over themselves, as replace FILE OUT saves
// them; the others keep their bytes and their times; --dry-run writes
// nothing and says the same.
TEST(CliFiles, ReplaceInPlaceSavesOnlyWhatChanges)
{
    tempdir dir;
    const maptree tree(dir);
    namespace fs = std::filesystem;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    std::vector<bytes> before;
    std::vector<fs::file_time_type> times;  // as the file system keeps them
    for (const std::string& path : tree.all()) {
        fs::last_write_time(fs::u8path(path), old);
        times.push_back(fs::last_write_time(fs::u8path(path)));
        before.push_back(readfile(path));
    }
    // what each file becomes, as replace FILE OUT makes it
    std::string lines;
    std::vector<bytes> after;
    for (const std::string& path : tree.all()) {
        const result one = ds1tool(
            dir, {"replace", path, dir / "out.ds1", "--props", "152,*,0-1,*", "--with", "*,*,*,7", "--map", "2"});
        if (one.code != 0 || one.out == "0\n") {
            after.push_back(readfile(path));
            continue;
        }
        lines += path + "\t" + one.out;
        after.push_back(readfile(dir / "out.ds1"));
    }
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> replace = {"--props", "152,*,0-1,*", "--with", "*,*,*,7", "--map", "2"};
    for (const char* form : {"--dry-run", "--in-place"}) {
        const result r = ds1tool(dir, std::vector<std::string>{"replace", form, tree.root, "--jobs", "8"} + replace);
        EXPECT_EQ(r.code, 2) << form;
        EXPECT_EQ(r.out, lines) << form;
        EXPECT_EQ(r.err, tree.failures()) << form;
        const std::vector<std::string> all = tree.all();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const bool changed = std::string(form) == "--in-place" && after[i] != before[i];
            EXPECT_TRUE(readfile(all[i]) == (changed ? after[i] : before[i])) << form << " " << all[i];
            EXPECT_EQ(fs::last_write_time(fs::u8path(all[i])) == times[i], !changed) << form << " " << all[i];
        }
    }
    // once more, nothing is left to change
    const result again = ds1tool(dir, std::vector<std::string>{"replace", "--in-place", tree.root} + replace);
    EXPECT_EQ(again.out, "");
}

// The three-way merge: a table of cases, each checked byte for byte.
TEST(CliFiles, MergeTakesWhatEachSideChanged)
{
    tempdir dir;
    // three maps of 3 x 2
    const auto base = [] {
        ds1builder b;
        b.names = {"floor", "wall"};
        b.endpart = {1, 2, 3};
        return b;
    };
    using edit = std::function<void(ds1builder&)>;
    const auto withcell = [](int L0, int x0, int y0, std::uint8_t v) -> edit {
        return [=](ds1builder& b) {
            b.prop = [=, prop = b.prop](int L, int x, int y, int k) {
                return L == L0 && x == x0 && y == y0 ? std::uint8_t(v + k) : prop(L, x, y, k);
            };
        };
    };
    const auto both = [](edit a, edit b) -> edit {
        return [=](ds1builder& d) {
            a(d);
            b(d);
        };
    };
    const edit none = [](ds1builder&) {};
    const edit act5 = [](ds1builder& b) { b.act = 5; };
    const edit act6 = [](ds1builder& b) { b.act = 6; };
    const edit type9 = [](ds1builder& b) { b.filetype = 9; };
    const edit names1 = [](ds1builder& b) { b.names = {"floor"}; };
    const edit names3 = [](ds1builder& b) { b.names.push_back("door"); };
    const edit end1 = [](ds1builder& b) { b.endpart = {9}; };
    const edit end2 = [](ds1builder& b) { b.endpart = {1, 2, 3, 4}; };
    const edit wider = [](ds1builder& b) { b.xsize = 4; };
    const edit taller = [](ds1builder& b) { b.ysize = 3; };
    const edit moremaps = [](ds1builder& b) { b.objmaps = 2; };
    // maps 1 and 2 swapped, as Map > Move map up does
    const edit swapped = [](ds1builder& b) {
        b.prop = [prop = b.prop](int L, int x, int y, int k) { return prop(L == 1 ? 2 : L == 2 ? 1 : L, x, y, k); };
    };
    // every map's cells one column to the right, as resize --size 3,2 --offset 1,0
    const edit shifted = [](ds1builder& b) {
        b.prop = [prop = b.prop](int L, int x, int y, int k) { return x ? prop(L, x - 1, y, k) : std::uint8_t(0); };
    };
    // every cell of map 2 new
    const edit rewritten = [](ds1builder& b) {
        b.prop = [prop = b.prop](int L, int x, int y, int k) {
            return L == 2 ? std::uint8_t(200 + x + k) : prop(L, x, y, k);
        };
    };
    // the rectangle from x0, y0 to x1, y1 of map L0 filled
    const auto filled = [](int L0, int x0, int y0, int x1, int y1, std::uint8_t v) -> edit {
        return [=](ds1builder& b) {
            b.prop = [=, prop = b.prop](int L, int x, int y, int k) {
                return L == L0 && x >= x0 && x <= x1 && y >= y0 && y <= y1 ? std::uint8_t(v + k) : prop(L, x, y, k);
            };
        };
    };
    // a side's cells as the other side's shape lays them out: the builder's
    // pattern of cells is the same for every shape
    struct {
        const char* name;
        edit ours, theirs, merged;  // merged: the base edited to what OUT holds
        const char* favour;
        int code;
        std::string out, err;
    } cases[] = {
        {"nothing changed", none, none, none, "", 0, "", ""},
        {"one side's cell", withcell(2, 1, 1, 50), none, withcell(2, 1, 1, 50), "", 0, "", ""},
        {"each side a cell", withcell(1, 0, 0, 50), withcell(3, 2, 1, 60),
         both(withcell(1, 0, 0, 50), withcell(3, 2, 1, 60)), "", 0, "", ""},
        {"both the same cell alike", withcell(2, 0, 1, 50), withcell(2, 0, 1, 50), withcell(2, 0, 1, 50), "", 0, "",
         ""},
        {"the same cell differently", both(withcell(2, 0, 1, 50), withcell(1, 1, 0, 70)), withcell(2, 0, 1, 60),
         both(withcell(2, 0, 1, 50), withcell(1, 1, 0, 70)), "", 1,
         "map 2 (0,1): base 4c89c603 ours 32333435 theirs 3c3d3e3f\n1 conflict (1 cell)\n", ""},
        {"the same cell differently, theirs favoured", withcell(2, 0, 1, 50), withcell(2, 0, 1, 60),
         withcell(2, 0, 1, 60), "theirs", 0, "",
         "map 2 (0,1): base 4c89c603 ours 32333435 theirs 3c3d3e3f\n1 conflict (1 cell), resolved by --favour "
         "theirs\n"},
        {"header values", act5, type9, both(act5, type9), "", 0, "", ""},
        {"a header value differently", act5, both(act6, type9), both(act5, type9), "ours", 0, "",
         "act: base 1 ours 5 theirs 6\n1 conflict, resolved by --favour ours\n"},
        {"names and a cell", names1, withcell(1, 2, 1, 80), both(names1, withcell(1, 2, 1, 80)), "", 0, "", ""},
        {"names differently", names1, names3, names3, "theirs", 0, "",
         "names\n1 conflict, resolved by --favour theirs\n"},
        {"end part and a value", end1, act5, both(end1, act5), "", 0, "", ""},
        {"end part differently", end1, end2, end1, "", 1, "endpart\n1 conflict\n", ""},
        {"a resize on one side, a value on the other", act5, wider, both(act5, wider), "", 0, "", ""},
        {"more maps on one side, names on the other", moremaps, names3, both(moremaps, names3), "", 0, "", ""},
        {"both resized alike", both(wider, act5), wider, both(wider, act5), "", 0, "", ""},
        {"a resize on one side, a cell on the other", wider, withcell(1, 0, 0, 50), wider, "", 1, "shape\n1 conflict\n",
         ""},
        {"a resize on one side, a cell on the other, theirs favoured", wider, both(withcell(1, 0, 0, 50), act5),
         both(withcell(1, 0, 0, 50), act5), "theirs", 0, "", "shape\n1 conflict, resolved by --favour theirs\n"},
        {"resized differently on both sides", both(wider, act5), both(taller, type9), both(wider, act5), "", 1,
         "shape\n1 conflict\n", ""},
        {"resized alike with other cells", both(wider, withcell(1, 0, 0, 1)), wider, both(wider, withcell(1, 0, 0, 1)),
         "", 1, "shape\n1 conflict\n", ""},
        // the maps aligned before their cells merge
        {"maps swapped by ours, a cell of map 2 by theirs", swapped, withcell(2, 1, 1, 50),
         both(withcell(2, 1, 1, 50), swapped), "", 0, "", ""},
        {"maps swapped by theirs, a cell of map 1 and the act by ours", both(withcell(1, 2, 0, 50), act5), swapped,
         both(both(withcell(1, 2, 0, 50), act5), swapped), "", 0, "", ""},
        {"maps swapped alike on both sides", swapped, swapped, swapped, "", 0, "", ""},
        {"cells moved a column by ours, a cell by theirs", shifted, withcell(3, 1, 1, 50),
         both(withcell(3, 1, 1, 50), shifted), "", 0, "", ""},
        {"cells moved by ours, a cell moved off the map edited by theirs", shifted, withcell(1, 2, 0, 50), shifted, "",
         1, "map 1: moved 1,0 by ours, edited by theirs in 1 cell moved off it\n1 conflict\n", ""},
        {"maps swapped by ours, cells moved by theirs", swapped, shifted, swapped, "", 1,
         "shape: the maps moved differently by ours and by theirs\n1 conflict\n", ""},
        {"map 2 rewritten by ours, a cell of it by theirs", rewritten, withcell(2, 0, 0, 50), rewritten, "", 1,
         "map 2: rewritten by ours (100% of its cells), edited by theirs\n1 conflict\n", ""},
        {"map 2 rewritten by ours, a cell of it by theirs, theirs favoured", rewritten, withcell(2, 0, 0, 50),
         withcell(2, 0, 0, 50), "theirs", 0, "",
         "map 2: rewritten by ours (100% of its cells), edited by theirs\n1 conflict, resolved by --favour "
         "theirs\n"},
        {"map 2 rewritten by theirs, map 1 by ours", withcell(1, 0, 0, 50), rewritten,
         both(withcell(1, 0, 0, 50), rewritten), "", 0, "", ""},
        // a rectangle and a run, not a line a cell
        {"a row of map 1 and a column of map 3 filled differently",
         both(filled(1, 0, 0, 2, 0, 50), filled(3, 1, 0, 1, 1, 50)),
         both(filled(1, 0, 0, 2, 0, 60), filled(3, 1, 0, 1, 1, 60)),
         both(filled(1, 0, 0, 2, 0, 50), filled(3, 1, 0, 1, 1, 50)), "", 1,
         "map 1 (0,0)-(2,0): 3 cells\nmap 3 (1,0)-(1,1): 2 cells\n2 conflicts (5 cells)\n", ""},
        {"map 2 filled differently on both sides", filled(2, 0, 0, 2, 1, 50), filled(2, 0, 0, 2, 1, 60),
         filled(2, 0, 0, 2, 1, 50), "", 1,
         "map 2: rewritten by ours (100% of its cells) and by theirs (100% of its cells)\n1 conflict\n", ""},
    };
    const auto made = [&](const edit& e) {
        ds1builder b = base();
        e(b);
        return b.build();
    };
    writefile(dir / "base.ds1", made(none));
    for (const auto& c : cases) {
        writefile(dir / "ours.ds1", made(c.ours));
        writefile(dir / "theirs.ds1", made(c.theirs));
        std::vector<std::string> args = {"merge", dir / "base.ds1", dir / "ours.ds1", dir / "theirs.ds1",
                                         "-o",    dir / "out.ds1"};
        if (*c.favour)
            args = args + std::vector<std::string>{"--favour", c.favour};
        const result r = ds1tool(dir, args);
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_TRUE(readfile(dir / "out.ds1") == made(c.merged)) << c.name;
        // the sides swapped, with the other favoured: the same file
        std::vector<std::string> swappedargs = args;
        std::swap(swappedargs[2], swappedargs[3]);
        const std::string other = std::string(c.favour) == "theirs" ? "ours" : "theirs";
        if (*c.favour)
            swappedargs.back() = other;
        else
            swappedargs = swappedargs + std::vector<std::string>{"--favour", other};
        ds1tool(dir, swappedargs);
        EXPECT_TRUE(readfile(dir / "out.ds1") == made(c.merged)) << c.name << ", the sides swapped";
    }

    // --name NAME (git's %P) names the file in every line; a file added on
    // both sides (an empty BASE) merges two ways
    writefile(dir / "empty.ds1", {});
    writefile(dir / "ours.ds1", made(both(act5, withcell(1, 0, 0, 50))));
    writefile(dir / "theirs.ds1", made(both(act6, withcell(1, 0, 0, 50))));
    const result added = ds1tool(dir, {"merge", dir / "empty.ds1", dir / "ours.ds1", dir / "theirs.ds1", "-o",
                                       dir / "out.ds1", "--name", "maps/town\t1.ds1"});
    EXPECT_EQ(added.code, 1) << added.err;
    EXPECT_EQ(added.out, "\"maps/town\\t1.ds1\": act: ours 5 theirs 6\n\"maps/town\\t1.ds1\": 1 conflict\n");
    EXPECT_TRUE(readfile(dir / "out.ds1") == made(both(act5, withcell(1, 0, 0, 50))));
    writefile(dir / "theirs.ds1", made(withcell(2, 1, 0, 60)));
    const result cells = ds1tool(dir, {"merge", dir / "empty.ds1", dir / "ours.ds1", dir / "theirs.ds1", "-o",
                                       dir / "out.ds1", "--name", "town.ds1", "--favour", "theirs"});
    EXPECT_EQ(cells.code, 0) << cells.err;
    EXPECT_EQ(cells.out, "");
    EXPECT_EQ(cells.err, "town.ds1: act: ours 5 theirs 1\ntown.ds1: map 1 (0,0): ours 32333435 theirs 205d9ad7\n"
                         "town.ds1: map 2 (1,0): ours 4683c0fd theirs 3c3d3e3f\n"
                         "town.ds1: 3 conflicts (2 cells), resolved by --favour theirs\n");
    EXPECT_TRUE(readfile(dir / "out.ds1") == made(withcell(2, 1, 0, 60)));

    // trouble: exit 2, nothing written; also when the lines cannot be
    // written
    writefile(dir / "ours.ds1", made(act5));
    writefile(dir / "theirs.ds1", made(act6));
    std::filesystem::remove(dir / "out.ds1");
    const result missing =
        ds1tool(dir, {"merge", dir / "base.ds1", dir / "none.ds1", dir / "theirs.ds1", "-o", dir / "out.ds1"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "ds1tool: " + (dir / "none.ds1") + ": File not found.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.ds1"));

    // --png: the merged map 2, where the conflict is, 3 x 2 cells of 8 pixels
    writefile(dir / "ours.ds1", made(withcell(2, 0, 1, 50)));
    writefile(dir / "theirs.ds1", made(withcell(2, 0, 1, 60)));
    const result drawn = ds1tool(dir, {"merge", dir / "base.ds1", dir / "ours.ds1", dir / "theirs.ds1", "-o",
                                       dir / "out.ds1", "--png", dir / "out.png"});
    EXPECT_EQ(drawn.code, 1);
    const bytes png = readfile(dir / "out.png");
    ASSERT_GE(png.size(), 24u);
    const auto word = [&](std::size_t at) {
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(word(16), 3 * 8 + 2);  // three cells and two lines between them
    EXPECT_EQ(word(20), 2 * 8 + 1);  // one map
}

}  // namespace
