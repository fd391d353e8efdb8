/*
 * Builds the table of all menus, tying each command to a method of the form. The functions in it
 * capture the form by reference and read its state at the moment they are called, so the table can
 * be built once and asked again whenever a menu is refreshed, but it must not outlive the form.
 * The Tools menu and the Map beneath submenu are made by loops over the tools and the map numbers;
 * the other menus are written out row by row.
 */
#include "commandtable.h"

#include <string>

#include "blocktext.h"
#include "format/ds1error.h"
#include "tclipboard.h"

namespace {

// Whether the clipboard holds a block of cells that Paste can take.
bool clipboardblock()
{
    // The block read is thrown away; what counts is whether readblock throws. Errors other than
    // ds1error pass on to the caller. This runs each time the state of Paste or of the clipboard
    // brush command is asked for, and blockreadmost bounds how much text is fetched for it.
    try {
        readblock(Clipboard.AsTextUpTo(blockreadmost));
        return true;
    } catch (const ds1error&) {
        return false;
    }
}

// The Tools menu: a radio item a tool, with its key on the grid, and the
// brush's cell.
std::vector<command> toolmenu(TForm1& form)
{
    std::vector<command> menu;
    for (const toolinfo& t : alltools) {
        command c;
        // the tool's key is the letter it is underlined by ("P&ick"); a
        // name without it has none ("Select", M)
        const std::string name(t.name);
        // The capital is tried first, then the small letter. For the key I, "Pick" has no 'I', so
        // 'i' is found at 1 and the caption becomes "P&ick". When neither is found, the name is
        // used without a "&".
        std::size_t at = name.find(t.key);
        if (at == std::string::npos)
            at = name.find(char(t.key - 'A' + 'a'));
        c.caption = at == std::string::npos ? name : name.substr(0, at) + "&" + name.substr(at);
        // No modifier is set, so the letter pressed with Ctrl, Alt or Shift does not choose the
        // tool.
        c.keys = {commandkey{t.key}};
        c.scope = keyscope::grid;
        // Copied out so that the functions below hold the value itself and not a reference to the
        // loop's element.
        const toolkind kind = t.kind;
        c.run = [&form, kind] { form.choosetool(kind); };
        // Compared with the tool in use at each call, so choosing a tool by any way moves the
        // radio mark at the next refresh.
        c.checked = [&form, kind] { return form.editor.tools().Tool() == kind; };
        c.radio = true;
        menu.push_back(std::move(c));
    }
    // Has no keys and no run; keytable knows a separator by the caption "-" and skips it. The same
    // object is copied in wherever this menu needs a line.
    command line;
    line.caption = "-";
    menu.push_back(line);
    // Space as a click of the tool in use, with Shift, Ctrl or both held
    const auto points = [&form] { return form.editor.tools().Points(); };
    // Taking cells away or keeping those in both has a meaning only for a tool that selects, so
    // the two entries with Ctrl use this test in place of points.
    const auto selecting = [&form] { return selects(form.editor.tools().Tool()); };
    struct applied {
        const char* caption;
        bool ctrl, shift, selectsonly;
    };
    for (const applied& a :
         {applied{"&Apply tool", false, false, false}, applied{"Apply tool as S&hift+click", false, true, false},
          applied{"Apply tool as C&trl+click", true, false, true},
          applied{"Apply tool as Ctrl+Shift+clic&k", true, true, true}}) {
        command apply;
        apply.caption = a.caption;
        // The order is key, ctrl, shift; alt and anyshift stay false. Shift is thus compared
        // exactly, and each of the four presses of Space matches just one of these entries.
        apply.keys = {commandkey{TKeyPress::Space, a.ctrl, a.shift}};
        apply.scope = keyscope::grid;
        // The two lambdas have different types, so both are wrapped in std::function to give the
        // conditional a common type.
        apply.enabled = a.selectsonly ? std::function<bool()>(selecting) : std::function<bool()>(points);
        // applytool takes shift before ctrl, the reverse of the order in applied and commandkey.
        // Both are bool, so a swap would compile unnoticed. The struct is captured by value
        // because the list it comes from is gone after the loop.
        apply.run = [&form, a] { form.applytool(a.shift, a.ctrl); };
        menu.push_back(std::move(apply));
    }
    menu.push_back(line);
    // the brush turned: X, Y, Z and Shift+Z
    struct turned {
        const char* caption;
        commandkey key;
        blockturn how;
    };
    // In {'Z', false, true} the flags are ctrl and shift. Plain Z has shift false and is compared
    // exactly, so Z and Shift+Z reach different turns although they share a letter.
    for (const turned& t : {turned{"Fli&p brush horizontally", {'X'}, blockturn::leftright},
                            turned{"Flip brush &vertically", {'Y'}, blockturn::topbottom},
                            turned{"Rotate brush cl&ockwise", {'Z'}, blockturn::clockwise},
                            turned{"Rotate brush a&nticlockwise", {'Z', false, true}, blockturn::anticlockwise}}) {
        command c;
        c.caption = t.caption;
        c.keys = {t.key};
        c.scope = keyscope::grid;
        // The turn is copied into the function, as t refers to an element of a list that ends with
        // the loop.
        c.run = [&form, how = t.how] { form.turnbrush(how); };
        menu.push_back(std::move(c));
    }
    menu.push_back(line);
    command cell;
    cell.caption = "Brush &cell...";
    // The scope keeps its default and there are no keys, so this command is reached through the
    // menu alone.
    cell.run = [&form] { form.brushcell(); };
    menu.push_back(std::move(cell));
    return menu;
}

// View > Map beneath: None, and a map of the document each, radio items.
std::vector<command> beneathmenu(TForm1& form)
{
    std::vector<command> menu;
    // An item is made for every number up to maxmaps, whatever the document holds now.
    // refreshitems pairs items with commands by position, so the count has to stay fixed while
    // maps come and go; visible does the hiding.
    for (int L = 0; L <= ds1t::maxmaps; ++L) {
        command c;
        // Maps 1 to 9 have their digit as mnemonic, as in "Map &1". From 10 on there is none,
        // since a single digit would already belong to an earlier entry.
        c.caption = L == 0 ? "&None" : L < 10 ? "Map &" + std::to_string(L) : "Map " + std::to_string(L);
        c.run = [&form, L] { form.mapbeneath(L); };
        c.checked = [&form, L] { return form.editor.maps().beneath() == L; };
        c.radio = true;
        // With 3 maps in the document, the items for L from 0 to 3 show and the rest are hidden.
        // Maps count from 1, which leaves 0 free to stand for None.
        c.visible = [&form, L] { return L <= form.editor.document().maplayers(); };
        menu.push_back(std::move(c));
    }
    return menu;
}

}  // namespace

