#include "Floors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- Windows-1252 ----

// The characters of the bytes 0x80 to 0x9F; the five the code page leaves
// unassigned stand for the control character of the same number.
constexpr char32_t Bytes80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePoint(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? Bytes80To9F[byte - 0x80] : char32_t(byte);
}

// The UTF-8 of each byte from 0x80 on, four bytes written and `size` kept.
struct Utf8 {
    char bytes[4];
    int size;
};

const std::array<Utf8, 128> Utf8Of = [] {
    std::array<Utf8, 128> table{};
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char32_t c = codePoint(static_cast<unsigned char>(b));
        Utf8 &u = table[b - 0x80];
        if (c < 0x800) {
            u = {{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0, 0}, 2};
        } else {
            u = {{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F)), 0}, 3};
        }
    }
    return table;
}();

char *appendUtf8(unsigned char byte, char *out)
{
    const Utf8 &u = Utf8Of[byte - 0x80];
    std::memcpy(out, u.bytes, 4);
    return out + u.size;
}

// The byte of a character in Windows-1252; "?" for one the code page lacks.
char ansiByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (Bytes80To9F[i] == c)
            return char(0x80 + i);
    return '?';
}

// Decodes the character of a UTF-8 sequence that starts with a byte from
// 0x80 on and gives its length; the floors convert only what they wrote.
int decodeUtf8(const unsigned char *p, const unsigned char *end, char32_t &c)
{
    const int size = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : 2;
    if (end - p < size) {
        c = U'?';
        return int(end - p);
    }
    c = p[0] & (0x7F >> size);
    for (int i = 1; i < size; ++i)
        c = (c << 6) | (p[i] & 0x3F);
    return size;
}

// ---- Eight bytes at a time ----

constexpr uint64_t Ones = 0x0101010101010101ULL;
constexpr uint64_t High = 0x8080808080808080ULL;
constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;

uint64_t load(const char *p)
{
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The high bit set in exactly the bytes of w that equal c.
uint64_t equalTo(uint64_t w, unsigned char c)
{
    const uint64_t x = w ^ (Ones * c);
    return ~(((x & Low7) + Low7) | x | Low7);
}

// The index of the first byte that a mask of high bits marks.
int firstMarked(uint64_t mask)
{
    return std::countr_zero(mask) / 8;
}

// Windows-1252 bytes as UTF-8; `out` needs room for three bytes a byte and
// eight more.
char *toUtf8(const char *p, const char *end, char *out)
{
    while (p < end) {
        if (end - p >= 8) {
            const uint64_t w = load(p);
            std::memcpy(out, &w, 8);
            if (!(w & High)) {
                p += 8;
                out += 8;
                continue;
            }
            const int n = firstMarked(w & High);
            p += n;
            out += n;
        }
        const auto c = static_cast<unsigned char>(*p++);
        out = c < 0x80 ? (*out = char(c), out + 1) : appendUtf8(c, out);
    }
    return out;
}

// ---- Reading ----

// A whole file, mapped into memory at once: its pages come from the
// operating system's cache without a copy.
class FileBytes {
public:
    ~FileBytes()
    {
        if (m_data)
            ::munmap(m_data, m_size);
    }
    bool read(const std::string &path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            m_size = size_t(info.st_size);
            void *data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            m_data = data == MAP_FAILED ? nullptr : static_cast<char *>(data);
        }
        ::close(fd);
        return m_data != nullptr;
    }
    const char *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    char *m_data = nullptr;
    size_t m_size = 0;
};

// Room for a log's bytes that grows only where the room guessed runs out.
class Packer {
public:
    explicit Packer(size_t capacity) : m_bytes(std::make_unique_for_overwrite<char[]>(capacity)), m_capacity(capacity) {}
    char *data() { return m_bytes.get(); }
    char *end() { return m_bytes.get() + m_size; }
    size_t size() const { return m_size; }
    void setEnd(char *end) { m_size = size_t(end - m_bytes.get()); }
    // Makes room for `n` more bytes after the end, and eight for word-wise writes.
    void reserve(size_t n)
    {
        if (m_size + n + 8 <= m_capacity)
            return;
        m_capacity = std::max(2 * m_capacity, m_size + n + 8);
        auto bigger = std::make_unique_for_overwrite<char[]>(m_capacity);
        std::memcpy(bigger.get(), m_bytes.get(), m_size);
        m_bytes = std::move(bigger);
    }
    std::unique_ptr<char[]> take() { return std::move(m_bytes); }

private:
    std::unique_ptr<char[]> m_bytes;
    size_t m_size = 0;
    size_t m_capacity;
};

