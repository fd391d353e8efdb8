// Feeds arbitrary bytes to the cell pattern reader, as the Find and Replace
// dialogs and ds1tool's find and replace take them, both as a pattern and
// as a replacement. Each input either reads as one whose text reads back
// as the same (a pattern: matching the same bytes) and whose fields, given
// one at a time as the dialogs give them, read as the same; or it is
// refused with a ds1error of code badvalue whose message names the
// field ("Props 1: " to "Props 5: ") in readable UTF-8. Its lines, given as
// the dialogs' fields, read as the text of those fields joined by commas
// does, or are refused with the same message. Anything else (another
// exception, a crash, a hang) is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "format/ds1error.h"
#include "patterntext.h"
#include "wellformed.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

void checkrefusal(const ds1error& e)
{
    const std::string message = e.what();
    if (e.code() != ioerr::badvalue)
        finding("a refusal of another code", message);
    if (!message.starts_with("Props ") || message.size() < 9 || message[6] < '1' || message[6] > '5' ||
        message.substr(7, 2) != ": " || message.size() == 9)
        finding("a refusal that names no field", message);
    if (!wellformedutf8(message))
        finding("a refusal that is not UTF-8", message);
    for (char c : message)
        if (std::uint8_t(c) < 0x20 || c == 0x7F)
            finding("a refusal with a control character", message);
}

// Whether two patterns match the same cells: each byte in the same range,
// asked of every byte.
bool samematches(const cellpattern& a, const cellpattern& b)
{
    for (int k = 0; k < 4; ++k)
        for (int v = 0; v < 256; ++v)
            if (a.props[std::size_t(k)].holds(std::uint8_t(v)) != b.props[std::size_t(k)].holds(std::uint8_t(v)))
                return false;
    return true;
}

// What read makes of the input: "" and the value, or the refusal's message.
template <class value_t, class read_t>
std::string outcome(read_t read, value_t& value)
{
    try {
        value = read();
        return "";
    } catch (const ds1error& e) {
        checkrefusal(e);
        return e.what();
    }
}

template <class value_t>
void check(std::string_view text, value_t (*readtext)(std::string_view, std::string_view),
           value_t (*readfields)(const std::vector<std::string>&, std::string_view),
           std::string (*printtext)(const value_t&), std::vector<std::string> (*printfields)(const value_t&),
           bool (*same)(const value_t&, const value_t&))
{
    value_t value{};
    const std::string refused = outcome([&] { return readtext(text, "Props"); }, value);
    if (refused.empty()) {
        const std::string printed = printtext(value);
        value_t back{};
        const std::string again = outcome([&] { return readtext(printed, "Props"); }, back);
        if (!again.empty())
            finding("the printed text is refused", printed + ": " + again);
        if (!same(back, value))
            finding("the printed text reads as another", printed);
        if (printtext(back) != printed)
            finding("the printed text prints differently read back", printed);
        const std::string fields = outcome([&] { return readfields(printfields(value), "Props"); }, back);
        if (!fields.empty() || !same(back, value))
            finding("the printed fields read as another", printed + ": " + fields);
    }

    // the lines as a dialog's fields, against the same fields joined by commas
    std::vector<std::string> lines;
    std::string joined;
    bool commas = false;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.emplace_back(text.substr(at, end - at));
        commas |= lines.back().find(',') != std::string::npos;
        joined += (at ? "," : "") + lines.back();
        at = end + 1;
    }
    if (commas)
        return;
    value_t fromfields{}, fromjoined{};
    const std::string a = outcome([&] { return readfields(lines, "Props"); }, fromfields);
    const std::string b = outcome([&] { return readtext(joined, "Props"); }, fromjoined);
    if (a != b || (a.empty() && !same(fromfields, fromjoined)))
        finding("the fields read otherwise than their text", a + " / " + b);
}

bool samepattern(const cellpattern& a, const cellpattern& b)
{
    return a == b && samematches(a, b);
}

bool samereplacement(const cellreplacement& a, const cellreplacement& b)
{
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check<cellpattern>(text, readpattern, readpattern, patterntext, patternfields, samepattern);
    check<cellreplacement>(text, readreplacement, readreplacement, replacementtext, replacementfields, samereplacement);
    return 0;
}
