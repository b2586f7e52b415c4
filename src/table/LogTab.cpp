#include "table/LogTab.h"

namespace {

constexpr char Trenner = '\xFF';

bool inside(int row, int column)
{
    return row >= 0 && row <= LogTable::LetzteZeile && column >= 0 && column <= LogTable::LetzteSpalte;
}

// Start and end of cell `column` within a packed row, or start = -1 when the
// row has fewer cells.
struct Span {
    qsizetype start = -1;
    qsizetype end = -1;
};

Span findCell(const QByteArray &packed, int column)
{
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
        const qsizetype sep = packed.indexOf(Trenner, start);
        if (sep < 0)
            return {};
        start = sep + 1;
    }
    qsizetype end = packed.indexOf(Trenner, start);
    if (end < 0)
        end = packed.size();
    return {start, end};
}

void trimTrailingEmpty(QByteArray &packed)
{
    qsizetype n = packed.size();
    while (n > 0 && packed.at(n - 1) == Trenner)
        --n;
    packed.truncate(n);
    packed.squeeze();
}

} // namespace

LogTable::LogTable() : m_rows(LetzteZeile + 1) {}

QString LogTable::cell(int row, int column) const
{
    if (!inside(row, column))
        return QString();
    const QByteArray &packed = m_rows[row];
    if (packed.isEmpty())
        return QString();
    const Span span = findCell(packed, column);
    if (span.start < 0)
        return QString();
    return QString::fromUtf8(packed.constData() + span.start, span.end - span.start);
}

void LogTable::setCell(int row, int column, const QString &text)
{
    if (!inside(row, column))
        return;
    QByteArray &packed = m_rows[row];
    const QByteArray value = text.toUtf8();
    Span span = findCell(packed, column);
    if (span.start < 0) {
        if (value.isEmpty())
            return;
        const int cells = packed.isEmpty() ? 1 : int(packed.count(Trenner)) + 1;
        packed.append(QByteArray(column - cells + 1, Trenner));
        packed.append(value);
        return;
    }
    packed.replace(span.start, span.end - span.start, value);
    if (value.isEmpty())
        trimTrailingEmpty(packed);
}

QStringList LogTable::row(int row) const
{
    QStringList cells;
    if (row < 0 || row > LetzteZeile || m_rows[row].isEmpty())
        return cells;
    const QByteArray &packed = m_rows[row];
    qsizetype start = 0;
    for (;;) {
        qsizetype end = packed.indexOf(Trenner, start);
        const bool last = end < 0;
        if (last)
            end = packed.size();
        cells << QString::fromUtf8(packed.constData() + start, end - start);
        if (last)
            break;
        start = end + 1;
    }
    return cells;
}

void LogTable::setRow(int row, const QStringList &cells)
{
    if (row < 0 || row > LetzteZeile)
        return;
    QByteArray packed;
    const qsizetype n = qMin<qsizetype>(cells.size(), LetzteSpalte + 1);
    for (qsizetype c = 0; c < n; ++c) {
        if (c > 0)
            packed.append(Trenner);
        packed.append(cells[c].toUtf8());
    }
    trimTrailingEmpty(packed);
    m_rows[row] = packed;
}

void LogTable::clearRow(int row)
{
    if (row >= 0 && row <= LetzteZeile)
        m_rows[row] = QByteArray();
}

void LogTable::copyRow(int from, int to)
{
    if (from >= 0 && from <= LetzteZeile && to >= 0 && to <= LetzteZeile)
        m_rows[to] = m_rows[from];
}

void LogTable::clear()
{
    for (QByteArray &packed : m_rows)
        packed = QByteArray();
}

qint64 LogTable::memoryUsed() const
{
    qint64 bytes = qint64(m_rows.capacity() * sizeof(QByteArray));
    for (const QByteArray &packed : m_rows)
        if (!packed.isEmpty())
            bytes += packed.capacity() + 32; // block header and allocator slack
    return bytes;
}
