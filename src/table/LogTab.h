#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The in-memory log: a fixed grid of texts, rows 0 to 65000, columns 0 to 225.
//
// A log of 65000 records must fit in little more than its file size, so a
// row is kept as one UTF-8 block with its cells separated by the byte 0xFF,
// which never occurs in UTF-8. An empty row holds no memory, and trailing
// empty cells are not stored.
class LogTable {
public:
    static constexpr int LetzteZeile = 65000;
    static constexpr int LetzteSpalte = 225;

    LogTable();

    QString cell(int row, int column) const;
    // Writes outside the grid are ignored: the table never grows.
    void setCell(int row, int column, const QString &text);

    // The cells of a row from column 0 on, up to its last non-empty cell.
    QStringList row(int row) const;
    // Replaces a whole row with cells from column 0 on (at most 226 are kept).
    void setRow(int row, const QStringList &cells);
    void clearRow(int row);
    void copyRow(int from, int to);

    // Empties every cell.
    void clear();

    // Bytes held by the cell texts and row blocks, for the benchmark.
    qint64 memoryUsed() const;

private:
    std::vector<QByteArray> m_rows;
};
