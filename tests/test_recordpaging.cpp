/*
 * Tests the eight paging buttons, which move the page's first record by 1, 15 or 100 records, or
 * to the first or last record. klicken presses a button by its object name. A press either redraws
 * the page from a new record or is refused with a box recorded by ProgramFixture, whose text,
 * icon, buttons and title verifyRefusal checks. Other tests show that nothing happens with no page
 * shown and that every press clears the marks. They also show that typed edits are settled by a
 * question before the move, and that header choices raise no question.
 */
#include "platform/VbColor.h"
#include "support/ProgramFixture.h"
#include "support/SampleLog.h"
#include "table/Farben.h"
#include "table/ModMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Anfang = QStringLiteral("Sie sind bereits im 1. Datensatz!");
const QString Ende = QStringLiteral("Sie sind bereits im letzten Datensatz!");
// Object names of the buttons, ordered from the first-record button to the last-record button;
// noLogShownDoesNothing presses each one.
const QStringList Knoepfe = {"Cb1DS", "Cb100Z", "Cb15Z", "Cb1Z", "Cb1W", "Cb15W", "Cb100W", "CbLDS"};

// Shows a log whose last record is `letzterDS`, with three columns named
// "F1" to "F3", from record `ersterDS` and table column 2. Each record
// shows its number in column 2.
void showNumberedRecords(FrmMain &f, int letzterDS, int ersterDS)
{
    for (int c = 1; c <= 3; ++c)
        LogTab.setCell(0, c, QStringLiteral("F%1").arg(c));
    // Also fills up to 15 rows after the last record, capped at 65000, so page rows beyond the
    // last record carry a text as well.
    for (int r = 1; r <= qMin(letzterDS + 15, 65000); ++r)
        LogTab.setCell(r, 2, QStringLiteral("DS%1").arg(r));
    f.LblAnzSp->setText(QStringLiteral("3"));
    f.LblLDSNr->setText(QString::number(letzterDS));
    SeiteZeigen(f, ersterDS, 2);
}

void verifyRefusal(const ShownBox &box, const QString &text)
{
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, BoxIcon::Exclamation);
    QCOMPARE(box.buttons, BoxButtons::Ok);
    QCOMPARE(box.title, QStringLiteral("Velmarin"));
}

} // namespace

class TestRecordPaging : public QObject {
    Q_OBJECT
private slots:
    void buttonMovesOrRefuses_data();
    void buttonMovesOrRefuses();
    void noLogShownDoesNothing();
    void marksAreClearedEvenOnRefusal_data();
    void marksAreClearedEvenOnRefusal();
    void pendingEditsAreSettledFirst_data();
    void pendingEditsAreSettledFirst();
    void headerChoicesAreNotAskedAbout();
};