// The cells of a packed row.
std::vector<std::string_view> cellsOf(std::string_view row)
{
    std::vector<std::string_view> cells;
    for (size_t from = 0;;) {
        const size_t sep = row.find('\xFF', from);
        cells.push_back(row.substr(from, sep == std::string_view::npos ? std::string_view::npos : sep - from));
        if (sep == std::string_view::npos)
            return cells;
        from = sep + 1;
    }
}

// ---- The ADI load ----

constexpr int MaxColumns = 225;

bool sameLetters(const char *p, const char *word, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if ((p[i] & ~0x20) != word[i])
            return false;
    return true;
}

// The ":" or ">" after a tag's name, or `end`.
const char *nameEnd(const char *p, const char *end)
{
    for (; end - p >= 8; p += 8)
        if (const uint64_t found = equalTo(load(p), ':') | equalTo(load(p), '>'))
            return p + firstMarked(found);
    while (p < end && *p != ':' && *p != '>')
        ++p;
    return p;
}

// Where the records begin: after <EOH>, in any case; the start without one.
const char *afterHeader(const char *p, const char *end)
{
    for (const char *q = p; (q = static_cast<const char *>(std::memchr(q, '<', size_t(end - q)))); ++q)
        if (end - q >= 5 && sameLetters(q + 1, "EOH", 3) && q[4] == '>')
            return q + 5;
    return p;
}

// The columns of field names: an open hash table keyed by a name's length and
// its first and last eight bytes, which tell short names apart without a
// comparison of their bytes.
class NameTable {
public:
    // The column of a name, and whether it is new, given `next` as its column.
    std::pair<int, bool> find(std::string_view name, int next)
    {
        const Key key = keyOf(name);
        constexpr uint64_t Mask = Slots - 1;
        for (uint64_t i = (key.head * 0x9E3779B97F4A7C15ULL ^ key.tail * 0xC2B2AE3D27D4EB4FULL ^ name.size()) >> (64 - Bits);;
             i = (i + 1) & Mask) {
            Slot &slot = m_slots[i];
            if (slot.column < 0) {
                if (m_used * 2 >= Slots)
                    return {MaxColumns, false}; // a file of endless names: the rest has no column
                slot = {key, name, next};
                ++m_used;
                return {next, true};
            }
            if (slot.key.head == key.head && slot.key.tail == key.tail && slot.name.size() == name.size()
                && (name.size() <= 16 || slot.name == name))
                return {slot.column, false};
        }
    }

private:
    struct Key {
        uint64_t head = 0;
        uint64_t tail = 0;
    };
    struct Slot {
        Key key;
        std::string_view name;
        int column = -1;
    };

    static Key keyOf(std::string_view name)
    {
        Key key;
        if (name.size() >= 8) {
            key.head = load(name.data());
            key.tail = load(name.data() + name.size() - 8);
        } else {
            std::memcpy(&key.head, name.data(), name.size());
        }
        return key;
    }

    static constexpr int Bits = 10;
    static constexpr size_t Slots = size_t(1) << Bits;
    std::vector<Slot> m_slots = std::vector<Slot>(Slots);
    size_t m_used = 0;
};

// The records of an ADI file as they are read: each field name gets its
// column on first sight, and the values of a record are packed in the order
// of the columns. Where the values arrive in that order, they are packed as
// they come; a record whose values do not is packed anew at its end, from
// where each value was put.
class AdiRecords {
public:
    AdiRecords(FloorLog &log, size_t fileSize, size_t maxRecords)
        : m_log(log), m_out(3 * fileSize + 64 * 1024), m_maxRecords(maxRecords)
    {
    }

