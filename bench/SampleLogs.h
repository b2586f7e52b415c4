#pragma once

#include <string>

// Writes a comma-separated text log of `records` records and `columns`
// columns (39 or more) in Windows-1252, as a logging program exports it: a
// header line of ADIF field names, then one contact a line, with umlauts and
// "€" in names, places and comments and many fields left empty. With
// `separatorEnded`, every line ends in a separator, as many exports write
// them: the last column is then empty in every record and unnamed. The same
// arguments always give the same bytes.
bool writeSampleLog(const std::string &path, int records, int columns, bool separatorEnded = false);
