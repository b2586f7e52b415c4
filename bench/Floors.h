#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The floor programs: the plainest fast C++ that gives what each of the
// program's loads and saves gives, so that the benchmark can tell how far the
// program is from it. They read and write through the operating system's own
// calls and know nothing of Qt or of the program's own code.
//
// What each floor does, one line each (the README says the same):
// - CSV load: reads the whole file, converts it to UTF-8 a word at a time and
//   keeps every value, packed with the byte 0xFF between the cells of a row.
// - ADI load: reads the whole file, finds every tag, gives each field name its
//   column on first sight, converts every value to UTF-8 and keeps it, packed
//   in the order of the columns.
// - CSV save: converts every value of the loaded CSV back to Windows-1252 and
//   writes the program's text log, to the same kind of target with the same close.
// - ADI save: converts every value back and writes the program's ADI records,
//   to the same kind of target with the same close.

// A log as a floor keeps it: the UTF-8 of all rows in one buffer, the cells of
// a row separated by the byte 0xFF as the program keeps them.
struct FloorLog {
    std::unique_ptr<char[]> bytes;
    std::vector<size_t> rowStarts = {0}; // row r lies from rowStarts[r] to rowStarts[r + 1]

    size_t rows() const { return rowStarts.size() - 1; }
    std::string_view row(size_t r) const
    {
        return std::string_view(bytes.get() + rowStarts[r], rowStarts[r + 1] - rowStarts[r]);
    }
};

// A comma-separated Windows-1252 log: a row for every line, its header line too.
bool floorCsvLoad(const std::string &path, FloorLog &log);

// An ADI file: a row for each of the first `maxRecords` records, with its
// values in the columns of their names, and after them a row of the field
// names in the order of their columns. Later records are read, not kept.
bool floorAdiLoad(const std::string &path, FloorLog &log, size_t maxRecords);

// A fingerprint of rows of packed cells, each without its trailing empty
// cells, to tell that a floor kept the same values as the program.
class RowHash {
public:
    void add(std::string_view row)
    {
        while (!row.empty() && row.back() == '\xFF')
            row.remove_suffix(1);
        for (const char c : row)
            m_hash = (m_hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        m_hash = (m_hash ^ '\n') * 0x100000001B3ULL;
    }
    unsigned long long value() const { return m_hash; }

private:
    unsigned long long m_hash = 0xCBF29CE484222325ULL;
};

// How a save reaches its file. The floor saves as the program's writers do,
// so that both pay for the same kind of target and the same close; the
// benchmark tells from the program's own save which one that is.
enum class SaveTarget {
    // Written into the chosen file, emptied first, and closed without a flush
    // to disk: the way a save that can lose the old file works.
    IntoFile,
    // Written to a new file in the same folder, flushed to disk and renamed
    // over the chosen file in one step.
    NewFileRenamed,
};

// Writes the log as the program's text-log writer does: every row, its
// fields joined by ",", a "," inside a value as ".", lines ending in CR LF.
bool floorCsvSave(const FloorLog &log, const std::string &path, SaveTarget target);

// Writes the log as the program's ADI writer does, row 0 giving the field
// names: its header, then one line per record with a tag for every non-empty
// field of a named column, each record followed by an empty line.
bool floorAdiSave(const FloorLog &log, const std::string &path, SaveTarget target);