    void value(std::string_view name, const char *from, const char *to)
    {
        const int column = columnOf(name);
        if (column >= MaxColumns || m_log.rows() >= m_maxRecords)
            return;
        // A value in order comes after the separators up to its column; one
        // out of order is put at the end as it is.
        const bool inOrder = m_ordered && column > m_last;
        const size_t separators = inOrder ? size_t(m_last < 0 ? column : column - m_last) : 0;
        m_out.reserve(separators + 3 * size_t(to - from));
        char *out = std::fill_n(m_out.end(), separators, '\xFF');
        const size_t start = size_t(out - m_out.data());
        m_out.setEnd(toUtf8(from, to, out));
        if (inOrder)
            m_last = column;
        else
            m_ordered = false;
        const size_t rowStart = m_log.rowStarts.back();
        m_cells[size_t(column)] = {uint32_t(start - rowStart), uint32_t(m_out.size() - start)};
        m_cellCount = std::max(m_cellCount, column + 1);
    }

    void endRecord()
    {
        if (m_log.rows() >= m_maxRecords)
            return;
        if (!m_ordered)
            packAnew();
        m_log.rowStarts.push_back(m_out.size());
        std::fill_n(m_cells.begin(), m_cellCount, Cell());
        m_cellCount = 0;
        m_last = -1;
        m_ordered = true;
    }

    // The names in the order of their columns, as the last row.
    void finish()
    {
        for (size_t c = 0; c < m_names.size(); ++c) {
            m_out.reserve(1 + 3 * m_names[c].size());
            char *out = m_out.end();
            if (c > 0)
                *out++ = '\xFF';
            m_out.setEnd(toUtf8(m_names[c].data(), m_names[c].data() + m_names[c].size(), out));
        }
        m_log.rowStarts.push_back(m_out.size());
        m_log.bytes = m_out.take();
    }

private:
    struct Cell {
        uint32_t start = 0; // in the record's bytes
        uint32_t size = 0;
    };

    int columnOf(std::string_view name)
    {
        const auto [column, fresh] = m_columns.find(name, int(m_names.size()));
        if (fresh)
            m_names.push_back(name);
        return column;
    }

    // The record's cells in the order of their columns, the last value of a
    // column counting, in place of what was packed as it came.
    void packAnew()
    {
        size_t size = size_t(m_cellCount - 1);
        for (int c = 0; c < m_cellCount; ++c)
            size += m_cells[size_t(c)].size;
        m_repacked.resize(size + 8);
        const char *record = m_out.data() + m_log.rowStarts.back();
        char *out = m_repacked.data();
        for (int c = 0; c < m_cellCount; ++c) {
            // Cells are short, and both buffers have room past them: a word at
            // a time, also for an empty one.
            const Cell &cell = m_cells[size_t(c)];
            for (size_t i = 0; i == 0 || i < cell.size; i += 8)
                std::memcpy(out + i, record + cell.start + i, 8);
            out += cell.size;
            *out = '\xFF';
            out += c + 1 < m_cellCount;
        }
        m_out.setEnd(m_out.data() + m_log.rowStarts.back());
        m_out.reserve(size);
        m_out.setEnd(std::copy_n(m_repacked.data(), size, m_out.end()));
    }

    FloorLog &m_log;
    Packer m_out;
    NameTable m_columns;
    std::vector<std::string_view> m_names;
    size_t m_maxRecords;
    std::array<Cell, MaxColumns> m_cells{};
    int m_cellCount = 0;
    int m_last = -1; // the last column packed in order in this record
    bool m_ordered = true;
    std::vector<char> m_repacked;
};

// ---- Writing ----

// The target of a save: written into the chosen file, or into a new file
// beside it that is flushed to disk (fdatasync, as Qt's QSaveFile commits)
// and renamed over it.
class FloorFile {
public:
    FloorFile(const std::string &path, SaveTarget target) : m_path(path), m_target(target)
    {
        if (target == SaveTarget::IntoFile) {
            m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        } else {
            m_temp = path + ".XXXXXX";
            m_fd = ::mkstemp(m_temp.data());
        }
    }
    ~FloorFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }

    bool write(const char *data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    bool close()
    {
        bool ok = true;
        if (m_target == SaveTarget::NewFileRenamed)
            ok = ::fdatasync(m_fd) == 0;
        ok = ::close(m_fd) == 0 && ok;
        m_fd = -1;
        if (m_target == SaveTarget::NewFileRenamed)
            ok = ok && ::rename(m_temp.c_str(), m_path.c_str()) == 0;
        return ok;
    }

private:
    std::string m_path;
    std::string m_temp;
    SaveTarget m_target;
    int m_fd = -1;
};

// Collects the bytes of a save and hands them to the file in blocks of a MiB,
// as the program's writers do.
class Output {
public:
    static constexpr size_t BlockSize = 1024 * 1024;

