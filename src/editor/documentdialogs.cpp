/*
 * Asks for the document-wide values in input dialogs and turns the typed text into numbers, names
 * or a map order. Each ask function fills a dialog with the starting values and sets OnCheck to
 * the matching typed function, which throws on a value that can't be taken. Once Execute returns
 * true, the others read the final Values again with that same function, while New returns the
 * document its check built. The typed functions know fields by position only, so their indices
 * must follow the field order given to the dialog.
 */
#include "documentdialogs.h"

#include <stdexcept>

#include "edits/mapsstep.h"
#include "format/fields.h"
#include "format/newdocument.h"
#include "format/typedtext.h"
#include "tinputdialog.h"

namespace {

TInputField linefield(field f)
{
    TInputField line;
    line.Label = fieldname(f);
    return line;
}

// A dialog of the fields given, each a line but Tile names.
TInputDialog dialog(const char* caption, std::initializer_list<field> fields)
{
    TInputDialog d;
    d.Caption = caption;
    for (const field f : fields) {
        d.Fields.push_back(linefield(f));
        if (f == field::tilenames)
            d.Fields.back().Kind = TInputField::Lines;
    }
    return d;
}

std::string number(int n)
{
    return std::to_string(n);
}

// The dialog's fields, as many as it has.
const std::string& at(const std::vector<std::string>& fields, std::size_t k)
{
    // Too short a list is a mistake in the program, not in the typing, hence a logic_error.
    if (k >= fields.size())
        throw std::logic_error("a field of the dialog is missing");
    return fields[k];
}

}  // namespace

newvalues valuesof(const ds1t& ds1)
{
    // Matched to the members of newvalues by position; those are all int, so a swapped pair would
    // still compile.
    return {ds1.columns(), ds1.rows(), ds1.objmaps, ds1.floormaps, ds1.filetype, ds1.act};
}

std::unique_ptr<ds1t> typednew(const std::vector<std::string>& fields)
{
    // One statement a field, because the arguments of a single call have no fixed order of
    // evaluation and a later field's error could come first.
    const int columns = typedvalue(field::columns, at(fields, 0));
    const int rows = typedvalue(field::rows, at(fields, 1));
    const int objmaps = typedvalue(field::objmaps, at(fields, 2));
    const int floormaps = typedvalue(field::floormaps, at(fields, 3));
    const int filetype = typedvalue(field::filetype, at(fields, 4));
    const int act = typedvalue(field::act, at(fields, 5));
    return newdocument(columns, rows, objmaps, floormaps, filetype, act);
}

std::unique_ptr<ds1t> asknew(const newvalues& start)
{
    TInputDialog d =
        dialog("New", {field::columns, field::rows, field::objmaps, field::floormaps, field::filetype, field::act});
    d.Values = {number(start.columns),   number(start.rows),     number(start.objmaps),
                number(start.floormaps), number(start.filetype), number(start.act)};
    std::unique_ptr<ds1t> made;
    // The check makes the whole document, so an error from newdocument also comes up during the
    // check; a later check replaces the document of an earlier one.
    d.OnCheck = [&made](const std::vector<std::string>& fields) { made = typednew(fields); };
    if (!d.Execute())
        return nullptr;
    return made;
}

propertyvalues typedproperties(const std::vector<std::string>& fields, const tilest& tiles)
{
    propertyvalues v;
    v.filetype = typedvalue(field::filetype, at(fields, 0));
    v.act = typedvalue(field::act, at(fields, 1));
    if (at(fields, 2) != nametext(tiles)) {
        // the box changed: it replaces every name, so none may be one
        // that its lines could not show
        for (int k = 0; k < tiles.num; ++k)
            checkshownname(tiles.names[k], std::size_t(k) + 1);
        v.names = typednames(at(fields, 2));
    }
    return v;
}

std::optional<propertyvalues> askproperties(const ds1t& ds1)
{
    TInputDialog d = dialog("Properties", {field::filetype, field::act, field::tilenames});
    // (the dialog gives this text back as it is when the box is left so)
    d.Values = {number(ds1.filetype), number(ds1.act), nametext(ds1.tiles)};
    // The values read here are dropped: the call matters only for what it throws.
    d.OnCheck = [&ds1](const std::vector<std::string>& fields) { typedproperties(fields, ds1.tiles); };
    if (!d.Execute())
        return std::nullopt;
    return typedproperties(d.Values, ds1.tiles);
}

resizevalues typedresize(const std::vector<std::string>& fields)
{
    // Items in braces are evaluated left to right, so the first bad field is the one reported.
    return {typedvalue(field::columns, at(fields, 0)), typedvalue(field::rows, at(fields, 1)),
            typedvalue(field::offsetx, at(fields, 2)), typedvalue(field::offsety, at(fields, 3))};
}

std::optional<resizevalues> askresize(const ds1t& ds1)
{
    TInputDialog d = dialog("Resize", {field::columns, field::rows, field::offsetx, field::offsety});
    d.Values = {number(ds1.columns()), number(ds1.rows()), "0", "0"};
    d.OnCheck = [](const std::vector<std::string>& fields) { typedresize(fields); };
    if (!d.Execute())
        return std::nullopt;
    return typedresize(d.Values);
}

mapvalues typedmaps(const std::vector<std::string>& fields, int oldcount)
{
    mapvalues v;
    v.objmaps = typedvalue(field::objmaps, at(fields, 0));
    v.floormaps = typedvalue(field::floormaps, at(fields, 1));
    // The counts come first, since the order is read against the new total. With three old maps,
    // "1,2,3" goes to keeporder(3, newcount); any other text, even "1, 2, 3", goes to typedorder.
    const int newcount = checkmapcounts(v.objmaps, v.floormaps);
    // the order as it started, 1 to the old count: the maps keep their places
    v.order = at(fields, 2) == ordertext(keeporder(oldcount, oldcount)) ? keeporder(oldcount, newcount)
                                                                        : typedorder(at(fields, 2), oldcount, newcount);
    return v;
}

std::optional<mapvalues> askmaps(const ds1t& ds1)
{
    const int count = ds1.maplayers();
    TInputDialog d = dialog("Maps", {field::objmaps, field::floormaps, field::order});
    d.Values = {number(ds1.objmaps), number(ds1.floormaps), ordertext(keeporder(count, count))};
    d.OnCheck = [count](const std::vector<std::string>& fields) { typedmaps(fields, count); };
    if (!d.Execute())
        return std::nullopt;
    return typedmaps(d.Values, count);
}
