/*
 * Returns a path unchanged unless it holds a control character, in which case the whole path is
 * quoted and escaped; a quote or backslash alone does not cause quoting.
 */
#include "output/quotedpath.h"

#include <algorithm>

namespace {

bool control(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

}  // namespace

std::string quotedpath(const std::string& path)
{
    if (std::none_of(path.begin(), path.end(), [](char c) { return control(static_cast<unsigned char>(c)); }))
        return path;
    std::string out = "\"";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        // clang-format off
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\v': out += "\\v"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
            // clang-format on
        default:
            if (control(c)) {
                // Three octal digits each time, so that a digit following in the path cannot be
                // read as part of the escape: 0x1b has the digits 0, 3, 3 and gives \033.
                out += '\\';
                out += char('0' + (c >> 6));
                out += char('0' + (c >> 3 & 7));
                out += char('0' + (c & 7));
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}
