#include "platform/AnsiText.h"

#include <QTemporaryDir>
#include <QTest>

class TestAnsiText : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void windows1252IsNotLatin1_data();
    void windows1252IsNotLatin1();
    void missingCharactersBecomeOneQuestionMark_data();
    void missingCharactersBecomeOneQuestionMark();
    void splitLines_data();
    void splitLines();
    void writerEndsLinesWithCrLf();
    void writerReportsAFullDisk();
};

void TestAnsiText::everyByteRoundTrips()
{
    for (int b = 1; b <= 0xFF; ++b) {
        const QByteArray byte(1, char(b));
        const QString text = fromAnsi(byte);
        QCOMPARE(text.size(), 1);
        QCOMPARE(toAnsi(text), byte);
    }
}

void TestAnsiText::windows1252IsNotLatin1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("euro sign") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("en dash") << QByteArray("\x96") << QStringLiteral("–");
    QTest::newRow("typographic quotes") << QByteArray("\x84\x93") << QStringLiteral("„“");
    QTest::newRow("umlauts as in Latin-1") << QByteArray("\xC4\xD6\xDC\xE4\xF6\xFC\xDF") << QStringLiteral("ÄÖÜäöüß");
    QTest::newRow("plain ASCII") << QByteArray("DL1ABC 59") << QStringLiteral("DL1ABC 59");
}

void TestAnsiText::windows1252IsNotLatin1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fromAnsi(bytes), text);
    QCOMPARE(toAnsi(text), bytes);
}

void TestAnsiText::missingCharactersBecomeOneQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Polish l with stroke") << QStringLiteral("Łódź") << QByteArray("?\xF3" "d?");
    QTest::newRow("Cyrillic") << QStringLiteral("Ж") << QByteArray("?");
    QTest::newRow("a character beyond 16 bits counts once") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
}

void TestAnsiText::missingCharactersBecomeOneQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toAnsi(text), bytes);
    QCOMPARE(toAnsiRepresentable(text).size(), bytes.size());
}

void TestAnsiText::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList({"a", "b"});
    QTest::newRow("LF alone") << "a\nb\n" << QStringList({"a", "b"});
    QTest::newRow("CR alone") << "a\rb\r" << QStringList({"a", "b"});
    QTest::newRow("last line without an end") << "a\r\nb" << QStringList({"a", "b"});
    QTest::newRow("empty lines stay") << "a\r\n\r\nb\r\n\r\n" << QStringList({"a", "", "b", ""});
    QTest::newRow("LF CR is two line ends") << "a\n\rb" << QStringList({"a", "", "b"});
    QTest::newRow("blanks are kept") << " a \r\n" << QStringList({" a "});
    QTest::newRow("nothing") << "" << QStringList();
}

void TestAnsiText::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(::splitLines(text), lines);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(toAnsi(text));
    file.close();
    const AnsiReadResult read = readAnsiLines(path);
    QVERIFY(read.ok);
    QCOMPARE(read.lines, lines);
}

void TestAnsiText::writerEndsLinesWithCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    AnsiWriter writer;
    QVERIFY(writer.open(path, AnsiWriter::Mode::Truncate));
    QVERIFY(writer.writeLine(QStringLiteral("Grüße €")));
    QVERIFY(writer.writeLine(QString()));
    QVERIFY(writer.close());
    AnsiWriter appender;
    QVERIFY(appender.open(path, AnsiWriter::Mode::Append));
    QVERIFY(appender.writeLine(QStringLiteral("x")));
    QVERIFY(appender.close());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Gr\xFC\xDF" "e \x80\r\n\r\nx\r\n"));
}

void TestAnsiText::writerReportsAFullDisk()
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    AnsiWriter writer;
    QVERIFY(writer.open(QStringLiteral("/dev/full"), AnsiWriter::Mode::Truncate));
    for (int i = 0; i < 10000; ++i)
        writer.writeLine(QStringLiteral("a line that cannot be stored"));
    QVERIFY(!writer.close());
    QVERIFY(!writer.ok());
}

QTEST_APPLESS_MAIN(TestAnsiText)
#include "test_ansitext.moc"
