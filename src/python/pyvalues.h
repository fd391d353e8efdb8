// The module's arguments as the core takes them: file names, whole numbers,
// cell patterns and replacements, tile names and bytes. Each is a type of
// its own with a pybind11 caster, named in the functions' signatures as the
// stub file names it.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

#include "format/fields.h"
#include "search/cellpattern.h"

// A file's name as the system takes it: a str (encoded as os.fsencode
// does), bytes or an os.PathLike; given is the object as the script gave
// it, for the errors that name the file. One that holds a zero byte is
// refused with FileError "Invalid filename".
struct filepath {
    std::string bytes;
    pybind11::object given;
};

// A whole number: an int or anything with __index__ (NumPy's integers).
// Beyond the range of int it is held as int's lowest or highest value,
// which every check refuses as out of its range.
struct wholenumber {
    int value = 0;
};

// A pattern as the Find dialog and ds1tool find read it: one text,
// "152,*,0-3,*", or a sequence of four fields, each an int, a text ("*",
// "0-3") or None (any byte). Read as the caster takes it: a refusal is a
// ds1error.
struct patternarg {
    cellpattern pattern;
};

// A replacement, the same way: "*,7,*,*" or (None, 7, None, None), each field
// "*" or None (the byte kept) or a number.
struct replacementarg {
    cellreplacement replacement;
};

// Tile names: a sequence of bytes (Windows-1252, as the file holds them)
// or of str (read as ds1tool names reads a name given as text).
struct namesarg {
    std::vector<std::string> names;
};

// Bytes from bytes, a bytearray, a memoryview or a sequence of ints.
struct bytesarg {
    std::vector<std::uint8_t> bytes;
};

// The value given to the attribute name, a property's setter's: an int (or
// anything with __index__), bytes as bytesarg takes them, tile names as
// namesarg takes them. Anything else raises TypeError naming the attribute
// and the type it wants ("filetype must be an int, not float"); an int
// outside a byte's range in the bytes ValueError, as bytes() raises it.
wholenumber wholevalue(pybind11::handle value, const char* name);
bytesarg bytesvalue(pybind11::handle value, const char* name);
namesarg namesvalue(pybind11::handle value, const char* name);

namespace pybind11::detail {

template <>
struct type_caster<filepath> {
    PYBIND11_TYPE_CASTER(filepath, const_name("str | bytes | os.PathLike"));
    bool load(handle src, bool convert);
    static handle cast(const filepath& f, return_value_policy, handle);
};

template <>
struct type_caster<wholenumber> {
    PYBIND11_TYPE_CASTER(wholenumber, const_name("int"));
    bool load(handle src, bool convert);
    static handle cast(const wholenumber& n, return_value_policy, handle);
};

template <>
struct type_caster<patternarg> {
    PYBIND11_TYPE_CASTER(patternarg, const_name("str | Sequence[int | str | None]"));
    bool load(handle src, bool convert);
    static handle cast(const patternarg& p, return_value_policy, handle);
};

template <>
struct type_caster<replacementarg> {
    PYBIND11_TYPE_CASTER(replacementarg, const_name("str | Sequence[int | str | None]"));
    bool load(handle src, bool convert);
    static handle cast(const replacementarg& r, return_value_policy, handle);
};

template <>
struct type_caster<namesarg> {
    PYBIND11_TYPE_CASTER(namesarg, const_name("Sequence[bytes | str]"));
    bool load(handle src, bool convert);
    static handle cast(const namesarg& n, return_value_policy, handle);
};

template <>
struct type_caster<bytesarg> {
    PYBIND11_TYPE_CASTER(bytesarg, const_name("bytes"));
    bool load(handle src, bool convert);
    static handle cast(const bytesarg& b, return_value_policy, handle);
};

}  // namespace pybind11::detail

// The value of the document's field f (fields.h) given as the argument
// name, checked as the script names it: "dx must be a whole number from
// -255 to 255".
int fieldargument(field f, const char* name, wholenumber value);

// The maps that the arguments objmaps and floormaps make, checked as
// fieldargument checks them, at most 20 ("objmaps and floormaps make 2 x 9
// + 3 + 1 = 22 maps, more than 20").
int mapcountarguments(wholenumber objmaps, wholenumber floormaps);
