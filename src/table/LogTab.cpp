#include "table/LogTab.h"

#include "platform/AnsiBytes.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

// Builds without NDEBUG check the table after every change, and so does the
// sanitizer build, whose suite and fuzz harnesses then check every table they
// change. The other builds pay nothing.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define LOGTAB_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOGTAB_CHECKS 1
#endif
#endif

namespace {

#ifdef LOGTAB_CHECKS
constexpr bool CheckChanges = true;
#else
constexpr bool CheckChanges = false;
#endif

constexpr char Trenner = LogTable::Zelltrenner;
constexpr int MaxZellen = LogTable::LetzteSpalte + 1;

// Rows are laid into chunks of this size; a row of more than a quarter of it
// gets a block of its own.
constexpr qsizetype ChunkSize = 256 * 1024;
// Room left behind by rows that moved is reclaimed once it exceeds both the
// rows' own bytes and this.
constexpr qsizetype MinWaste = 1024 * 1024;
// The most room a row keeps after its bytes; what a row gives up beyond it
// is left behind.
constexpr qsizetype MaxSpare = 0xFFFF;

bool insideRows(int row)
{
    return row >= 0 && row <= LogTable::LetzteZeile;
}

bool insideColumns(int column)
{
    return column >= 0 && column <= LogTable::LetzteSpalte;
}

// A set high bit in each byte of w that is the separator 0xFF. A full row can
// hold 225 separators, and the table commands look for a column in every
// row, so they are counted eight bytes at a time.
quint64 separatorBits(quint64 w)
{
    return bytesEqualTo(w, Trenner);
}

// The number of separators that separatorBits found. Summing the bytes by a
// multiplication needs no popcount instruction, which not every x86-64 has.
int countBits(quint64 bits)
{
    return int(((bits >> 7) * 0x0101010101010101ULL) >> 56);
}

// The offset just after the n-th separator of the bytes, or -1 when they hold fewer.
qsizetype afterSeparators(const char *data, qsizetype size, int n)
{
    qsizetype i = 0;
    if (n <= 0)
        return 0;
    for (; size - i >= 8; i += 8) {
        quint64 bits = separatorBits(qFromLittleEndian<quint64>(data + i));
        const int count = countBits(bits);
        if (count < n) {
            n -= count;
            continue;
        }
        for (; n > 1; --n)
            bits &= bits - 1;
        return i + std::countr_zero(bits) / 8 + 1;
    }
    for (; i < size; ++i)
        if (data[i] == Trenner && --n == 0)
            return i + 1;
    return -1;
}

// The offset just after the n-th separator counted from the end, or -1 when
// the bytes hold fewer.
qsizetype afterSeparatorsFromEnd(const char *data, qsizetype size, int n)
{
    qsizetype i = size;
    for (; i >= 8; i -= 8) {
        quint64 bits = separatorBits(qFromLittleEndian<quint64>(data + i - 8));
        const int count = countBits(bits);
        if (count < n) {
            n -= count;
            continue;
        }
        for (; n > 1; --n)
            bits &= ~(quint64(1) << (63 - std::countl_zero(bits)));
        return i - 8 + (63 - std::countl_zero(bits)) / 8 + 1;
    }
    for (; i > 0; --i)
        if (data[i - 1] == Trenner && --n == 0)
            return i;
    return -1;
}

int countSeparators(const char *data, qsizetype size)
{
    int count = 0;
    qsizetype i = 0;
    for (; size - i >= 8; i += 8)
        count += countBits(separatorBits(qFromLittleEndian<quint64>(data + i)));
    for (; i < size; ++i)
        count += data[i] == Trenner;
    return count;
}

// Most cells are a few bytes long: a plain loop finds their end sooner than memchr.
qsizetype cellEnd(const char *data, qsizetype size, qsizetype start)
{
    while (start < size && data[start] != Trenner)
        ++start;
    return start;
}

// The size without trailing empty cells.
qsizetype trimmedSize(const char *data, qsizetype size)
{
    while (size > 0 && data[size - 1] == Trenner)
        --size;
    return size;
}

int countCells(const char *data, qsizetype size)
{
    return size == 0 ? 0 : countSeparators(data, size) + 1;
}

struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype size() const { return end - start; }
};

