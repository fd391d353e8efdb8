#include "pyvalues.h"

#include <climits>

#include "format/ds1.h"
#include "format/fields.h"
#include "format/typedtext.h"
#include "io/fileerror.h"
#include "patterntext.h"
#include "pyerrors.h"

namespace py = pybind11;

namespace {

// A new reference from Python's C API, or nothing, its error cleared.
py::object took(PyObject* result)
{
    if (!result) {
        PyErr_Clear();
        return {};
    }
    return py::reinterpret_steal<py::object>(result);
}

std::string stringof(py::handle b)
{
    char* data = nullptr;
    Py_ssize_t n = 0;
    if (PyBytes_AsStringAndSize(b.ptr(), &data, &n) != 0)
        throw py::error_already_set();
    return {data, std::size_t(n)};
}

// A str as UTF-8; a lone surrogate as its three bytes, which the readers
// then refuse as not UTF-8.
std::string utf8of(py::handle s)
{
    py::object b = took(PyUnicode_AsEncodedString(s.ptr(), "utf-8", "surrogatepass"));
    return b ? stringof(b) : std::string();
}

bool istext(py::handle h)
{
    return PyUnicode_Check(h.ptr()) || PyBytes_Check(h.ptr()) || PyByteArray_Check(h.ptr());
}

// The fields of a pattern or replacement given as a sequence, each as the
// dialogs take a field's text: None as "*", a number in decimal, a str as
// it is. False for anything else.
bool fieldsof(py::handle src, std::vector<std::string>& fields)
{
    if (istext(src) || !PySequence_Check(src.ptr()))
        return false;
    for (py::handle item : py::reinterpret_borrow<py::sequence>(src)) {
        if (item.is_none()) {
            fields.emplace_back("*");
        } else if (PyUnicode_Check(item.ptr())) {
            fields.push_back(utf8of(item));
        } else if (PyIndex_Check(item.ptr())) {
            py::object n = took(PyNumber_Index(item.ptr()));
            if (!n)
                return false;
            fields.push_back(py::str(n));
        } else {
            return false;
        }
    }
    return true;
}

// A pattern or a replacement, given as one text or as a sequence of
// fields, as read reads either; false for anything else.
template <class value_t, class read_t>
bool readfields(py::handle src, value_t& value, const read_t& read)
{
    if (PyUnicode_Check(src.ptr())) {
        value = read(utf8of(src));
        return true;
    }
    std::vector<std::string> fields;
    if (!fieldsof(src, fields))
        return false;
    value = read(fields);
    return true;
}

}  // namespace

namespace pybind11::detail {

bool type_caster<filepath>::load(handle src, bool)
{
    object path = took(PyOS_FSPath(src.ptr()));
    if (path && PyUnicode_Check(path.ptr()))
        path = took(PyUnicode_EncodeFSDefault(path.ptr()));
    if (!path)
        return false;
    value.bytes = stringof(path);
    value.given = reinterpret_borrow<object>(src);
    // the system takes a name up to its first zero byte: such a name is
    // refused, not taken as a shorter one
    if (value.bytes.find('\0') != std::string::npos)
        raisefileerror(fileerror(value.bytes, ds1error(ioerr::invalidfilename)), src);
    return true;
}

handle type_caster<filepath>::cast(const filepath& f, return_value_policy, handle)
{
    return PyUnicode_DecodeFSDefaultAndSize(f.bytes.data(), ssize_t(f.bytes.size()));
}

bool type_caster<wholenumber>::load(handle src, bool)
{
    if (!PyIndex_Check(src.ptr()))
        return false;
    object n = took(PyNumber_Index(src.ptr()));
    if (!n)
        return false;
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
    if (overflow > 0 || v > INT_MAX)
        value.value = INT_MAX;
    else if (overflow < 0 || v < INT_MIN)
        value.value = INT_MIN;
    else
        value.value = int(v);
    return true;
}

handle type_caster<wholenumber>::cast(const wholenumber& n, return_value_policy, handle)
{
    return PyLong_FromLong(n.value);
}

bool type_caster<patternarg>::load(handle src, bool)
{
    return readfields(src, value.pattern, [](const auto& text) { return readpattern(text); });
}

handle type_caster<patternarg>::cast(const patternarg& p, return_value_policy, handle)
{
    return str(patterntext(p.pattern)).release();
}

bool type_caster<replacementarg>::load(handle src, bool)
{
    return readfields(src, value.replacement, [](const auto& text) { return readreplacement(text); });
}

handle type_caster<replacementarg>::cast(const replacementarg& r, return_value_policy, handle)
{
    return str(replacementtext(r.replacement)).release();
}

bool type_caster<namesarg>::load(handle src, bool)
{
    if (istext(src) || !PySequence_Check(src.ptr()))
        return false;
    const auto items = reinterpret_borrow<sequence>(src);
    if (items.size() > std::size_t(ds1t::maxnames))
        throw namecounterror(items.size());
    value.names.clear();
    for (handle item : items) {
        if (PyBytes_Check(item.ptr()))
            value.names.push_back(stringof(item));
        else if (PyUnicode_Check(item.ptr()))
            value.names.push_back(typedname(utf8of(item), value.names.size() + 1));
        else
            return false;
    }
    return true;
}

handle type_caster<namesarg>::cast(const namesarg& n, return_value_policy, handle)
{
    list names;
    for (const std::string& name : n.names)
        names.append(bytes(name));
    return names.release();
}

bool type_caster<bytesarg>::load(handle src, bool)
{
    if (PyUnicode_Check(src.ptr()))
        return false;
    object b = took(PyBytes_FromObject(src.ptr()));
    if (!b)
        return false;
    const auto* data = reinterpret_cast<const std::uint8_t*>(PyBytes_AS_STRING(b.ptr()));
    value.bytes.assign(data, data + PyBytes_GET_SIZE(b.ptr()));
    return true;
}

handle type_caster<bytesarg>::cast(const bytesarg& b, return_value_policy, handle)
{
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(b.bytes.data()), ssize_t(b.bytes.size()));
}

}  // namespace pybind11::detail