void TestRecordPaging::buttonMovesOrRefuses_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("E");
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("neuerDS"); // -1 when refused
    QTest::addColumn<QString>("meldung");

    QTest::newRow("1.DS on record 1 is refused") << "Cb1DS" << 1 << 120 << -1 << Anfang;
    QTest::newRow("-100 on record 1 is refused") << "Cb100Z" << 1 << 120 << -1 << Anfang;
    QTest::newRow("-15 on record 1 is refused") << "Cb15Z" << 1 << 120 << -1 << Anfang;
    QTest::newRow("-1 on record 1 is refused") << "Cb1Z" << 1 << 120 << -1 << Anfang;
    QTest::newRow("1.DS from record 50 goes to 1") << "Cb1DS" << 50 << 120 << 1 << "";
    // Moves that would pass an end stop there: 50 minus 100 stops at 1, and 110 plus 15 stops at
    // 120.
    QTest::newRow("-100 from record 50 stops at 1") << "Cb100Z" << 50 << 120 << 1 << "";
    QTest::newRow("-15 from record 50 goes to 35") << "Cb15Z" << 50 << 120 << 35 << "";
    QTest::newRow("-1 from record 50 goes to 49") << "Cb1Z" << 50 << 120 << 49 << "";
    // Record 0 is the header row; -1 is refused there, while 1.DS still moves to record 1.
    QTest::newRow("-1 from record 0 is refused") << "Cb1Z" << 0 << 120 << -1 << Anfang;
    QTest::newRow("1.DS from record 0 goes to 1") << "Cb1DS" << 0 << 120 << 1 << "";

    QTest::newRow("+1 from 110 goes to 111") << "Cb1W" << 110 << 120 << 111 << "";
    QTest::newRow("+15 from 110 stops at the last record") << "Cb15W" << 110 << 120 << 120 << "";
    QTest::newRow("+100 from 110 stops at the last record") << "Cb100W" << 110 << 120 << 120 << "";
    QTest::newRow("L. DS from 110 goes to the last record") << "CbLDS" << 110 << 120 << 120 << "";
    QTest::newRow("+1 on the last record is refused") << "Cb1W" << 120 << 120 << -1 << Ende;
    QTest::newRow("+15 on the last record is refused") << "Cb15W" << 120 << 120 << -1 << Ende;
    QTest::newRow("+100 on the last record is refused") << "Cb100W" << 120 << 120 << -1 << Ende;
    QTest::newRow("L. DS on the last record is refused") << "CbLDS" << 120 << 120 << -1 << Ende;
    // On a page beyond the last record, +1 is refused while the larger steps and L. DS move back
    // to the last record.
    QTest::newRow("+1 past the last record is refused") << "Cb1W" << 130 << 120 << -1 << Ende;
    QTest::newRow("+15 past the last record moves back to it") << "Cb15W" << 130 << 120 << 120 << "";
    QTest::newRow("+100 past the last record moves back to it") << "Cb100W" << 130 << 120 << 120 << "";
    QTest::newRow("L. DS past the last record moves back to it") << "CbLDS" << 130 << 120 << 120 << "";
    // With the last record at 0, +15 and L. DS show record 0, the header row, while +1 is refused.
    QTest::newRow("+1 with every record deleted is refused") << "Cb1W" << 1 << 0 << -1 << Ende;
    QTest::newRow("+15 with every record deleted shows record 0") << "Cb15W" << 1 << 0 << 0 << "";
    QTest::newRow("L. DS with every record deleted shows record 0") << "CbLDS" << 1 << 0 << 0 << "";
    // 64950 plus 100 would pass row 65000, so the move stops at 65000.
    QTest::newRow("+100 near the end of the table stops at 65000") << "Cb100W" << 64950 << 65000 << 65000 << "";
}

void TestRecordPaging::buttonMovesOrRefuses()
{
    QFETCH(QString, knopf);
    QFETCH(int, E);
    QFETCH(int, L);
    QFETCH(int, neuerDS);
    QFETCH(QString, meldung);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showNumberedRecords(f, L, E);
    klicken(program, knopf);

    QVERIFY(!TabelleWirdGefuellt);
    // The press keeps the first shown table column at 2.
    QCOMPARE(f.Lbl1SpNr->text(), QStringLiteral("2"));
    if (neuerDS < 0) {
        QCOMPARE(program.boxes.shown.size(), 1);
        verifyRefusal(program.boxes.shown.constFirst(), meldung);
        // A refusal leaves the page at its old first record.
        QCOMPARE(f.txtZ[1][0]->text(), QString::number(E));
        return;
    }
    QCOMPARE(program.boxes.shown.size(), 0);
    QCOMPARE(f.txtZ[1][0]->text(), QString::number(neuerDS));
    // Record 0 is the header row, with the name of column 2 in its cell.
    QCOMPARE(f.txtZ[1][1]->text(), neuerDS == 0 ? QStringLiteral("F2") : QStringLiteral("DS%1").arg(neuerDS));
    // Page row 2 must show the next record; this is checked only when that record still fits below
    // row 65000.
    if (neuerDS < 65000)
        QCOMPARE(f.txtZ[2][0]->text(), QString::number(neuerDS + 1));
    // The program's own writes mark nothing.
    QCOMPARE(backColor(f.txtZ[1][0]), vbButtonFace);
    QVERIFY(!TabelleGeaendert);
    QVERIFY(f.BtSpeichern->isHidden());
}

void TestRecordPaging::noLogShownDoesNothing()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    // There is a last record number and a typed cell, but SeiteZeigen never ran, so no page is
    // shown.
    f.LblLDSNr->setText(QStringLiteral("120"));
    tippen(f.txtZ[2][2], QStringLiteral("DL1ABC"));
    f.CbLM[4]->setChecked(true);
    for (const QString &knopf : Knoepfe)
        klicken(program, knopf);

    // No press asks about the edit or refuses; the typed text, the changed flag and the mark all
    // stay.
    QCOMPARE(program.boxes.shown.size(), 0);
    QCOMPARE(f.txtZ[1][0]->text(), QString());
    QCOMPARE(f.txtZ[2][2]->text(), QStringLiteral("DL1ABC"));
    QVERIFY(TabelleGeaendert);
    QVERIFY(f.CbLM[4]->isChecked());
}