// Where cell `column` of packed bytes with `cells` cells lies; an empty span
// at the end for a cell that is not kept. A cell in the second half of the
// row is sought from its end.
Span cellSpan(const char *data, qsizetype size, int cells, int column)
{
    if (column >= cells)
        return {size, size};
    const qsizetype start = column <= cells / 2 ? afterSeparators(data, size, column)
                                                : afterSeparatorsFromEnd(data, size, cells - column);
    return {start, cellEnd(data, size, start)};
}

// The cells of packed bytes as views.
int splitCells(const char *data, qsizetype size, std::array<QByteArrayView, MaxZellen> &cells)
{
    if (size == 0)
        return 0;
    int n = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = cellEnd(data, size, start);
        cells[n++] = QByteArrayView(data + start, end - start);
        if (end == size || n == MaxZellen)
            return n;
        start = end + 1;
    }
}

void pack(std::vector<char> &out, std::span<const QByteArrayView> cells)
{
    out.clear();
    for (size_t c = 0; c < cells.size(); ++c) {
        if (c > 0)
            out.push_back(Trenner);
        out.insert(out.end(), cells[c].begin(), cells[c].end());
    }
}

QByteArrayView view(const std::vector<char> &bytes)
{
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

// QString::fromUtf8 takes a leading U+FEFF for the mark of an encoding and
// drops it, but in a cell it is text that was typed or pasted: a cell of it
// alone would read back empty. Only the rare cell that starts with its bytes
// pays for a decoder of its own.
QString textOf(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

// ---- The checks of the invariants (LogTab.h) ----

// Stops the program when the table breaks a rule: going on would hand out,
// save or overwrite the wrong bytes.
void require(bool kept, const char *rule, int row = -1)
{
    if (kept)
        return;
    if (row < 0)
        qFatal("LogTable: %s", rule);
    else
        qFatal("LogTable: %s (row %d)", rule, row);
}

// Addresses as numbers, which compare across blocks.
quintptr address(const char *byte)
{
    return reinterpret_cast<quintptr>(byte);
}

// The rules that a row's fields and bytes keep on their own, but for the
// UTF-8 of its cells.
void checkRowBytes(const char *data, qsizetype size, int cells, qsizetype spare, int row)
{
    if (size == 0) {
        require(cells == 0 && spare == 0 && data == nullptr, "an empty row holds no memory", row);
        return;
    }
    require(data != nullptr, "a row with bytes has data", row);
    require(cells >= 1 && cells <= MaxZellen, "a row holds 1 to 226 cells", row);
    require(countSeparators(data, size) == cells - 1, "a row holds a separator fewer than cells", row);
    require(data[size - 1] != Trenner, "a row keeps no trailing empty cell", row);
}

// Cell by cell, which is slow next to counting the separators eight bytes at
// a time: the check of the whole table makes it, the check of a row after
// each change does not.
void checkRowUtf8(const char *data, qsizetype size, int row)
{
    const QByteArrayView bytes(data, size);
    for (qsizetype start = 0; start < size;) {
        qsizetype end = bytes.indexOf(Trenner, start);
        if (end < 0)
            end = size;
        require(bytes.sliced(start, end - start).isValidUtf8(), "a cell is UTF-8", row);
        start = end + 1;
    }
}

} // namespace

LogTable::LogTable() : m_rows(LetzteZeile + 1) {}

LogTable::~LogTable() = default;

inline bool LogTable::compactionDue() const
{
    return m_handedOut - m_live > std::max(m_live, MinWaste);
}

// Inline, as is compactionDue: the library is built position-independent,
// and a call to a function that might be replaced at load time would stay in
// every change even where it does nothing.
inline void LogTable::rowChanged(int row) const
{
    if constexpr (CheckChanges)
        checkRow(row);
}

QString LogTable::cell(int row, int column) const
{
    const QByteArrayView bytes = packedCell(row, column);
    return bytes.isEmpty() ? QString() : textOf(bytes);
}

void LogTable::setCell(int row, int column, const QString &text)
{
    if (!insideRows(row) || !insideColumns(column))
        return;
    Row &r = m_rows[row];
    const QByteArray value = text.toUtf8();
    if (column >= r.cells && value.isEmpty())
        return;
    m_scratch.clear();
    if (column < r.cells) {
        const Span span = cellSpan(r.data, r.size, r.cells, column);
        m_scratch.insert(m_scratch.end(), r.data, r.data + span.start);
        m_scratch.insert(m_scratch.end(), value.begin(), value.end());
        m_scratch.insert(m_scratch.end(), r.data + span.end, r.data + r.size);
    } else {
        m_scratch.insert(m_scratch.end(), r.data, r.data + r.size);
        m_scratch.insert(m_scratch.end(), size_t(column - std::max<int>(r.cells, 1) + 1), Trenner);
        m_scratch.insert(m_scratch.end(), value.begin(), value.end());
    }
    store(r, view(m_scratch));
    rowChanged(row);
}

QStringList LogTable::row(int row) const
{
    QStringList cells;
    if (!insideRows(row))
        return cells;
    PackedCells views;
    const int n = packedCells(row, views);
    cells.reserve(n);
    for (int c = 0; c < n; ++c)
        cells << textOf(views[c]);
    return cells;
}

void LogTable::setRow(int row, const QStringList &cells)
{
    if (!insideRows(row))
        return;
    m_scratch.clear();
    const qsizetype n = std::min<qsizetype>(cells.size(), MaxZellen);
    for (qsizetype c = 0; c < n; ++c) {
        if (c > 0)
            m_scratch.push_back(Trenner);
        const QByteArray value = cells[c].toUtf8();
        m_scratch.insert(m_scratch.end(), value.begin(), value.end());
    }
    store(m_rows[row], view(m_scratch));
    rowChanged(row);
}

void LogTable::clearRow(int row)
{
    if (!insideRows(row))
        return;
    shrink(m_rows[row], 0);
    m_rows[row].cells = 0;
    rowChanged(row);
}

void LogTable::copyRow(int from, int to)
{
    if (!insideRows(from) || from == to)
        return;
    setPackedRow(to, packedRow(from));
}

void LogTable::clear()
{
    std::fill(m_rows.begin(), m_rows.end(), Row());
    m_blocks.clear();
    m_room = nullptr;
    m_roomLeft = 0;
    m_handedOut = 0;
    m_live = 0;
    if constexpr (CheckChanges)
        checkInvariants();
}

void LogTable::swap(LogTable &other) noexcept
{
    // Each row points into its own table's blocks, which move along with it.
    std::swap(m_rows, other.m_rows);
    std::swap(m_blocks, other.m_blocks);
    std::swap(m_room, other.m_room);
    std::swap(m_roomLeft, other.m_roomLeft);
    std::swap(m_handedOut, other.m_handedOut);
    std::swap(m_live, other.m_live);
    if constexpr (CheckChanges) {
        checkInvariants();
        other.checkInvariants();
    }
}

qint64 LogTable::memoryUsed() const
{
    // The untouched room at the end of the last chunk holds no memory yet.
    return qint64(m_rows.capacity() * sizeof(Row)) + m_handedOut;
}

QByteArrayView LogTable::packedRow(int row) const
{
    if (!insideRows(row))
        return {};
    const Row &r = m_rows[row];
    return QByteArrayView(r.data, r.size);
}

QByteArrayView LogTable::packedCell(int row, int column) const
{
    if (!insideRows(row) || !insideColumns(column))
        return {};
    const Row &r = m_rows[row];
    if (column >= r.cells)
        return {};
    const Span span = cellSpan(r.data, r.size, r.cells, column);
    return QByteArrayView(r.data + span.start, span.size());
}

int LogTable::packedCells(int row, PackedCells &cells) const
{
    if (!insideRows(row))
        return 0;
    const Row &r = m_rows[row];
    return splitCells(r.data, r.size, cells);
}

int LogTable::packedFields(int row, int lastColumn, QByteArrayView &fields) const
{
    fields = QByteArrayView();
    if (!insideRows(row) || lastColumn < 1)
        return 0;
    const Row &r = m_rows[row];
    const int count = std::min<int>(r.cells - 1, lastColumn);
    if (count < 1)
        return 0;
    const qsizetype start = afterSeparators(r.data, r.size, 1);
    const qsizetype end = count == r.cells - 1 ? r.size : afterSeparators(r.data, r.size, count + 1) - 1;
    fields = QByteArrayView(r.data + start, end - start);
    return count;
}

int LogTable::cellCount(int row) const
{
    return insideRows(row) ? m_rows[row].cells : 0;
}

void LogTable::setPackedRow(int row, QByteArrayView packed)
{
    if (!insideRows(row))
        return;
    // Bytes of the table's own rows keep their place while a row is stored
    // (store moves the row's own within its room), unless the room the row
    // needs sets off a compaction, which moves every row and frees the
    // blocks they lay in: then they are copied first.
    if (compactionDue() && holds(packed.data())) {
        m_scratch.assign(packed.begin(), packed.end());
        packed = view(m_scratch);
    }
    store(m_rows[row], packed);
    rowChanged(row);
}

void LogTable::setAnsiRow(int row, std::span<const QByteArrayView> cells)
{
    if (!insideRows(row))
        return;
    Row &r = m_rows[row];
    const int given = int(std::min<size_t>(cells.size(), MaxZellen));
    int n = given;
    while (n > 0 && cells[n - 1].isEmpty())
        --n;
    const std::span<const QByteArrayView> kept = cells.first(size_t(n));
    const qsizetype size = (n > 0 ? n - 1 : 0) + utf8Size(kept);
    // The separators of the trailing empty cells are not kept, but their room is.
    makeRoom(r, size, given - n);
    ansiToUtf8(kept, Trenner, r.data);
    r.cells = quint16(n);
    rowChanged(row);
}

void LogTable::swapCells(int row, int column1, int column2)
{
    if (!insideRows(row) || !insideColumns(column1) || !insideColumns(column2) || column1 == column2)
        return;
    const int a = std::min(column1, column2);
    const int b = std::max(column1, column2);
    Row &r = m_rows[row];
    if (r.cells <= a)
        return; // both empty
    const Span A = cellSpan(r.data, r.size, r.cells, a);

    if (b < r.cells) {
        // The row keeps its length: the bytes from A to B turn round in place,
        // and then each of the three parts back.
        const Span B = cellSpan(r.data, r.size, r.cells, b);
        char *first = r.data + A.start;
        std::reverse(first, r.data + B.end);
        std::reverse(first, first + B.size());
        std::reverse(first + B.size(), first + B.size() + (B.start - A.end));
        std::reverse(first + B.size() + (B.start - A.end), r.data + B.end);
        if (b == r.cells - 1 && A.size() == 0) // the row now ends in the empty A
            trim(r);
        rowChanged(row);
        return;
    }

    // B lies past the row's last cell: A moves there, and the row grows by
    // the separators up to B. The row's room mostly holds them: a row read
    // from a text log has room for every column of the file.
    if (A.size() == 0)
        return;
    const qsizetype separators = b - r.cells + 1;
    if (separators > r.spare) {
        // Room for as many separators again, so that a column that walks to
        // the right does not move its rows at every step.
        widen(r, std::min<qsizetype>(2 * separators, LetzteSpalte - (r.cells - 1)));
    }
    // The bytes from A to the new end turn so that A comes last, after the
    // cells that followed it and the new separators.
    char *first = r.data + A.start;
    char *end = std::fill_n(r.data + r.size, separators, Trenner);
    std::rotate(first, first + A.size(), end);
    r.size += quint32(separators);
    r.spare -= quint16(separators);
    r.cells = quint16(b + 1);
    rowChanged(row);
}

void LogTable::swapColumns(int column1, int column2, int lastRow)
{
    lastRow = std::min(lastRow, int(LetzteZeile));
    // A swap does little in each row, and most of its time would go waiting
    // for the rows' bytes: the rows some way ahead are fetched meanwhile, at
    // both ends, since a cell is sought from the nearer one.
    constexpr int Ahead = 16;
    for (int r = 0; r <= lastRow; ++r) {
        if (r + Ahead <= lastRow && m_rows[r + Ahead].size > 0) {
            const Row &ahead = m_rows[r + Ahead];
            __builtin_prefetch(ahead.data);
            __builtin_prefetch(ahead.data + ahead.size - 1);
        }
        swapCells(r, column1, column2);
    }
}

void LogTable::removeCell(int row, int column, int lastColumn)
{
    if (!insideRows(row) || column < 1 || lastColumn < column || lastColumn > LetzteSpalte)
        return;
    Row &r = m_rows[row];
    const int cells = r.cells;
    if (cells <= column)
        return; // nothing from this column on
    const Span S = cellSpan(r.data, r.size, cells, column);

    if (cells <= lastColumn + 1) {
        if (column < cells - 1) {
            // The cell goes with the separator after it.
            std::memmove(r.data + S.start, r.data + S.end + 1, size_t(r.size - S.end - 1));
            shrink(r, r.size - (S.size() + 1));
            r.cells = quint16(cells - 1);
        } else {
            // The last cell goes with the separator before it, and so do the
            // empty cells before it.
            shrink(r, S.start - 1);
            r.cells = quint16(cells - 1);
            trim(r);
        }
        rowChanged(row);
        return;
    }

    // Cells past lastColumn stay in their columns: the cells up to lastColumn
    // move left over the removed text, and an empty lastColumn fills the gap.
    const qsizetype tail = afterSeparators(r.data, r.size, lastColumn + 1);
    const qsizetype moved = tail - (S.end + 1);
    std::memmove(r.data + S.start, r.data + S.end + 1, size_t(moved));
    r.data[S.start + moved] = Trenner;
    std::memmove(r.data + S.start + moved + 1, r.data + tail, size_t(r.size - tail));
    shrink(r, r.size - S.size());
    rowChanged(row);
}

void LogTable::exchangeFields(int row1, int row2, int lastColumn)
{
    lastColumn = std::min(lastColumn, int(LetzteSpalte));
    if (!insideRows(row1) || !insideRows(row2) || row1 == row2 || lastColumn < 1)
        return;
    Row &a = m_rows[row1];
    Row &b = m_rows[row2];
    const qsizetype a0 = cellEnd(a.data, a.size, 0);
    const qsizetype b0 = cellEnd(b.data, b.size, 0);
    if (a.cells <= lastColumn + 1 && b.cells <= lastColumn + 1 && a0 == b0) {
        // Column 0 changes blocks, and the blocks change rows.
        std::swap_ranges(a.data, a.data + a0, b.data);
        std::swap(a, b);
        rowChanged(row1);
        rowChanged(row2);
        return;
    }

    std::array<QByteArrayView, MaxZellen> cellsA;
    std::array<QByteArrayView, MaxZellen> cellsB;
    const int nA = splitCells(a.data, a.size, cellsA);
    const int nB = splitCells(b.data, b.size, cellsB);
    const int n = std::max(nA, nB);
    std::fill(cellsA.begin() + nA, cellsA.begin() + n, QByteArrayView());
    std::fill(cellsB.begin() + nB, cellsB.begin() + n, QByteArrayView());
    for (int c = 1; c <= std::min(lastColumn, n - 1); ++c)
        std::swap(cellsA[c], cellsB[c]);
    // Both rows are packed before either is stored, since storing one may
    // overwrite the bytes the other still takes cells from.
    pack(m_scratch, std::span(cellsA.data(), n));
    pack(m_scratch2, std::span(cellsB.data(), n));
    store(a, view(m_scratch));
    store(b, view(m_scratch2));
    rowChanged(row1);
    rowChanged(row2);
}

void LogTable::clearFields(int row, int lastColumn)
{
    lastColumn = std::min(lastColumn, int(LetzteSpalte));
    if (!insideRows(row) || lastColumn < 1)
        return;
    Row &r = m_rows[row];
    if (r.cells <= 1)
        return;
    if (r.cells <= lastColumn + 1) {
        shrink(r, cellEnd(r.data, r.size, 0));
        r.cells = r.size > 0 ? 1 : 0;
        rowChanged(row);
        return;
    }
    std::array<QByteArrayView, MaxZellen> cells;
    const int n = splitCells(r.data, r.size, cells);
    std::fill(cells.begin() + 1, cells.begin() + lastColumn + 1, QByteArrayView());
    pack(m_scratch, std::span(cells.data(), n));
    store(r, view(m_scratch));
    rowChanged(row);
}

void LogTable::store(Row &row, QByteArrayView packed)
{
    qsizetype size = trimmedSize(packed.data(), packed.size());
    int cells = countCells(packed.data(), size);
    if (cells > MaxZellen) {
        size = trimmedSize(packed.data(), afterSeparators(packed.data(), size, MaxZellen) - 1);
        cells = countCells(packed.data(), size);
    }
    // The trailing separators given, as far as the table has columns for them.
    const qsizetype spare = std::min<qsizetype>(packed.size() - size, MaxZellen - cells);
    makeRoom(row, size, spare);
    // The bytes may be the row's own, which makeRoom left in place.
    if (size > 0)
        std::memmove(row.data, packed.data(), size_t(size));
    row.cells = quint16(cells);
}

void LogTable::trim(Row &row)
{
    const qsizetype size = trimmedSize(row.data, row.size);
    row.cells = quint16(size == 0 ? 0 : row.cells - (row.size - size));
    shrink(row, size);
}

void LogTable::makeRoom(Row &row, qsizetype size, qsizetype spare)
{
    if (size <= qsizetype(row.size) + row.spare) {
        const qsizetype room = qsizetype(row.size) + row.spare;
        row.size = quint32(room); // all of the room, which shrink then cuts to size
        row.spare = 0;
        shrink(row, size);
        return;
    }
    // A row that moves keeps at least the room it had.
    spare = std::min(std::max(spare, qsizetype(row.spare)), MaxSpare);
    char *room = allocate(size + spare);
    m_live += size + spare - (qsizetype(row.size) + row.spare);
    row.data = room;
    row.size = quint32(size);
    row.spare = quint16(spare);
}

void LogTable::widen(Row &row, qsizetype spare)
{
    spare = std::min(spare, MaxSpare);
    char *room = allocate(row.size + spare); // may move the rows together, this one too
    std::memcpy(room, row.data, row.size);
    m_live += spare - row.spare;
    row.data = room;
    row.spare = quint16(spare);
}

void LogTable::shrink(Row &row, qsizetype size)
{
    const qsizetype room = qsizetype(row.size) + row.spare;
    if (size == 0) {
        // An empty row holds no memory.
        m_live -= room;
        row.data = nullptr;
        row.size = 0;
        row.spare = 0;
        return;
    }
    const qsizetype spare = std::min(room - size, MaxSpare);
    m_live -= room - (size + spare);
    row.size = quint32(size);
    row.spare = quint16(spare);
}

char *LogTable::allocate(qsizetype size)
{
    compactIfWasteful();
    m_handedOut += size;
    if (size > ChunkSize / 4) {
        m_blocks.push_back({std::make_unique_for_overwrite<char[]>(size_t(size)), size});
        return m_blocks.back().bytes.get();
    }
    if (size > m_roomLeft) {
        m_handedOut += m_roomLeft; // too small for the row, so it stays unused
        m_blocks.push_back({std::make_unique_for_overwrite<char[]>(size_t(ChunkSize)), ChunkSize});
        m_room = m_blocks.back().bytes.get();
        m_roomLeft = ChunkSize;
    }
    char *room = m_room;
    m_room += size;
    m_roomLeft -= size;
    return room;
}


void LogTable::compactIfWasteful()
{
    if (!compactionDue())
        return;
    Block together{std::make_unique_for_overwrite<char[]>(size_t(m_live)), m_live};
    char *out = together.bytes.get();
    for (Row &row : m_rows) {
        if (row.size == 0)
            continue;
        std::memcpy(out, row.data, row.size);
        row.data = out;
        out += row.size + row.spare; // the room goes along
    }
    m_blocks.clear();
    m_blocks.push_back(std::move(together));
    m_room = nullptr;
    m_roomLeft = 0;
    m_handedOut = m_live;
    if constexpr (CheckChanges)
        checkInvariants();
}

bool LogTable::holds(const char *byte) const
{
    return std::any_of(m_blocks.begin(), m_blocks.end(), [&](const Block &block) {
        return address(byte) - address(block.bytes.get()) < quintptr(block.size);
    });
}

// ---- The invariants (LogTab.h) ----

void LogTable::checkInvariants() const
{
    require(m_rows.size() == size_t(LetzteZeile) + 1, "the grid holds 65001 rows");
    checkBlocks();
    // The rooms of the rows, and the free end of the last chunk, by address:
    // each must end before the next begins, and inside the block it begins in.
    struct Range {
        quintptr start;
        quintptr end;
        int row;
    };
    std::vector<Range> rooms;
    qsizetype live = 0;
    // Most rows of most tables are empty, and an empty row is all zero bytes:
    // the tests check a table after every change, so the rows are passed
    // over a run at a time where they are.
    constexpr int Run = 256;
    static const Row emptyRows[Run] = {};
    static_assert(sizeof(Row) == sizeof(char *) + 8, "a row has no padding");
    for (int i = 0; i <= LetzteZeile;) {
        const int end = std::min(i + Run, LetzteZeile + 1);
        if (std::memcmp(&m_rows[i], emptyRows, size_t(end - i) * sizeof(Row)) == 0) {
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            const Row &r = m_rows[i];
            checkRowBytes(r.data, r.size, r.cells, r.spare, i);
            if (r.size == 0)
                continue;
            checkRowUtf8(r.data, r.size, i);
            live += qsizetype(r.size) + r.spare;
            rooms.push_back({address(r.data), address(r.data) + r.size + r.spare, i});
        }
    }
    require(live == m_live, "m_live is the sum of the rows' rooms");
    if (m_roomLeft > 0)
        rooms.push_back({address(m_room), address(m_room) + quintptr(m_roomLeft), -1});
    std::vector<Range> blocks;
    for (const Block &block : m_blocks)
        blocks.push_back({address(block.bytes.get()), address(block.bytes.get()) + quintptr(block.size), -1});
    const auto byStart = [](const Range &a, const Range &b) { return a.start < b.start; };
    std::sort(rooms.begin(), rooms.end(), byStart);
    std::sort(blocks.begin(), blocks.end(), byStart);
    quintptr free = 0;
    for (const Range &room : rooms) {
        require(room.start >= free, "no two rooms overlap", room.row);
        free = room.end;
        const auto after = std::upper_bound(blocks.begin(), blocks.end(), room, byStart);
        require(after != blocks.begin() && room.end <= std::prev(after)->end, "a room lies inside a block", room.row);
    }
}

void LogTable::checkBlocks() const
{
    require(m_roomLeft >= 0 && (m_room != nullptr || m_roomLeft == 0), "m_roomLeft is the room after m_room");
    qsizetype blocks = 0;
    bool roomEndsAChunk = m_room == nullptr;
    for (const Block &block : m_blocks) {
        blocks += block.size;
        roomEndsAChunk = roomEndsAChunk
                         || (block.size == ChunkSize && m_room + m_roomLeft == block.bytes.get() + block.size);
    }
    require(roomEndsAChunk, "m_room lies at the end of a chunk");
    require(m_handedOut == blocks - m_roomLeft, "m_handedOut is the blocks less m_roomLeft");
    require(m_live >= 0 && m_live <= m_handedOut, "m_live is part of m_handedOut");
}

void LogTable::checkRow(int row) const
{
    checkBlocks();
    if (!insideRows(row))
        return;
    const Row &r = m_rows[row];
    checkRowBytes(r.data, r.size, r.cells, r.spare, row);
    if (r.size == 0)
        return;
    const quintptr start = address(r.data);
    const quintptr end = start + r.size + r.spare;
    require(m_roomLeft == 0 || end <= address(m_room) || start >= address(m_room) + quintptr(m_roomLeft),
            "a room lies outside the free end of the last chunk", row);
    require(std::any_of(m_blocks.begin(), m_blocks.end(),
                        [&](const Block &block) {
                            const quintptr first = address(block.bytes.get());
                            return start >= first && end <= first + quintptr(block.size);
                        }),
            "a room lies inside a block", row);
}
