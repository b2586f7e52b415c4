/*
 * Checks the program's byte-level conversions between the Windows code page and UTF-8 against its
 * QString-based fromAnsi and toAnsi, which serve as the reference. The helpers utf8Of and ansiOf
 * wrap the buffer-writing decoder and the appending encoder, so each test compares whole byte
 * arrays. The size functions are checked beside them, since callers size their buffers by them.
 * The last test packs a row's cells with 0xFF between them in UTF-8, converts that row back with
 * another separator, and decodes one ANSI line that is split at a limited number of commas.
 */
#include "platform/AnsiBytes.h"
#include "platform/AnsiText.h"

#include <QTest>

namespace {

QByteArray utf8Of(QByteArrayView ansi)
{
    // The buffer takes utf8Size bytes and is cut back to the end pointer that ansiToUtf8 returns,
    // so the result holds exactly what was written; whether the two agree is checked separately by
    // the tests.
    QByteArray out(utf8Size(ansi), Qt::Uninitialized);
    char *end = ansiToUtf8(ansi, out.data());
    out.truncate(end - out.constData());
    return out;
}

QByteArray ansiOf(QByteArrayView utf8)
{
    QByteArray out;
    appendAsAnsi(out, utf8);
    return out;
}

// Holds all 256 byte values in ascending order, the zero byte included.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

} // namespace

class TestAnsiBytes : public QObject {
    Q_OBJECT
private slots:
    void everyByteDecodesAsTheTextDoes();
    void textsDecodeAsTheTextDoes_data();
    void textsDecodeAsTheTextDoes();
    void everyCharacterEncodesAsTheTextDoes();
    void textsEncodeAsTheTextDoes_data();
    void textsEncodeAsTheTextDoes();
    void cellsOfARowConvertWithTheirSeparators();
};

// The byte table against the program's decoder, byte for byte.
void TestAnsiBytes::everyByteDecodesAsTheTextDoes()
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QByteArray expected = fromAnsi(byte).toUtf8();
        QCOMPARE(utf8Size(byte), expected.size());
        QCOMPARE(utf8Of(byte), expected);
    }
}

void TestAnsiBytes::textsDecodeAsTheTextDoes_data()
{
    QTest::addColumn<QByteArray>("ansi");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("plain ASCII longer than a word") << QByteArray("DL1ABC,20240101,1234,20M,SSB,59,59");
    QTest::newRow("umlauts and the euro between ASCII")
        << QByteArray("Gr\xFC\xDF" "e aus K\xF6ln, QSL 2 \x80 und noch etwas mehr Text");
    QTest::newRow("every byte in a row") << allBytes();
    QTest::newRow("a byte 0xFF, the table's separator in UTF-8") << QByteArray("\xFF\xFF" "abcdefghij\xFF");
}

void TestAnsiBytes::textsDecodeAsTheTextDoes()
{
    QFETCH(QByteArray, ansi);
    const QByteArray expected = fromAnsi(ansi).toUtf8();
    QCOMPARE(utf8Size(ansi), expected.size());
    QCOMPARE(utf8Of(ansi), expected);
    // No decoded byte is 0xFF, which is what lets 0xFF stand between the cells of a UTF-8 row
    // below.
    QVERIFY(!utf8Of(ansi).contains('\xFF'));
}

// Every character of the Basic Multilingual Plane and a few beyond it, against
// the program's encoder: the code page's own 256 and "?" for all others.
void TestAnsiBytes::everyCharacterEncodesAsTheTextDoes()
{
    QList<char32_t> characters;
    // Surrogate code points are left out, since on their own they are halves of a pair and no
    // character.
    for (char32_t c = 0; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            characters << c;
    // Three code points beyond the plane, the first and the last among them, each a surrogate pair
    // in QString.
    characters << 0x10000 << 0x1F600 << 0x10FFFF;
    for (const char32_t c : characters) {
        const QString text = QString::fromUcs4(&c, 1);
        const QByteArray expected = toAnsi(text);
        const QByteArray utf8 = text.toUtf8();
        // A manual check instead of QCOMPARE, so that a failure names the character as U+ with at
        // least four hex digits.
        if (ansiOf(utf8) != expected || ansiSize(utf8) != expected.size())
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
    }
}

void TestAnsiBytes::textsEncodeAsTheTextDoes_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("plain ASCII longer than a word") << QByteArray("DL1ABC 20240101 1234 20M SSB");
    QTest::newRow("umlauts, euro and typographic quotes") << QStringLiteral("„Grüße“ – 2 € für Jürgen").toUtf8();
    QTest::newRow("Polish and Cyrillic") << QStringLiteral("Łódź Жуков").toUtf8();
    QTest::newRow("a character beyond 16 bits counts once") << QStringLiteral("a\U0001F600b").toUtf8();
    QTest::newRow("a cut-off character") << QByteArray("ab\xE2\x82");
    QTest::newRow("a stray continuation byte") << QByteArray("a\x80" "b");
    QTest::newRow("an overlong form of a slash") << QByteArray("a\xC0\xAF" "b");
}

void TestAnsiBytes::textsEncodeAsTheTextDoes()
{
    QFETCH(QByteArray, utf8);
    const QByteArray expected = toAnsi(QString::fromUtf8(utf8));
    QCOMPARE(ansiOf(utf8), expected);
    QCOMPARE(ansiSize(utf8), expected.size());
}

// A row's cells, packed with the byte 0xFF between them, in both directions.
void TestAnsiBytes::cellsOfARowConvertWithTheirSeparators()
{
    const QList<QByteArray> ansi = {"17", "M\xFCller", "", "2 \x80", "\xFF", "DL1ABC,20240101,1234"};
    const QList<QByteArrayView> cells(ansi.cbegin(), ansi.cend());
    QList<QByteArray> utf8Cells;
    QStringList texts;
    for (const QByteArray &cell : ansi) {
        utf8Cells << fromAnsi(cell).toUtf8();
        texts << fromAnsi(cell);
    }
    const QByteArray utf8 = utf8Cells.join('\xFF');

    // One separator byte goes between each pair of cells, so six cells give their decoded sizes
    // plus five bytes, and the returned end must land exactly at the buffer's end.
    QByteArray packed(utf8Size(cells) + cells.size() - 1, Qt::Uninitialized);
    QCOMPARE(ansiToUtf8(cells, '\xFF', packed.data()), packed.constData() + packed.size());
    QCOMPARE(packed, utf8);

    QByteArray line("before ");
    // The UTF-8 row is appended behind the existing text, with each 0xFF turned into ';'.
    appendAsAnsi(line, packed, ';');
    QCOMPARE(line, "before " + toAnsi(texts.join(QLatin1Char(';'))));

    // The commas of the last cell stay: only the first five separate cells.
    const QByteArray joined = ansi.join(',');
    // Room for three UTF-8 bytes per input byte, the most that any character below U+10000 takes.
    QByteArray split(3 * joined.size(), Qt::Uninitialized);
    // Only the bytes up to the returned end are compared; the rest of the buffer stays unread.
    const char *end = ansiToUtf8Replacing(joined, ',', 5, '\xFF', split.data());
    QCOMPARE(QByteArray(split.constData(), end - split.constData()), utf8);
}

QTEST_APPLESS_MAIN(TestAnsiBytes)
#include "test_ansibytes.moc"