void TestRecordPaging::marksAreClearedEvenOnRefusal_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("boxen");
    QTest::newRow("a refused move clears the marks") << "Cb1DS" << 1;
    QTest::newRow("a move clears the marks") << "Cb1W" << 0;
}

void TestRecordPaging::marksAreClearedEvenOnRefusal()
{
    QFETCH(QString, knopf);
    QFETCH(int, boxen);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showNumberedRecords(f, 120, 1);
    f.CbLM[3]->setChecked(true);
    f.CbLM[7]->setChecked(true);
    klicken(program, knopf);

    // A refusal with its box and a move both clear every mark, the marking colour and the delete
    // button.
    QCOMPARE(program.boxes.shown.size(), boxen);
    for (int m = 1; m <= 15; ++m)
        QVERIFY(!f.CbLM[m]->isChecked());
    QCOMPARE(backColor(f.txtZ[3][5]), vbWindowBackground);
    QCOMPARE(backColor(f.txtZ[7][1]), vbWindowBackground);
    QVERIFY(f.BtDelZ->isHidden());
}

void TestRecordPaging::pendingEditsAreSettledFirst_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<BoxAnswer>("antwort");
    QTest::addColumn<QString>("ersterDS");
    QTest::addColumn<QStringList>("meldungen");
    const QString frage = QStringLiteral("Tabelleninhalt wurde geändert");
    QTest::newRow("answered No drops the edits, then the page moves")
        << "Cb1W" << BoxAnswer::No << "2" << QStringList({frage});
    QTest::newRow("answered Yes commits the edits, then the page moves")
        << "Cb1W" << BoxAnswer::Yes << "2" << QStringList({frage});
    // From record 1, 1.DS first asks about the edit, then shows the refusal titled with the
    // program name, and the page stays at 1.
    QTest::newRow("a refused move asks first, then refuses")
        << "Cb1DS" << BoxAnswer::Yes << "1" << QStringList({frage, QStringLiteral("Velmarin")});
}

void TestRecordPaging::pendingEditsAreSettledFirst()
{
    QFETCH(QString, knopf);
    QFETCH(BoxAnswer, antwort);
    QFETCH(QString, ersterDS);
    QFETCH(QStringList, meldungen);
    ProgramFixture program;
    FrmMain &f = *program.window;
    showNumberedRecords(f, 120, 1);
    // The page starts at table column 2, so page cell 1 of row 3 is LogTab row 3, column 2.
    tippen(f.txtZ[3][1], QStringLiteral("GEAENDERT"));
    program.boxes.answer(antwort);
    klicken(program, knopf);

    QStringList titel;
    for (const ShownBox &box : program.boxes.messages())
        titel << box.title;
    QCOMPARE(titel, meldungen);
    QCOMPARE(LogTab.cell(3, 2), antwort == BoxAnswer::Yes ? QStringLiteral("GEAENDERT") : QStringLiteral("DS3"));
    QCOMPARE(f.txtZ[1][0]->text(), ersterDS);
    // Page row 2 must match the table's next record as stored after the question was answered.
    QCOMPARE(f.txtZ[2][1]->text(), LogTab.cell(ersterDS.toInt() + 1, 2));
    for (int r = 1; r <= 15; ++r)
        for (int k = 1; k <= 15; ++k)
            QCOMPARE(backColor(f.txtZ[r][k]), vbWindowBackground);
    QVERIFY(!TabelleGeaendert);
    QVERIFY(f.BtSpeichern->isHidden());
}

void TestRecordPaging::headerChoicesAreNotAskedAbout()
{
    ProgramFixture program;
    FrmMain &f = *program.window;
    showNumberedRecords(f, 120, 1);
    QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    // Page column 2 shows table column 3, so the Down key changes the selector that started at F3.
    QTest::keyClick(f.CbSp1[2], Qt::Key_Down);
    klicken(program, QStringLiteral("Cb15W"));

    // Paging raises no question about the header. The redrawn selector shows the header F3 again,
    // while the change stays flagged and coloured GeaendertFarbe.
    QCOMPARE(program.boxes.shown.size(), 0);
    QCOMPARE(f.txtZ[1][0]->text(), QStringLiteral("16"));
    QCOMPARE(f.CbSp1[2]->currentText(), QStringLiteral("F3"));
    QCOMPARE(LogTab.cell(0, 3), QStringLiteral("F3"));
    QVERIFY(SpaltenkopfGeaendert);
    QCOMPARE(backColor(f.CbSp1[2]), GeaendertFarbe);
}

QTEST_MAIN(TestRecordPaging)
#include "test_recordpaging.moc"
