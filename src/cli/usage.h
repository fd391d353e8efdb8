// ds1tool's command line: usage text and argument checks.
#pragma once

#include <stdexcept>
#include <string>

#include "ds1.h"

// A command line that ds1tool cannot act on; exit code 2.
struct usageerror : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The usage: every command with its arguments and what it does.
extern const std::string usagetext;

// A decimal number from lo to hi, or a usageerror naming what.
int number(const std::string& text, int lo, int hi, const std::string& what);

// A map, column and row that lie inside the loaded document.
int mapnumber(const ds1t& ds1, const std::string& text);
int column(const ds1t& ds1, const std::string& text);
int row(const ds1t& ds1, const std::string& text);