    Output(const std::string &path, SaveTarget target) : m_file(path, target), m_block(BlockSize + 64 * 1024) {}
    bool ok() const { return m_file.ok() && m_ok; }

    // Room for `n` bytes; wrote() tells where what was written ends.
    char *room(size_t n)
    {
        if (m_size + n > m_block.size()) {
            flush();
            if (n > m_block.size())
                m_block.resize(n);
        }
        return m_block.data() + m_size;
    }
    void wrote(char *end)
    {
        m_size = size_t(end - m_block.data());
        if (m_size >= BlockSize)
            flush();
    }
    void add(std::string_view bytes) { wrote(std::copy(bytes.begin(), bytes.end(), room(bytes.size()))); }

    bool close()
    {
        flush();
        return m_file.close() && m_ok;
    }

private:
    void flush()
    {
        m_ok = m_file.write(m_block.data(), m_size) && m_ok;
        m_size = 0;
    }

    FloorFile m_file;
    std::vector<char> m_block;
    size_t m_size = 0;
    bool m_ok = true;
};

// UTF-8 as Windows-1252, with the cell separator 0xFF as `separator` and a
// "," inside a value as `comma`; `out` needs room for the UTF-8's size and
// eight bytes more. Eight bytes at a time, up to the next character beyond
// ASCII, which is rare.
char *toAnsi(std::string_view utf8, char separator, char comma, char *out)
{
    const uint64_t separators = static_cast<unsigned char>(separator) ^ 0xFF;
    const uint64_t commas = static_cast<unsigned char>(comma) ^ ',';
    const char *p = utf8.data();
    const char *end = p + utf8.size();
    while (p < end) {
        if (end - p >= 8) {
            uint64_t w = load(p);
            const uint64_t cells = equalTo(w, 0xFF);
            const uint64_t rare = (w & High) & ~cells;
            w ^= (cells >> 7) * separators ^ (equalTo(w, ',') >> 7) * commas;
            std::memcpy(out, &w, 8);
            const int n = rare ? firstMarked(rare) : 8;
            p += n;
            out += n;
            if (n == 8)
                continue;
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            *out++ = c == ',' ? comma : char(c);
            ++p;
        } else if (c == 0xFF) {
            *out++ = separator;
            ++p;
        } else {
            char32_t code;
            p += decodeUtf8(reinterpret_cast<const unsigned char *>(p), reinterpret_cast<const unsigned char *>(end), code);
            *out++ = ansiByte(code);
        }
    }
    return out;
}

bool named(std::string_view name)
{
    return name.find_first_not_of(" \t") != std::string_view::npos;
}

} // namespace

bool floorCsvLoad(const std::string &path, FloorLog &log)
{
    FileBytes file;
    if (!file.read(path))
        return false;
    log.bytes = std::make_unique_for_overwrite<char[]>(3 * file.size() + 8);
    log.rowStarts.assign(1, 0);
    char *const base = log.bytes.get();
    char *out = base;
    const char *p = file.data();
    const char *const end = p + file.size();
    while (p < end) {
        // Eight bytes at a time, their commas turned into separators, up to
        // the next line end or byte beyond ASCII, which are rare.
        if (end - p >= 8) {
            uint64_t w = load(p);
            const uint64_t rare = (w & High) | equalTo(w, '\r') | equalTo(w, '\n');
            w |= (equalTo(w, ',') >> 7) * 0xFF;
            std::memcpy(out, &w, 8);
            const int n = rare ? firstMarked(rare) : 8;
            p += n;
            out += n;
            if (n == 8)
                continue;
        }
        const auto c = static_cast<unsigned char>(*p++);
        if (c == ',') {
            *out++ = '\xFF';
        } else if (c == '\r' || c == '\n') {
            // A line end ends a row; the LF of a CR LF ends an empty one, which is none.
            if (size_t(out - base) != log.rowStarts.back())
                log.rowStarts.push_back(size_t(out - base));
        } else {
            out = c < 0x80 ? (*out = char(c), out + 1) : appendUtf8(c, out);
        }
    }
    if (size_t(out - base) != log.rowStarts.back())
        log.rowStarts.push_back(size_t(out - base));
    return true;
}