// Each row below follows the constructor of command: caption, keys, scope, ongrid, enabled, run,
// checked, then radio, submenu and visible where given. An empty {} for enabled means the command
// can always act, and for checked that it has no mark. commandof takes the first match, so the
// order of rows matters if two share a key.
std::vector<commandmenu> commandtable(TForm1& form)
{
    const auto key = [](char k) { return commandkey{k}; };
    // Shift must not be held for this one. That keeps Ctrl+Z as Undo apart from Ctrl+Shift+Z as
    // Redo, and Ctrl+S apart from Ctrl+Shift+S.
    const auto ctrl = [](char k) { return commandkey{k, true}; };
    const auto ctrlshift = [](char k) { return commandkey{k, true, true}; };
    // The last flag is anyshift, so Ctrl+Shift+Y redoes just as Ctrl+Y does. A key made this way
    // leaves no room for a separate command on the same key with Shift.
    const auto ctrlanyshift = [](char k) { return commandkey{k, true, false, false, true}; };
    const auto alt = [](char k) { return commandkey{k, false, false, true}; };
    // ongrid stays false here, so this line is for the menu bar only. The separator after Redo is
    // written out in full because it needs ongrid true.
    command line;
    line.caption = "-";
    const keyscope grid = keyscope::grid, notmemo = keyscope::notmemo, anywhere = keyscope::anywhere;
    // Tells whether Select all would change anything. Areas include their last column and row, so
    // in a grid of 10 columns and 8 rows the whole is {0, 0, 9, 7}; with just that area selected
    // and no shape, the command is off.
    const auto sized = [&form] {
        return form.map->Shape() ||
               form.map->Selection() != gridstate::area{0, 0, form.map->ColCount() - 1, form.map->RowCount() - 1};
    };
    // a selection is made: more than the current cell, or a shape
    const auto selected = [&form] {
        // Both ends are inclusive, so left == right and top == bottom means a single cell. Select
        // none and the four turns of cells in the Edit menu depend on this test.
        const gridstate::area a = form.map->Selection();
        return form.map->Shape() || a.left != a.right || a.top != a.bottom;
    };
    // clang-format off
    return {
        {"&File",
         {
             {"&New...", {ctrl('N')}, anywhere, false, {}, [&form] { form.newfile(); }, {}},
             {"&Open...", {ctrl('O')}, anywhere, false, {}, [&form] { form.Button1Click(); }, {}},
             {"&Save", {ctrl('S')}, anywhere, false, {}, [&form] { form.Button5Click(); }, {}},
             {"Save &As...", {ctrlshift('S')}, anywhere, false, {}, [&form] { form.saveas(); }, {}},
             line,
             {"Export end part (&raw)...", {}, anywhere, false, {}, [&form] { form.Button2Click(); }, {}},
             {"Export end part (&filtered)...", {}, anywhere, false, {}, [&form] { form.Button3Click(); }, {}},
             line,
             {"E&xit", {}, anywhere, false, {}, [&form] { form.exit(); }, {}},
         }},
        {"&Edit",
         {
             {"&Undo", {ctrl('Z')}, notmemo, true, [&form] { return form.editor.canundo(); },
              [&form] { form.undo(); }, {}},
             {"&Redo", {ctrlanyshift('Y'), ctrlshift('Z')}, notmemo, true, [&form] { return form.editor.canredo(); },
              [&form] { form.redo(); }, {}},
             {"-", {}, anywhere, true, {}, {}, {}},
             {"Cu&t", {ctrl('X')}, grid, true, {}, [&form] { form.cutcells(); }, {}},
             {"&Copy", {ctrl('C')}, grid, true, {}, [&form] { form.copycells(); }, {}},
             {"&Paste", {ctrl('V')}, grid, true, [] { return clipboardblock(); }, [&form] { form.pastecells(); }, {}},
             {"Cl&ear", {{TKeyPress::Delete, false, false, false, true}}, grid, true, {},
              [&form] { form.clearcells(); }, {}},
             {"Select &all", {ctrl('A')}, grid, true, sized, [&form] { form.selectall(); }, {}},
             {"&Select none", {ctrlshift('A'), key(TKeyPress::Escape)}, grid, true, selected,
              [&form] { form.selectnone(); }, {}},
             {"&Invert selection", {ctrl('I')}, grid, true, {}, [&form] { form.invertselection(); }, {}},
             {"E&dit cell...", {{TKeyPress::F2, false, false, false, true}, {TKeyPress::Return, false, false, false, true}},
              grid, true, {}, [&form] { form.editcell(); }, {}},
             {"Use clipboard as &brush", {}, anywhere, false, [] { return clipboardblock(); },
              [&form] { form.brushfromclipboard(); }, {}},
             {"Fill selection &with brush", {}, anywhere, false, {}, [&form] { form.fillwithbrush(); }, {}},
             line,
             {"Flip &horizontally", {}, anywhere, false, selected,
              [&form] { form.turncells(blockturn::leftright); }, {}},
             {"Flip verticall&y", {}, anywhere, false, selected,
              [&form] { form.turncells(blockturn::topbottom); }, {}},
             {"Rotate cloc&kwise", {}, anywhere, false, selected,
              [&form] { form.turncells(blockturn::clockwise); }, {}},
             {"Rotate anticlockwise", {}, anywhere, false, selected,
              [&form] { form.turncells(blockturn::anticlockwise); }, {}},
             line,
             {"&Find...", {ctrl('F')}, anywhere, false, {}, [&form] { form.find(); }, {}},
             {"Find &next", {key(TKeyPress::F3)}, anywhere, false, {}, [&form] { form.findnext(); }, {}},
             {"Find pre&vious", {{TKeyPress::F3, false, true}}, anywhere, false, {},
              [&form] { form.findprevious(); }, {}},
             {"Rep&lace...", {ctrl('H')}, notmemo, false, {}, [&form] { form.replacecells(); }, {}},
             {"C&ount...", {}, anywhere, false, {}, [&form] { form.countmatches(); }, {}},
         }},
        {"&View",
         {
             {"&Colour view", {ctrlanyshift('K')}, notmemo, true, {}, [&form] { form.colourview(); },
              [&form] { return form.map->Colours(); }},
             {"Zoom &in", {ctrlanyshift('+')}, notmemo, true, [&form] { return form.map->Look().CanZoomIn(); },
              [&form] { form.zoomin(); }, {}},
             {"Zoom &out", {ctrlanyshift('-')}, notmemo, true, [&form] { return form.map->Look().CanZoomOut(); },
              [&form] { form.zoomout(); }, {}},
             {"Actual &size", {ctrlanyshift('0')}, notmemo, true, [&form] { return !form.map->Look().AtActualSize(); },
              [&form] { form.actualsize(); }, {}},
             line,
             {"&Next map", {alt(TKeyPress::PageDown)}, anywhere, false,
              [&form] { return form.ScrollBar1->Position() < form.ScrollBar1->Max(); },
              [&form] { form.nextmap(); }, {}},
             {"&Previous map", {alt(TKeyPress::PageUp)}, anywhere, false,
              [&form] { return form.ScrollBar1->Position() > form.ScrollBar1->Min(); },
              [&form] { form.previousmap(); }, {}},
             line,
             {"Pa&lette", {key(TKeyPress::F9)}, anywhere, false, {}, [&form] { form.showpalette(); },
              [&form] { return form.ListBox1 && form.ListBox1->Visible(); }},
             {"La&yers", {key(TKeyPress::F8)}, anywhere, false, {}, [&form] { form.showlayers(); },
              [&form] { return form.Layers && form.Layers->Visible(); }},
             {"&Mini-map", {}, anywhere, false, {}, [&form] { form.showminimap(); },
              [&form] { return form.MiniMap && form.MiniMap->Visible(); }},
             {"Status &bar", {}, anywhere, false, {}, [&form] { form.showstatusbar(); },
              [&form] { return !form.StatusBar1 || form.StatusBar1->Visible(); }},
             {"Map b&eneath", {}, anywhere, false, {}, {}, {}, false, beneathmenu(form)},
         }},
        {"&Tools", toolmenu(form)},
        {"&Map",
         {
             {"&Properties...", {}, anywhere, false, {}, [&form] { form.properties(); }, {}},
             {"Re&size...", {}, anywhere, false, {}, [&form] { form.resizemaps(); }, {}},
             {"&Maps...", {}, anywhere, false, {}, [&form] { form.maps(); }, {}},
             line,
             {"Move map &up", {}, anywhere, false, [&form] { return form.editor.canmovemap(-1); },
              [&form] { form.movemapup(); }, {}},
             {"Move map &down", {}, anywhere, false, [&form] { return form.editor.canmovemap(1); },
              [&form] { form.movemapdown(); }, {}},
         }},
        {"&Help",
         {
             {"&Keys", {key(TKeyPress::F1)}, anywhere, false, {}, [&form] { form.keys(); }, {}},
             {"&Manual", {{TKeyPress::F1, false, true}}, anywhere, false, {}, [&form] { form.manual(); }, {}},
             {"&About ds1grid", {}, anywhere, false, {}, [&form] { form.about(); }, {}},
         }},
    };
    // clang-format on
}
