#include "platform/AnsiBytes.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace {

// Windows-1252 differs from Latin-1 only in the bytes 0x80 to 0x9F. The five
// of them that it leaves unassigned decode to the control character of the
// same number, as Qt's decoder does.
constexpr char16_t Bytes80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

constexpr char16_t codePoint(uchar byte)
{
    return byte >= 0x80 && byte < 0xA0 ? Bytes80To9F[byte - 0x80] : char16_t(byte);
}

struct Utf8Sequence {
    char bytes[3] = {};
    quint8 size = 0;
};

constexpr Utf8Sequence utf8Of(char16_t c)
{
    Utf8Sequence s;
    if (c < 0x80) {
        s.bytes[0] = char(c);
        s.size = 1;
    } else if (c < 0x800) {
        s.bytes[0] = char(0xC0 | (c >> 6));
        s.bytes[1] = char(0x80 | (c & 0x3F));
        s.size = 2;
    } else {
        s.bytes[0] = char(0xE0 | (c >> 12));
        s.bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
        s.bytes[2] = char(0x80 | (c & 0x3F));
        s.size = 3;
    }
    return s;
}

// The UTF-8 of each of the 256 bytes.
constexpr std::array<Utf8Sequence, 256> Utf8Table = [] {
    std::array<Utf8Sequence, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = utf8Of(codePoint(b));
    return table;
}();

// The byte of a character, or "?" where the code page lacks it.
char ansiByte(char32_t c)
{
    const int byte = ansiByteOf(c);
    return byte < 0 ? '?' : char(byte);
}

constexpr quint64 HighBits = 0x8080808080808080ULL;

// Eight bytes at p, to test them for bytes outside ASCII at once.
quint64 word(const char *p)
{
    return qFromUnaligned<quint64>(p);
}

bool isContinuation(uchar b)
{
    return (b & 0xC0) == 0x80;
}

// Decodes the UTF-8 character at p (before end) into `c` and gives its size.
// A byte that starts no valid character is taken alone and gives U+FFFD,
// which the code page lacks, as Qt's decoder gives it.
int decodeUtf8(const uchar *p, const uchar *end, char32_t &c)
{
    const uchar b = p[0];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    int size = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        size = 2;
        value = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        size = 3;
        value = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        size = 4;
        value = b & 0x07;
        least = 0x10000;
    }
    if (size == 0 || end - p < size) {
        c = 0xFFFD;
        return 1;
    }
    for (int i = 1; i < size; ++i) {
        if (!isContinuation(p[i])) {
            c = 0xFFFD;
            return 1;
        }
        value = (value << 6) | (p[i] & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    c = value < least || value > 0x10FFFF || surrogate ? 0xFFFD : value;
    return size;
}

} // namespace

qsizetype utf8Size(QByteArrayView ansi)
{
    const char *p = ansi.data();
    const char *end = p + ansi.size();
    qsizetype size = 0;
    for (; end - p >= 8 && !(word(p) & HighBits); p += 8)
        size += 8;
    for (; p < end; ++p)
        size += Utf8Table[uchar(*p)].size;
    return size;
}

char *ansiToUtf8(QByteArrayView ansi, char *out)
{
    const char *p = ansi.data();
    const char *end = p + ansi.size();
    while (p < end) {
        // Most of a log is plain ASCII, which is the same in both.
        if (end - p >= 8 && !(word(p) & HighBits)) {
            std::memcpy(out, p, 8);
            p += 8;
            out += 8;
            continue;
        }
        if (uchar(*p) < 0x80) {
            *out++ = *p++;
            continue;
        }
        const Utf8Sequence &s = Utf8Table[uchar(*p++)];
        for (int i = 0; i < s.size; ++i)
            *out++ = s.bytes[i];
    }
    return out;
}

qsizetype utf8Size(std::span<const QByteArrayView> texts)
{
    qsizetype size = 0;
    for (const QByteArrayView text : texts)
        size += utf8Size(text);
    return size;
}

char *ansiToUtf8(std::span<const QByteArrayView> texts, char separator, char *out)
{
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *out++ = separator;
        out = ansiToUtf8(texts[i], out);
    }
    return out;
}

char *ansiToUtf8Replacing(QByteArrayView ansi, char from, int count, char to, char *out)
{
    const char *p = ansi.data();
    const char *end = p + ansi.size();
    for (; p < end && count > 0; ++p) {
        if (*p == from) {
            *out++ = to;
            --count;
        } else if (uchar(*p) < 0x80) {
            *out++ = *p;
        } else {
            const Utf8Sequence &s = Utf8Table[uchar(*p)];
            for (int i = 0; i < s.size; ++i)
                *out++ = s.bytes[i];
        }
    }
    return ansiToUtf8(QByteArrayView(p, end - p), out);
}

qsizetype ansiSize(QByteArrayView utf8)
{
    const uchar *p = reinterpret_cast<const uchar *>(utf8.data());
    const uchar *end = p + utf8.size();
    qsizetype size = 0;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
        } else {
            char32_t c;
            p += decodeUtf8(p, end, c);
        }
        ++size;
    }
    return size;
}

namespace {

// Writes the Windows-1252 form of UTF-8 text to `out` and gives the end of
// what it wrote; with a `separator`, each byte 0xFF (which UTF-8 never holds)
// becomes it. Never longer than the UTF-8.
char *toAnsiBytes(QByteArrayView utf8, int separator, char *out)
{
    const char *p = utf8.data();
    const char *end = p + utf8.size();
    while (p < end) {
        while (end - p >= 8 && !(word(p) & HighBits)) {
            std::memcpy(out, p, 8);
            p += 8;
            out += 8;
        }
        while (p < end && uchar(*p) < 0x80)
            *out++ = *p++;
        if (p == end)
            break;
        if (uchar(*p) == 0xFF && separator >= 0) {
            *out++ = char(separator);
            ++p;
            continue;
        }
        char32_t c;
        p += decodeUtf8(reinterpret_cast<const uchar *>(p), reinterpret_cast<const uchar *>(end), c);
        *out++ = ansiByte(c);
    }
    return out;
}

void append(QByteArray &out, QByteArrayView utf8, int separator)
{
    const qsizetype size = out.size();
    out.resize(size + utf8.size());
    out.truncate(toAnsiBytes(utf8, separator, out.data() + size) - out.constData());
}

} // namespace

char *utf8ToAnsi(QByteArrayView utf8, char *out)
{
    return toAnsiBytes(utf8, -1, out);
}

void appendAsAnsi(QByteArray &out, QByteArrayView utf8)
{
    append(out, utf8, -1);
}

void appendAsAnsi(QByteArray &out, QByteArrayView utf8, char separator)
{
    append(out, utf8, uchar(separator));
}

char16_t ansiCharOf(uchar byte)
{
    return codePoint(byte);
}

int ansiByteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (Bytes80To9F[i] == c)
            return 0x80 + i;
    return -1;
}