namespace {

// TypeError: name must be what, not the value's type.
[[noreturn]] void wrongtype(py::handle value, const char* name, const char* what)
{
    throw py::type_error(std::string(name) + " must be " + what + ", not " +
                         py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>());
}

}  // namespace

wholenumber wholevalue(py::handle value, const char* name)
{
    py::detail::make_caster<wholenumber> caster;
    if (!caster.load(value, true))
        wrongtype(value, name, "an int");
    return py::detail::cast_op<wholenumber>(caster);
}

bytesarg bytesvalue(py::handle value, const char* name)
{
    if (PyUnicode_Check(value.ptr()))
        wrongtype(value, name, "bytes, a bytearray, a memoryview or a sequence of ints");
    // bytes() raises its own errors: a TypeError for what holds no bytes, a
    // ValueError for an int beyond a byte
    PyObject* b = PyBytes_FromObject(value.ptr());
    if (!b) {
        if (PyErr_ExceptionMatches(PyExc_TypeError)) {
            PyErr_Clear();
            wrongtype(value, name, "bytes, a bytearray, a memoryview or a sequence of ints");
        }
        throw py::error_already_set();
    }
    const auto held = py::reinterpret_steal<py::object>(b);
    const auto* data = reinterpret_cast<const std::uint8_t*>(PyBytes_AS_STRING(b));
    return {std::vector<std::uint8_t>(data, data + PyBytes_GET_SIZE(b))};
}

namesarg namesvalue(py::handle value, const char* name)
{
    py::detail::make_caster<namesarg> caster;
    if (!caster.load(value, true))
        wrongtype(value, name, "a sequence of bytes or str");
    return py::detail::cast_op<namesarg>(caster);
}

// The value of the field f that the argument name gives, as the script
// names it: "dx must be a whole number from -255 to 255".
int fieldargument(field f, const char* name, wholenumber value)
{
    const fieldrange r = rangeof(f);
    if (value.value < r.lo || value.value > r.hi)
        throw outside(name, r.lo, r.hi);
    return value.value;
}

// objmaps and floormaps as setmaps and new take them, with the maps they
// make, at most 20.
int mapcountarguments(wholenumber objmaps, wholenumber floormaps)
{
    const int o = fieldargument(field::objmaps, "objmaps", objmaps),
              f = fieldargument(field::floormaps, "floormaps", floormaps);
    const int maps = 2 * o + f + 1;
    if (maps > ds1t::maxmaps)
        throw ds1error(ioerr::badvalue, "objmaps and floormaps make 2 x " + std::to_string(o) + " + " +
                                            std::to_string(f) + " + 1 = " + std::to_string(maps) + " maps, more than " +
                                            std::to_string(ds1t::maxmaps));
    return maps;
}
