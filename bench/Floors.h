#pragma once

#include <string>
#include <string_view>
#include <vector>

// The floor programs: plain C++ that does the least each load and save
// needs, so that the benchmark can tell how far the program is from it. They
// read and write with stdio, hold rows as plain strings and know nothing of
// Qt or of the program's own code.

// A whole file, read at once; empty when it cannot be read.
std::string readWholeFile(const std::string &path);

// Reads a comma-separated log and splits it into rows and fields: each row is
// kept as one string with its fields separated by the byte 0xFF. The number
// of fields in all rows.
long floorCsvLoad(const std::string &path, std::vector<std::string> &rows);

// Reads an ADI file and finds every tag: its name, its length and its value.
// The number of tags.
long floorAdiLoad(const std::string &path);

// A comma-separated log as a table of fields (views into `bytes`); row 0 is
// its header line of field names.
using FloorTable = std::vector<std::vector<std::string_view>>;
FloorTable floorTable(const std::string &bytes);

// Writes the table as the program's text-log writer does: every row, its
// fields joined by ",", lines ending in CR LF.
bool floorCsvSave(const FloorTable &table, const std::string &path);

// Writes the table as the program's ADI writer does: its header, then one
// line per record with a tag for every non-empty field of a named column,
// each record followed by an empty line.
bool floorAdiSave(const FloorTable &table, const std::string &path);
