// Feeds arbitrary bytes to the block reader, as the clipboard's paste and
// `ds1tool paste` take them. Each input either reads as a block whose text
// reads back to the same cells and holes and prints the same text again;
// which pasted onto a map copies out as its cells, with the map's cells
// unchanged under its holes, and is undone to the cells before; and which
// turned over twice, or a quarter four times, is itself again. Or it is
// refused with a ds1error of code invalidnumeric whose message names the
// line and column in readable UTF-8. Anything else (another exception, a
// crash, a leak, a hang) is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blocktext.h"
#include "edits/blockturn.h"
#include "edits/edithistory.h"
#include "edits/editops.h"
#include "format/ds1error.h"
#include "wellformed.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

// The same cells and the same holes (a block without holes has none).
bool samecells(const cellblock& a, const cellblock& b)
{
    const auto holes = [](const cellblock& c) {
        return c.holes.empty() ? std::vector<bool>(c.cells.size(), false) : c.holes;
    };
    return a.width == b.width && a.height == b.height && a.cells.size() == b.cells.size() &&
           std::memcmp(a.cells.data(), b.cells.data(), 4 * a.cells.size()) == 0 && holes(a) == holes(b);
}

constexpr cellt filler{{0xEE, 0xEE, 0xEE, 0xEE}};

// One map of the largest size, every cell filler.
ds1t& largestmap()
{
    static const std::unique_ptr<ds1t> ds1 = [] {
        auto d = ds1t::create();
        d->xsize = d->ysize = ds1t::maxside - 1;
        d->sizemaps();
        for (int y = 0; y < ds1t::maxside; ++y)
            for (int x = 0; x < ds1t::maxside; ++x)
                d->setcell(1, x, y, filler);
        return d;
    }();
    return *ds1;
}

bool isfiller(const cellt& c)
{
    return std::memcmp(c.props, filler.props, 4) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cellblock block;
    try {
        block = readblock(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ds1error& e) {
        const std::string message = e.what();
        if (e.code() != ioerr::invalidnumeric)
            finding("a refusal of another code", message);
        if (!message.starts_with("line ") || message.find(", column ") == std::string::npos)
            finding("a refusal without its place", message);
        if (!wellformedutf8(message))
            finding("a refusal that is not UTF-8", message);
        for (char c : message)
            if (std::uint8_t(c) < 0x20 || c == 0x7F)
                finding("a refusal with a control character", message);
        return 0;
    }
    if (block.width < 1 || block.height < 1 || block.width > ds1t::maxside || block.height > ds1t::maxside ||
        block.cells.size() != std::size_t(block.width) * std::size_t(block.height) ||
        (!block.holes.empty() && block.holes.size() != block.cells.size()))
        finding("a block of a wrong shape", std::to_string(block.width) + " x " + std::to_string(block.height) + ", " +
                                                std::to_string(block.cells.size()));

    // its text, with either line end, reads back to the same cells and the same text
    for (const char* newline : {"\n", "\r\n"}) {
        const std::string text = blocktext(block, newline);
        try {
            const cellblock back = readblock(text);
            if (!samecells(back, block))
                finding("the block's text reads back to other cells");
            if (blocktext(back, newline) != text)
                finding("the block's text prints differently read back");
        } catch (const ds1error& e) {
            finding("the block's text is refused", e.what());
        }
    }

    // pasted, it copies out as its cells, the map's own under its holes;
    // undone, the map is as it was
    ds1t& ds1 = largestmap();
    edithistory history;
    history.record(pastestep(ds1, 1, 0, 0, block));
    const cellblock pasted = copyout(ds1, 1, {0, 0, block.width - 1, block.height - 1});
    for (int y = 0; y < block.height; ++y)
        for (int x = 0; x < block.width; ++x)
            if (block.hole(x, y) ? !isfiller(pasted.at(x, y))
                                 : std::memcmp(pasted.at(x, y).props, block.at(x, y).props, 4) != 0)
                finding("the pasted block copies out as other cells");
    history.undo(ds1);
    const cellblock after = copyout(ds1, 1, {0, 0, block.width - 1, block.height - 1});
    for (const cellt& c : after.cells)
        if (!isfiller(c))
            finding("the paste undone leaves a cell changed");

    // turned over twice, or a quarter round four times, it is itself again
    for (const blockturn turn : {blockturn::leftright, blockturn::topbottom, blockturn::clockwise}) {
        cellblock turned = block;
        for (int k = 0; k < (turnsside(turn) ? 4 : 2); ++k)
            turned = turnedblock(turned, turn);
        if (!samecells(turned, block))
            finding("a block turned round is not itself again");
    }
    if (!samecells(turnedblock(turnedblock(block, blockturn::clockwise), blockturn::anticlockwise), block))
        finding("a block turned and turned back is not itself again");
    return 0;
}
