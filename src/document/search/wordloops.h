// The loops over many cells in a row that search and replace by a pattern,
// each cell taken as a word (wordtests.h): on the vector units, as wide
// as the processor has them (AVX2 where it has it).
#pragma once

#include <cstddef>

#include "format/ds1.h"
#include "search/wordtests.h"

// How many of the n cells from cells on match.
std::size_t countwords(const cellt* cells, std::size_t n, const wordpattern& pattern);

// Whether each of them matches: out[i] for cells[i].
void matchwords(const cellt* cells, std::size_t n, const wordpattern& pattern, bool* out);

// Each of them that matches gets what the replacement makes of it; how
// many changed.
std::size_t replacewords(cellt* cells, std::size_t n, const wordpattern& pattern, const wordreplacement& with);
