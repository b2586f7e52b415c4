#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <span>
#include <vector>

// The in-memory log: a fixed grid of texts, rows 0 to 65000, columns 0 to 225.
//
// A log of 65000 records must fit in little more than its file size, so a
// row is kept as one packed block of UTF-8 with its cells separated by the
// byte 0xFF, which never occurs in UTF-8. Trailing empty cells are not kept,
// and an empty row holds no memory. The blocks lie one after the other in
// large chunks: a row costs its bytes and nothing more, and a load fills the
// table without a memory allocation per row.
//
// A row keeps the room of the bytes it no longer needs at its end, and a row
// read from a file keeps room for the separators of its trailing empty
// fields. A column swap changes the order of a row's cells, never their
// length, so it finds the separators it adds in that room: every swap works
// in place, also on a log whose last column is empty in every record. Only a
// change that makes a row longer than its room moves it to fresh room; the
// room left behind is reclaimed once it outweighs the rows, by copying them
// together.
//
// The byte-level operations work on the packed blocks without unpacking a
// row into texts: the table commands splice bytes, and the readers and
// writers convert between them and the Windows-1252 bytes of a file.
class LogTable {
public:
    static constexpr int LetzteZeile = 65000;
    static constexpr int LetzteSpalte = 225;
    // The longest text a cell holds, in characters, which in a file are as
    // many bytes: the readers take no longer value, and the page takes no
    // longer input, so that whatever is saved can be read back.
    static constexpr qsizetype MaxZellLaenge = 1000000;
    // What separates the cells of a packed row.
    static constexpr char Zelltrenner = '\xFF';

    LogTable();
    ~LogTable();
    LogTable(const LogTable &) = delete;
    LogTable &operator=(const LogTable &) = delete;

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
    // Exchanges the contents of two tables. A reader fills a table of its own
    // and puts it in place only when the whole file has been read, so a file
    // that fails on the way leaves the loaded log as it was.
    void swap(LogTable &other) noexcept;

    // Bytes held by the rows and their blocks.
    qint64 memoryUsed() const;

    // ---- Bytes ----
    // A view into the table stays valid only until the table next changes.

    // A row as it is kept: its cells from column 0 on in UTF-8, separated by
    // 0xFF, up to its last non-empty cell; empty for an empty row.
    QByteArrayView packedRow(int row) const;
    // One cell's UTF-8.
    QByteArrayView packedCell(int row, int column) const;
    // The kept cells of a row as UTF-8, from column 0 on; gives how many
    // there are. A writer takes a whole row this way at the cost of one pass.
    using PackedCells = std::array<QByteArrayView, LetzteSpalte + 1>;
    int packedCells(int row, PackedCells &cells) const;
    // The number of cells kept for a row: 0 for an empty row, otherwise up to
    // and including its last non-empty cell.
    int cellCount(int row) const;
    // The bytes of a row's fields, columns 1 to `lastColumn`, with the
    // separators between them: a writer takes a line this way without
    // splitting the row. Gives how many fields they are, fewer when the row
    // keeps fewer.
    int packedFields(int row, int lastColumn, QByteArrayView &fields) const;
    // Replaces a row with packed UTF-8 cells (at most 226 are kept). The
    // bytes may be a view into this table, the row's own too.
    void setPackedRow(int row, QByteArrayView packed);
    // Replaces a row with cells given as Windows-1252 bytes of a file, from
    // column 0 on (at most 226 are kept), converted as fromAnsi converts them.
    void setAnsiRow(int row, std::span<const QByteArrayView> cells);

    // ---- Table commands, one row at a time ----

    // Exchanges two cells of a row.
    void swapCells(int row, int column1, int column2);
    // Exchanges two cells in every row from 0 to `lastRow`: a column swap.
    void swapColumns(int column1, int column2, int lastRow);
    // Removes cell `column` of a row: the cells after it up to `lastColumn`
    // move one place left and `lastColumn` becomes empty; cells past
    // `lastColumn` stay where they are. Needs 1 <= column <= lastColumn.
    void removeCell(int row, int column, int lastColumn);
    // Exchanges the fields, columns 1 to `lastColumn`, of two rows; each row
    // keeps its column 0 and its cells past `lastColumn`. Rows whose column 0
    // is as long and that hold nothing past `lastColumn` just change places.
    void exchangeFields(int row1, int row2, int lastColumn);
    // Empties the fields, columns 1 to `lastColumn`, of a row.
    void clearFields(int row, int lastColumn);

