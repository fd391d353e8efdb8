// Writes the fuzz targets' seeds into DIR/readds1 (small map files),
// DIR/buildjson (their JSON text and a few broken texts), DIR/blocktext (a
// few blocks of cells, good and bad), DIR/cellpattern (a few patterns and
// replacements, good and bad), DIR/gridstate (a few scripts of input) and
// DIR/typedtext (tile names, orders and numbers as typed) and DIR/merge (a
// few bases and edits of each side).
#include <filesystem>
#include <string>

#include "ds1json.h"
#include "format/ds1error.h"
#include "format/readds1.h"
#include "seeds.h"

namespace {

bytes text(const std::string& t)
{
    return bytes(t.begin(), t.end());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    for (const char* sub :
         {"/readds1", "/buildjson", "/blocktext", "/cellpattern", "/gridstate", "/typedtext", "/merge"})
        std::filesystem::create_directories(dir + sub);

    for (const auto& [name, data] : seedfiles()) {
        const std::string file = dir + "/readds1/" + name;
        writefile(file, data);
        try {
            std::string json;
            dumpjson(*readds1(file), [&](std::string_view piece) { json += piece; });
            writefile(dir + "/buildjson/" + name.substr(0, name.find('.')) + ".json", text(json));
        } catch (const ds1error&) {
            // a seed the reader refuses has no text form
        }
    }
    const std::pair<const char*, const char*> broken[] = {
        {"empty.json", "{}"},
        {"unclosed.json", "{\"filetype\": [1, {\"hex\": \"zz\"}"},
        {"shortrow.json", R"({"filetype": 1, "xsize": 1, "ysize": 0, "act": 0, "num": 1, "names": [{"hex": "41c3"}],)"
                          R"( "objmaps": 1, "floormaps": 0, "maps": [["00000000"]], "endpart": ["00"]})"},
        {"types.json", R"({"filetype": 1.5, "xsize": -1, "ysize": null, "act": true, "num": "2", "names": {}})"},
    };
    for (const auto& [name, json] : broken)
        writefile(dir + "/buildjson/" + name, text(json));

    // blocks as the clipboard and ds1tool area hold them, and a few that are not
    std::string row;
    for (int x = 0; x < 256; ++x)
        row += (x ? "\t" : "") + std::string(x % 2 ? "0a0b0c0d" : "98000000");
    const std::pair<const char*, std::string> blocks[] = {
        {"cell", "98000000\n"},
        {"area", "98000000\t0a0b0c0d\t00000000\n00000000\tffffffff\t12345678\n"},
        {"windows", "\xEF\xBB\xBF"
                    "98000000\t0A0B0C0D\r\nFFFFFFFF\t00000000"},
        {"widest", row + "\n"},
        {"ragged", "98000000\t0a0b0c0d\n00000000\n"},
        {"tabs", "98000000\t\t0a0b0c0d\t\n"},
        {"json", "a0656667 a16f7071 a2797a7b\n"},
        {"holes", "98000000\t........\n........\t0a0b0c0d\r\n........\t........\n"},
        {"nearhole", ".......\t.........\t........x\n"},
    };
    for (const auto& [name, block] : blocks)
        writefile(dir + "/blocktext/" + name, text(block));

    // patterns and replacements as ds1tool takes them, and as the dialogs'
    // fields (one a line)
    const std::pair<const char*, std::string> patterns[] = {
        {"pattern", "152,*,0-3,*"},         {"any", "*,*,*,*"},         {"ends", "0-255,255,0,1-254"},
        {"spaces", " 1 ,\t2 - 3 , * ,007"}, {"replacement", "*,7,*,0"}, {"fields", "152\n*\n0-3\n*"},
        {"backwards", "5-3,*,*,*"},         {"short", "1,2,3"},         {"long", "1,2,3,4,5"},
        {"bad", "x,256,-1,0x10"},
    };
    for (const auto& [name, pattern] : patterns)
        writefile(dir + "/cellpattern/" + name, text(pattern));

    // op bytes as fuzz_gridstate.cpp reads them
    const std::pair<const char*, bytes> scripts[] = {
        // a 200 x 160 pixel grid of 40 x 30 cells; a left drag out to the
        // right and down, three ticks, the release
        {"drag", {8, 50, 40, 10, 10, 8, 0, 0, 3, 3, 1, 100, 100, 3, 3, 3, 2, 0, 90, 90}},
        // keys and the wheel over a scrolled grid
        {"keys",
         {8, 30, 30, 10, 40, 40, 9, 5, 5, 4, 1, 4, 0x83, 4, 5, 4, 0x86, 5, 8, 0x85, 0xFF, 0x88, 0xFF, 0xFF, 0xFF}},
        // right and middle presses, a double-click, releases off the grid
        {"buttons", {8, 20, 20, 0, 1, 3, 3, 2, 1, 0x80, 0x90, 0x01, 0, 2, 4, 4, 2, 2, 4, 4, 0, 0x80, 2, 2, 2, 0, 2, 2}},
        // a large grid zoomed out during a left drag, ticks at the smallest
        // size, the wheel zooming in, the colour view, back to 16
        {"zoom", {10,   80,   80, 8,   50,  40, 12, 30, 20, 0,   0,   5,  5,  0x8D, 0x8D, 0x8D,
                  0x8D, 0x8D, 1,  100, 100, 3,  3,  2,  0,  100, 100, 15, 32, 0xCE, 13,   14}},
        // a selection: Shift+Right, Shift+Down, a Shift drag out to the
        // right with ticks, the whole grid, a double-click
        {"selection", {8,  50,   40, 10, 10,  8,   4, 0x41, 4, 0x43, 0, 0x42, 5, 5, 1, 100,  20, 3, 3, 2, 0, 100,
                       20, 0x8E, 0,  0,  100, 100, 0, 0,    5, 5,    2, 0,    5, 5, 0, 0x81, 5,  5, 2, 0, 5, 5}},
        // a selection zoomed through every step and the colour view: the
        // far corner by Shift+End and Shift+PageDown, zoom in and out, the
        // wheel with Ctrl, Ctrl+K, back to 16
        {"zoomselection", {8,  50, 40,   10,   30,   30,   12,   3,    4,  4,    0x47, 4,  0x45, 13,
                           13, 13, 0x8D, 0x8D, 0x8D, 0x8D, 0x8D, 0x8D, 15, 0x20, 0xCE, 13, 14,   0x8E}},
        // the mouse lost during a left drag, a Shift drag and a right press,
        // each released elsewhere afterwards; then a fresh click
        {"lostcapture", {8,  50, 40,   10, 10, 8, 0, 0, 3, 3, 1, 20,   20, 0x83, 2, 0, 30, 30, 0, 0x42, 5, 5, 1, 25,
                         10, 3,  0x83, 2,  0,  0, 0, 0, 1, 4, 4, 0x83, 2,  1,    4, 4, 0,  0,  6, 6,    2, 0, 6, 6}},
        // the tools on a 200 x 160 pixel grid of 12 x 9 cells: a brush
        // stroke out of the grid and back, a block brush stamped, a line, a
        // rectangle, a fill and a Shift+fill, a pick dragged, a right-button
        // pick, undo, redo, another map, the pointer leaving
        {"tools",
         {8,    50, 40, 10, 12,   9,    0x43, 1,    0,    0,    10, 10,   1,  100,  20, 1,  0x90, 0x90, 1,  40,
          40,   2,  0,  40, 40,   0x53, 5,    1,    2,    3,    0,  1,    2,  0,    60, 60, 2,    0,    60, 60,
          0x43, 3,  0,  0,  5,    5,    1,    90,   70,   2,    0,  90,   70, 0x43, 4,  0,  0,    20,   20, 1,
          80,   80, 2,  0,  80,   80,   0x43, 5,    0,    0,    30, 30,   2,  0,    30, 30, 0,    0x40, 30, 30,
          2,    0,  30, 30, 0x43, 6,    0,    0,    10,   10,   1,  50,   50, 2,    0,  50, 50,   0,    1,  70,
          70,   2,  1,  70, 70,   0x63, 0,    0x63, 0,    0x63, 1,  0x63, 2,  0x43, 1,  0,  0,    20,   20, 0x63,
          0,    2,  0,  20, 20,   0x73, 0x63, 3,    0x43, 0,    0,  0,    20, 20,   2,  0,  40,   40}},
        // the selection tools on a grid of 12 x 9 cells: the Wand, Same with
        // Shift, the Wand with Ctrl; Delete, Copy and Paste, a turn of the
        // cells selected and of the brush, Space with Shift and Ctrl, map 2
        // shown, Select all and the inverse, a Select drag, a brush stroke
        // clipped to it, undo, undo, redo
        {"selections",
         {8,  50,   40,   6,    12, 7,    9,    0x43, 8,    0,    0,  8,    8,    2,    0,    8,    8,    0x43,
          9,  0,    0x42, 40,   24, 2,    0x42, 40,   24,   0x43, 8,  0,    0x21, 20,   20,   2,    0x21, 20,
          20, 0x63, 7,    0x63, 8,  0x63, 11,   2,    0x63, 12,   0,  0x63, 13,   3,    0x63, 14,   0x81, 0x63,
          4,  0x63, 6,    0x43, 7,  0,    0,    10,   10,   1,    30, 30,   2,    0,    30,   30,   0x43, 1,
          0,  0,    5,    5,    1,  40,   40,   2,    0,    40,   40, 0x63, 0,    0x63, 0,    0x63, 1}},
    };
    for (const auto& [name, script] : scripts)
        writefile(dir + "/gridstate/" + name, script);

    // the reader's byte, two counts or a field's byte, then the text (as
    // fuzz_typedtext.cpp reads them)
    const std::pair<const char*, std::string> typed[] = {
        {"names", std::string("\0\0\0", 3) + "floor\nStra\xC3\x9F"
                                             "e\r\ncaf\xC3\xA9 \xE2\x82\xAC\n\n"},
        {"badname", std::string("\0\0\0", 3) + "a\nka\xC4\x81rta\n"},
        {"order", std::string("\1\4\5", 3) + "1, 2,0,5,5,3"},
        {"keep", std::string("\1\2\7", 3) + " "},
        {"value", std::string("\2\6\0", 3) + " -255 "},
        {"count", std::string("\2\2\0", 3) + "9"},
    };
    for (const auto& [name, t] : typed)
        writefile(dir + "/typedtext/" + name, text(t));

    // a base's bytes (sizes, counts, header, names, end part, cells), then
    // each side's count of edits and theirs, then a move of one side (as
    // fuzz_merge.cpp reads them)
    std::vector<bytes> merges;
    for (std::uint8_t kind = 0; kind < 9; ++kind) {
        bytes b = {3, 2, 1, 1, 7, 1, 2, 1, 2, 1, 9};
        for (int k = 0; k < 5 * 12 * 4; ++k)
            b.push_back(std::uint8_t(k * 37 % 251));
        for (const bytes& edits : {bytes{1, 0, 2, 1, 1, 200}, bytes{2, kind, 1, 2, 0, 3, 1, 1, 1, 5}})
            b.insert(b.end(), edits.begin(), edits.end());
        b.insert(b.end(), {std::uint8_t(kind % 2), 3, 4, 1, 0, 1, 7});
        merges.push_back(b);
    }
    for (std::size_t i = 0; i < merges.size(); ++i)
        writefile(dir + "/merge/seed" + std::to_string(i), merges[i]);
    return 0;
}
