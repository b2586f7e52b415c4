#include "Floors.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Collects output and hands it to stdio in large blocks.
class Output {
public:
    explicit Output(const std::string &path) : m_file(std::fopen(path.c_str(), "wb")) {}
    ~Output()
    {
        if (m_file)
            std::fclose(m_file);
    }
    bool ok() const { return m_file != nullptr && m_ok; }

    void add(std::string_view bytes)
    {
        m_buffer.append(bytes);
        if (m_buffer.size() >= (1 << 20))
            flush();
    }
    void add(char c) { m_buffer.push_back(c); }
    void addNumber(size_t value)
    {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        m_buffer.append(text, end);
    }

    bool close()
    {
        flush();
        const bool closed = m_file && std::fclose(m_file) == 0;
        m_file = nullptr;
        return closed && m_ok;
    }

private:
    void flush()
    {
        if (m_file && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
            m_ok = false;
        m_buffer.clear();
    }

    std::FILE *m_file;
    std::string m_buffer;
    bool m_ok = true;
};

// Calls take(line) for every line without its line end.
template <typename Take>
void forEachLine(const std::string &bytes, Take take)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *lineEnd = lf ? lf : end;
        const char *contentEnd = lineEnd > p && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        take(std::string_view(p, size_t(contentEnd - p)));
        p = lineEnd + 1;
    }
}

bool named(std::string_view name)
{
    return name.find_first_not_of(" \t") != std::string_view::npos;
}

} // namespace

std::string readWholeFile(const std::string &path)
{
    std::string bytes;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

long floorCsvLoad(const std::string &path, std::vector<std::string> &rows)
{
    const std::string bytes = readWholeFile(path);
    long fields = 0;
    forEachLine(bytes, [&](std::string_view line) {
        if (line.empty())
            return;
        std::string row(line);
        for (char &c : row) {
            if (c == ',') {
                c = '\xFF';
                ++fields;
            }
        }
        ++fields;
        rows.push_back(std::move(row));
    });
    return fields;
}

long floorAdiLoad(const std::string &path)
{
    const std::string bytes = readWholeFile(path);
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    long tags = 0;
    while (p < end) {
        const char *open = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!open)
            break;
        const char *q = open + 1;
        while (q < end && *q != ':' && *q != '>')
            ++q;
        if (q == end)
            break;
        size_t length = 0;
        if (*q == ':') {
            ++q;
            while (q < end && *q >= '0' && *q <= '9')
                length = length * 10 + size_t(*q++ - '0');
            while (q < end && *q != '>')
                ++q; // an optional type
            if (q == end)
                break;
        }
        ++q;
        p = q + std::min(length, size_t(end - q));
        ++tags;
    }
    return tags;
}

FloorTable floorTable(const std::string &bytes)
{
    FloorTable table;
    forEachLine(bytes, [&](std::string_view line) {
        std::vector<std::string_view> fields;
        size_t start = 0;
        for (;;) {
            const size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        table.push_back(std::move(fields));
    });
    return table;
}

bool floorCsvSave(const FloorTable &table, const std::string &path)
{
    Output out(path);
    if (!out.ok())
        return false;
    for (const auto &row : table) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out.add(',');
            out.add(row[c]);
        }
        out.add("\r\n");
    }
    return out.close();
}

bool floorAdiSave(const FloorTable &table, const std::string &path)
{
    Output out(path);
    if (!out.ok() || table.empty())
        return false;
    out.add("#ADIF-File generated with Velmarin.exe (Rel. 1.1) https://www.velmarin.de\r\n"
            "<CREATED_TIMESTAMP:15>20240101 000000\r\n<ADIF_Ver:5>3.1.4\r\n<EOH>\r\n\r\n");
    const auto &names = table.front();
    for (size_t r = 1; r < table.size(); ++r) {
        const auto &row = table[r];
        if (row.empty() || row.front().empty())
            break;
        for (size_t c = 0; c < row.size() && c < names.size(); ++c) {
            if (row[c].empty() || !named(names[c]))
                continue;
            out.add('<');
            out.add(names[c]);
            out.add(':');
            out.addNumber(row[c].size());
            out.add('>');
            out.add(row[c]);
            out.add(' ');
        }
        out.add("<EOR>\r\n\r\n");
    }
    return out.close();
}
