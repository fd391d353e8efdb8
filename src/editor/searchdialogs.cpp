/*
 * Runs the dialogs that ask for a pattern, or for a pattern and its replacement, along with where
 * to search. Bytes are shown in groups of four fields, followed by one choice field. typedfind and
 * typedreplace take them apart by position, so they must follow the order in which the ask
 * functions add them. Each serves both as the dialog's check and as the reader of the accepted
 * values.
 */
#include "searchdialogs.h"

#include <stdexcept>

#include "patterntext.h"
#include "tinputdialog.h"

namespace {

// These texts are both shown as choices and compared when read back, so each is written only once.
constexpr const char* everymap = "Every map";
constexpr const char* thismap = "This map";
constexpr const char* selected = "The selection";

// The dialog's fields, as many as it has.
const std::string& at(const std::vector<std::string>& fields, std::size_t k)
{
    if (k >= fields.size())
        throw std::logic_error("a field of the dialog is missing");
    return fields[k];
}

std::vector<std::string> part(const std::vector<std::string>& fields, std::size_t first)
{
    // Going through at means that a short list throws before anything is parsed.
    return {at(fields, first), at(fields, first + 1), at(fields, first + 2), at(fields, first + 3)};
}

searchwhere wheretyped(const std::string& choice)
{
    // Text that matches neither of the other two choices counts as every map.
    return choice == selected  ? searchwhere::selection
           : choice == thismap ? searchwhere::thismap
                               : searchwhere::everymap;
}

std::string wheretext(searchwhere where, bool selection)
{
    switch (where) {
    case searchwhere::selection:
        // A remembered search of the selection falls back to every map when there is none now, so
        // that the starting value is among the choices offered.
        return selection ? selected : everymap;
    case searchwhere::thismap:
        return thismap;
    default:
        return everymap;
    }
}

// Four line fields labelled "label 1" to "label 4" holding values.
void addfields(TInputDialog& d, const std::string& label, const std::vector<std::string>& values)
{
    // values must hold at least four strings, as the index isn't checked. A field and its value
    // are added together, which keeps both lists in step.
    for (std::size_t k = 0; k < 4; ++k) {
        TInputField f;
        f.Label = label + " " + std::to_string(k + 1);
        d.Fields.push_back(f);
        d.Values.push_back(values[k]);
    }
}

void addwhere(TInputDialog& d, searchwhere where, bool selection)
{
    TInputField f;
    f.Label = "Where";
    f.Kind = TInputField::Choice;
    // The choices and the starting value get the same selection flag; otherwise the value could
    // name a choice that isn't listed.
    f.Choices = wherechoices(selection);
    d.Fields.push_back(f);
    d.Values.push_back(wheretext(where, selection));
}

}  // namespace

std::vector<std::string> wherechoices(bool selection)
{
    if (selection)
        return {everymap, thismap, selected};
    return {everymap, thismap};
}

findvalues typedfind(const std::vector<std::string>& fields)
{
    // Fields 0 to 3 are the pattern and field 4 is the choice.
    return {readpattern(part(fields, 0)), wheretyped(at(fields, 4))};
}

replacevalues typedreplace(const std::vector<std::string>& fields)
{
    // Fields 0 to 3 are the pattern, 4 to 7 the replacement and 8 the choice. The names passed
    // along repeat the labels that askreplace gives its fields, so change them together.
    return {readpattern(part(fields, 0), "Find Props"), readreplacement(part(fields, 4), "Replace Props"),
            wheretyped(at(fields, 8))};
}

std::optional<findvalues> askpattern(const char* caption, const findvalues& start, bool selection)
{
    TInputDialog d;
    d.Caption = caption;
    // This group must come before the choice, since typedfind expects the choice at index 4.
    addfields(d, "Props", patternfields(start.pattern));
    addwhere(d, start.where, selection);
    d.OnCheck = [](const std::vector<std::string>& fields) { typedfind(fields); };
    if (!d.Execute())
        return std::nullopt;
    return typedfind(d.Values);
}

std::optional<replacevalues> askreplace(const replacevalues& start, bool selection)
{
    TInputDialog d;
    d.Caption = "Replace";
    addfields(d, "Find Props", patternfields(start.pattern));
    addfields(d, "Replace Props", replacementfields(start.replacement));
    addwhere(d, start.where, selection);
    d.OnCheck = [](const std::vector<std::string>& fields) { typedreplace(fields); };
    if (!d.Execute())
        return std::nullopt;
    return typedreplace(d.Values);
}
