/*
 * Gives the line ending of text on Windows: CR LF.
 */
#include "io/textnewline.h"

std::string_view textnewline()
{
    return "\r\n";
}
