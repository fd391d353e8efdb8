/*
 * Shows a cell's bytes as decimal text and turns the typed text back into a cell. typedcell serves
 * twice: as the check the dialog runs on its fields, and as the conversion once Execute has
 * returned true. What is accepted and what is read therefore follow the same rules.
 */
#include "celldialog.h"

#include "format/ds1error.h"
#include "format/wholenumber.h"
#include "tinputdialog.h"

namespace {

// A whole number from 0 to 255, read as every number typed in a dialog's
// field is: spaces around it allowed.
std::uint8_t typedbyte(const std::string& field)
{
    // For " 12 " first is 1 and last is 2, so the part read is "12". A blank field gives npos and
    // is refused before substr is reached.
    const std::size_t first = field.find_first_not_of(" \t");
    const std::size_t last = field.find_last_not_of(" \t");
    int value = 0;
    if (first == std::string::npos ||
        readwhole(std::string_view(field).substr(first, last - first + 1), 0, 255, value) != wholeread::number)
        throw ds1error(ioerr::invalidnumeric);
    return std::uint8_t(value);
}

}  // namespace

cellt typedcell(const std::vector<std::string>& fields)
{
    if (fields.size() != 4)
        throw ds1error(ioerr::invalidnumeric);
    cellt cell{};
    for (std::size_t k = 0; k < 4; ++k)
        cell.props[k] = typedbyte(fields[k]);
    return cell;
}

namespace {

std::optional<cellt> askbytes(const std::string& caption, const cellt& value)
{
    TInputDialog dialog;
    dialog.Caption = caption;
    for (int k = 0; k < 4; ++k) {
        TInputField field;
        field.Label = "Props " + std::to_string(k + 1);
        dialog.Fields.push_back(field);
        dialog.Values.push_back(std::to_string(value.props[k]));
    }
    // The cell made here is dropped; the check works through the error typedcell throws.
    dialog.OnCheck = [](const std::vector<std::string>& fields) { typedcell(fields); };
    if (!dialog.Execute())
        return std::nullopt;
    return typedcell(dialog.Values);
}

}  // namespace

std::optional<cellt> askcell(int col, int row, const cellt& value)
{
    return askbytes("Cell " + std::to_string(col) + ", " + std::to_string(row), value);
}

std::optional<cellt> askbrushcell(const cellt& value)
{
    return askbytes("Brush cell", value);
}
