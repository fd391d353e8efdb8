// The maps the grid shows and how strongly each shows, as the layers panel
// sets them: the map edited, on top at full strength with its letters (the
// tools paint it, the inspector and Find's "this map" read it), and each
// other map of the document shown or hidden (its eye; hidden at first) at
// a strength of 100, 66 or 33 percent (33 at first). The grid draws the
// maps shown the first at the bottom, the map edited last, each laid over
// what is beneath at its strength (layerblend.h: a cell of 0 0 0 0 lays
// nothing); with no other map shown a cell shows the map edited's colour
// alone, as ever. View > Map beneath is the case of one other map shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "format/ds1.h"
#include "layerblend.h"
#include "palette.h"

enum class mapstrength { full, faint };

// What the grid shows at a cell: the letter of the map edited's cell, and
// the colour of the cell: the map edited's own where its cell lays one (or
// where no other map shows), else the other maps shown blended there, seen
// faint beneath it (the letter view shows those too).
struct cellsight {
    std::uint8_t letter = 0;  // the first byte of the map edited's cell
    // the first byte of the top map whose colour the cell shows (the map
    // edited's own where none lays one)
    std::uint8_t colour = 0;
    mapstrength strength = mapstrength::full;  // faint: the colour is the other maps'
    rgb shade = palette[0];                    // the colour itself
    bool operator==(const cellsight&) const = default;
};

// The cells of map map that lay a colour: all but those of 0 0 0 0 (the
// layers panel counts them); 0 for a map the document lacks.
std::size_t laidcells(const ds1t& ds1, int map);

class mapsshown {
public:
    // The strengths a map shows at, strongest first.
    static constexpr std::array<int, 3> strengths{100, 66, 33};

    // The map edited: the selector's map, which may lie beyond the
    // document's maps before the first load (its cells then read 0).
    int edited() const { return edited_; }
    void edit(int map) { edited_ = map; }

    // A map's eye and its strength in percent (one of strengths; another
    // value becomes the nearest of them), maps 1 to ds1t::maxmaps; a map
    // beyond them reads hidden and changes nothing. The map edited shows
    // whatever its eye says; its eye and strength count once another map is
    // edited.
    bool shows(int map) const { return inrange(map) && maps_[std::size_t(map - 1)].shows; }
    void shows(int map, bool on);
    int strength(int map) const { return inrange(map) ? maps_[std::size_t(map - 1)].strength : strengths.back(); }
    void strength(int map, int percent);
    // The strength a step from percent: stronger (by 1) or weaker (by -1),
    // stopping at the ends, or (by 0) the next weaker one, round from the
    // weakest to the strongest.
    static int stepped(int percent, int by);

    // The map seen beneath: the one other map shown, 0 when none or more
    // than one is. beneath(map, count) shows map alone beneath at 33 percent
    // (none for 0, the map edited or a map the document of count maps
    // lacks), every other map hidden.
    int beneath() const;
    void beneath(int map, int count);
    // The maps of a document of count maps: the map edited the last one at
    // most, the maps beyond them hidden.
    void fit(int count);

    // Whether a map other than the map edited shows.
    bool others() const;
    // The maps laid, bottom up: each other map shown by its number, then the
    // map edited at full strength.
    std::vector<shownlayer> laid() const;

    // What the grid shows at cell (col, row), and for out.size() cells of
    // row row from column col on (as far as the map's columns go).
    cellsight sight(const ds1t& ds1, int col, int row) const;
    void sightrow(const ds1t& ds1, int row, int col, std::span<cellsight> out) const;

private:
    static bool inrange(int map) { return map >= 1 && map <= ds1t::maxmaps; }

    struct eye {
        bool shows = false;
        int strength = strengths.back();
    };
    int edited_ = 1;
    std::array<eye, ds1t::maxmaps> maps_{};
};