    // Stops the program with a message naming the broken rule when the table
    // breaks one of the invariants listed with its data below. Builds that
    // check the table (those without NDEBUG, and the sanitizer build) check
    // the whole table after a clear, a swap and a compaction, and after
    // every other change the rules of the rows it changed (but the UTF-8 of
    // their cells) and those of the table that do not take every row. The
    // tests call this in any build.
    void checkInvariants() const;

private:
    struct Row {
        char *data = nullptr;
        quint32 size = 0;
        quint16 cells = 0;
        quint16 spare = 0; // room of the row's own after its `size` bytes
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
    };

    // Puts packed bytes into a row: in place when they fit, in fresh room
    // otherwise. They may be the row's own, or another row's unless finding
    // fresh room sets off a compaction, which frees them.
    void store(Row &row, QByteArrayView packed);
    // Makes a row `size` bytes long for bytes about to be written: a row
    // whose room holds them keeps its place, a longer one moves to fresh room
    // (its old bytes are not carried over) with at least `spare` bytes of
    // room after them.
    void makeRoom(Row &row, qsizetype size, qsizetype spare);
    // Moves a row with its bytes to fresh room with `spare` bytes of room
    // after them.
    void widen(Row &row, qsizetype spare);
    // Cuts a row to its first `size` bytes; the rest stays the row's room.
    void shrink(Row &row, qsizetype size);
    // Drops the trailing empty cells of a row.
    void trim(Row &row);
    char *allocate(qsizetype size);
    // Whether the room left behind outweighs the rows, so that the next
    // allocation copies them together.
    bool compactionDue() const;
    void compactIfWasteful();
    // Whether a byte lies in one of the table's blocks.
    bool holds(const char *byte) const;
    // checkBlocks checks the invariants that do not take every row, checkRow
    // those and the invariants of one row, and rowChanged calls checkRow in
    // the builds that check the table.
    void checkBlocks() const;
    void checkRow(int row) const;
    void rowChanged(int row) const;

    // The invariants, which every change keeps and the byte-level code
    // relies on:
    //
    // The grid
    //  - m_rows holds LetzteZeile + 1 rows, whatever the table holds.
    //
    // A row
    //  - An empty row has size 0, cells 0, spare 0 and no data: it holds no
    //    memory, and a row of size 0 is empty.
    //  - A row that is not empty holds cells - 1 separators, and 1 <= cells
    //    <= 226. The cell functions find a cell by counting separators from
    //    either end, so the count must be exact.
    //  - Its last byte is no separator: trailing empty cells are not kept, so
    //    its last cell is not empty. swapCells and removeCell rely on it to
    //    know when a row needs trimming.
    //  - Its cells are UTF-8, which never holds the byte 0xFF: every 0xFF in
    //    a row is a separator. The table cuts and joins rows only at
    //    separators, so no change splits a character.
    //
    // Memory
    //  - The room of a row that is not empty, its `size` bytes and its
    //    `spare` bytes after them, lies inside one block, and outside the
    //    free end of the last chunk, from m_room for m_roomLeft bytes.
    //  - No two rows' rooms overlap: a row writes all of its room in place
    //    (swapCells fills its spare with separators, store copies over it),
    //    and exchangeFields hands whole rooms from one row to another.
    //  - m_live is the sum of size + spare over the rows. A compaction copies
    //    the rooms into one block of m_live bytes, so a sum larger than
    //    m_live would write past its end.
    //  - m_handedOut is the bytes of the blocks less m_roomLeft: the rooms of
    //    the rows, the room they left behind, and the ends of chunks too
    //    small for the row that needed room. So m_handedOut >= m_live, and
    //    the difference is the waste.
    //  - m_room is null and m_roomLeft 0, or m_room + m_roomLeft is the end
    //    of a block of ChunkSize bytes.
    //
    // Not an invariant: the waste may outweigh the rows between allocations,
    // as a row that shrinks or empties leaves its room behind. It is
    // reclaimed when a row next needs fresh room.

    std::vector<Row> m_rows;
    std::vector<Block> m_blocks;
    char *m_room = nullptr; // the free end of the last chunk
    qsizetype m_roomLeft = 0;
    qsizetype m_handedOut = 0; // bytes of the blocks given to rows, also those since left behind
    qsizetype m_live = 0;      // bytes the rows hold now, their room included
    // Rows are built here before they are stored.
    std::vector<char> m_scratch;
    std::vector<char> m_scratch2;
};
