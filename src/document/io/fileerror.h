// Errors that name the file they concern, as the standard tools print them:
// "ds1tool: FILE: message."
#pragma once

#include <memory>
#include <new>
#include <string>
#include <utility>

#include "format/ds1.h"
#include "format/ds1error.h"
#include "format/readds1.h"

// A ds1error of the work on one file.
class fileerror : public ds1error {
public:
    fileerror(std::string file, const ds1error& e) : ds1error(e), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// Runs work, which reads or writes file, and names file in its ds1error,
// or in any other error but running out of memory.
template <class work_t>
decltype(auto) onfile(const std::string& file, work_t&& work)
{
    try {
        return work();
    } catch (const fileerror&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        throw fileerror(file, currenterror());
    }
}

// Load and Save, with the file named in their errors.
std::unique_ptr<ds1t> load(const std::string& file, ds1keep keep = ds1keep::everything);
void save(const ds1t& ds1, const std::string& file);