bool floorAdiLoad(const std::string &path, FloorLog &log, size_t maxRecords)
{
    FileBytes file;
    if (!file.read(path))
        return false;
    const char *const end = file.data() + file.size();
    log.rowStarts.assign(1, 0);
    AdiRecords records(log, file.size(), maxRecords);
    bool open = false;
    for (const char *p = afterHeader(file.data(), end);;) {
        // The next tag mostly follows after a blank.
        while (p < end && *p != '<')
            ++p;
        if (p == end)
            break;
        const char *name = p + 1;
        const char *q = nameEnd(name, end);
        if (q == end)
            break;
        if (*q == '>') {
            if (q - name == 3 && sameLetters(name, "EOR", 3)) {
                records.endRecord();
                open = false;
            }
            p = q + 1;
            continue;
        }
        const std::string_view fieldName(name, size_t(q - name));
        size_t length = 0;
        const auto [afterLength, error] = std::from_chars(q + 1, end, length);
        q = static_cast<const char *>(std::memchr(afterLength, '>', size_t(end - afterLength))); // past a type
        if (error != std::errc() || !q)
            break;
        const char *value = q + 1;
        const char *valueEnd = value + std::min(length, size_t(end - value));
        records.value(fieldName, value, valueEnd);
        open = true;
        p = valueEnd;
    }
    if (open)
        records.endRecord();
    records.finish();
    return true;
}

bool floorCsvSave(const FloorLog &log, const std::string &path, SaveTarget target)
{
    Output out(path, target);
    if (!out.ok())
        return false;
    for (size_t r = 0; r < log.rows(); ++r) {
        const std::string_view row = log.row(r);
        char *end = toAnsi(row, ',', '.', out.room(row.size() + 8 + 2));
        *end++ = '\r';
        *end++ = '\n';
        out.wrote(end);
    }
    return out.close();
}

bool floorAdiSave(const FloorLog &log, const std::string &path, SaveTarget target)
{
    Output out(path, target);
    if (!out.ok() || log.rows() == 0)
        return false;
    out.add("#ADIF-File generated with Velmarin.exe (Rel. 1.1) https://www.velmarin.de\r\n"
            "<CREATED_TIMESTAMP:15>20240101 000000\r\n<ADIF_Ver:5>3.1.4\r\n<EOH>\r\n\r\n");
    // Each named column's tag up to its length, in Windows-1252, with room
    // behind it to be copied sixteen bytes at a time.
    struct TagStart {
        std::string bytes;
        size_t size = 0;
    };
    std::vector<TagStart> tagStarts;
    size_t longest = 0;
    for (const std::string_view name : cellsOf(log.row(0))) {
        TagStart start;
        if (named(name)) {
            start.bytes.resize(name.size() + 2 + 24);
            start.bytes.front() = '<';
            char *end = toAnsi(name, '\xFF', ',', start.bytes.data() + 1);
            *end++ = ':';
            start.size = size_t(end - start.bytes.data());
        }
        longest = std::max(longest, start.size);
        tagStarts.push_back(std::move(start));
    }
    for (size_t r = 1; r < log.rows(); ++r) {
        const std::string_view row = log.row(r);
        // The records end at the first whose first field is empty.
        if (row.empty() || row.front() == '\xFF')
            break;
        char *o = out.room(row.size() + tagStarts.size() * (longest + 40) + 16);
        const char *p = row.data();
        const char *const rowEnd = p + row.size();
        for (size_t c = 0; c < tagStarts.size(); ++c) {
            // Cells are short: their end and their characters in one plain pass.
            const char *cellEnd = p;
            size_t characters = 0;
            for (; cellEnd < rowEnd && *cellEnd != '\xFF'; ++cellEnd)
                characters += (static_cast<unsigned char>(*cellEnd) & 0xC0) != 0x80;
            const TagStart &tag = tagStarts[c];
            if (cellEnd > p && tag.size > 0) {
                for (size_t i = 0; i < tag.size; i += 16)
                    std::memcpy(o + i, tag.bytes.data() + i, 16);
                o = std::to_chars(o + tag.size, o + tag.size + 20, characters).ptr;
                *o++ = '>';
                o = toAnsi(std::string_view(p, size_t(cellEnd - p)), '\xFF', ',', o);
                *o++ = ' ';
            }
            if (cellEnd == rowEnd)
                break;
            p = cellEnd + 1;
        }
        std::memcpy(o, "<EOR>\r\n\r\n", 9);
        out.wrote(o + 9);
    }
    return out.close();
}
