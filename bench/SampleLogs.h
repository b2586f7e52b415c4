#pragma once

#include <string>

// Writes a comma-separated text log of `records` records and `columns`
// columns (39 or more) in Windows-1252, as a logging program exports it: a
// header line of ADIF field names, then one contact a line, with umlauts and
// "€" in names, places and comments and many fields left empty. The same
// records and columns always give the same bytes.
bool writeSampleLog(const std::string &path, int records, int columns);
