// Text typed for the document as a whole, into the fields of the dialogs
// New, Properties, Resize and Maps or as ds1tool's arguments: whole numbers,
// the order of maps and the tile names, read, or refused with the error of
// fields.h that names the field; and the text that those fields start with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "format/ds1.h"
#include "format/fields.h"

// Where the text of a number was typed: into a dialog's field, which drops
// the spaces and tabs around each number (" -3 "), or as an argument of
// ds1tool, which takes nothing but the number. Either way a number is what
// wholenumber.h reads: decimal digits, with a '-' before them where the
// field's values may be negative.
enum class typedin { field, argument };

// A whole number that the field of numbers f takes ("64", and "-3" for an
// offset); anything else is refused with valueerror(f).
int typedvalue(field f, std::string_view text, typedin where = typedin::field);

// An order of maps (mapsstep.h): numbers separated by commas ("1,2,0,3");
// newcount of them, each from 0 to oldcount, else ordererror(oldcount,
// newcount). An empty text (in a field, also one of spaces) is the order
// that keeps the maps' places, keeporder(oldcount, newcount).
std::vector<int> typedorder(std::string_view text, int oldcount, int newcount, typedin where = typedin::field);

// The order as typedorder reads it: "1,2,0,3".
std::string ordertext(const std::vector<int>& order);

// The tile names typed as UTF-8 text, one name a line, as Windows-1252
// bytes. Lines end with LF or CR LF; nothing after the last line end is a
// name, so "" holds no name, "\n" one empty name and "a\nb" two names, as
// "a\nb\n" does. More than 20 names is refused with namecounterror, a name
// that can't be stored with typedname's error, and a carriage return that
// ends no line (a name can't hold one when typed one a line) with
// checklinename's.
std::vector<std::string> typednames(std::string_view text);

// Name k (from 1) typed as UTF-8 text, as Windows-1252 bytes. Text that is
// not UTF-8, a character that the code page lacks and a zero byte are
// refused with nameerror(k, ...) that says which.
std::string typedname(std::string_view text, std::size_t k);

// The document's tile names as typednames reads them: each as UTF-8 text,
// followed by newline. (A name that holds a line feed reads back as two,
// one that ends with a carriage return without it, one with a carriage
// return inside is refused: the dialog keeps names shown so when their
// text is left as it is.)
std::string nametext(const tilest& tiles, std::string_view newline = "\n");
