/*
 * Fills LogTab with sample logs, shows pages of them and reads them back for the table tests.
 * BeispielLogZeigen fills the log and then pages. SeiteZeigen sets Lbl1SpNr before calling
 * TabelleAnzeigen. BeispielLogSeitwaertsZeigen shows record 1 and column 1 first, so a later
 * sideways page keeps its record numbers. seitenAbweichung compares the shown page with LogTab
 * cell by cell. The input helpers work through the keyboard, so the window's own handlers run.
 */
#include "support/SampleLog.h"

#include "support/ProgramFixture.h"
#include "table/HeaderRow.h"
#include "table/ModMain.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

void BeispielLogFuellen(FrmMain &f, int records, int columns, const BeispielLogExtras &extras)
{
    // A bisSpalte of 0 means up to the counted columns. With columns 5 and extras.bisSpalte 3,
    // only columns 1 to 3 are filled, but LblAnzSp still says 5.
    const int bisSpalte = extras.bisSpalte > 0 ? extras.bisSpalte : columns;
    for (int c = extras.vonSpalte; c <= bisSpalte; ++c)
        LogTab.setCell(0, c, QStringLiteral("F%1").arg(c));
    // Rows past the last record are filled like records, yet LblLDSNr below still tells only
    // `records`.
    for (int r = 1; r <= records + extras.zeilenDanach; ++r) {
        if (extras.nummern)
            LogTab.setCell(r, 0, QString::number(r));
        for (int c = extras.vonSpalte; c <= bisSpalte; ++c)
            LogTab.setCell(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
    }
    f.LblAnzSp->setText(QString::number(columns));
    f.LblLDSNr->setText(QString::number(records));
}

void SeiteZeigen(FrmMain &f, int ersterDS, int ersteSpalte)
{
    f.Lbl1SpNr->setText(QString::number(ersteSpalte));
    TabelleAnzeigen(ersterDS, qint16(ersteSpalte));
}

void BeispielLogZeigen(FrmMain &f, int records, int columns, int ersterDS, int ersteSpalte,
                       const BeispielLogExtras &extras)
{
    BeispielLogFuellen(f, records, columns, extras);
    SeiteZeigen(f, ersterDS, ersteSpalte);
}

void BeispielLogSeitwaertsZeigen(FrmMain &f, int records, int columns, int ersteSpalte,
                                 const BeispielLogExtras &extras)
{
    BeispielLogZeigen(f, records, columns, 1, 1, extras);
    SeiteZeigen(f, 1, ersteSpalte);
}

void LogSetzen(ProgramFixture &program, const QList<QStringList> &zeilen, int anzahlSpalten, int letzterDS)
{
    for (int r = 0; r < zeilen.size(); ++r)
        LogTab.setRow(r, zeilen[r]);
    program.window->LblAnzSp->setText(QString::number(anzahlSpalten));
    program.window->LblLDSNr->setText(QString::number(letzterDS));
}

QList<QStringList> logZeilen(int bis)
{
    QList<QStringList> zeilen;
    for (int r = 0; r <= bis; ++r)
        zeilen << LogTab.row(r);
    return zeilen;
}

QStringList logZeile(int r, int spalten)
{
    QStringList zellen;
    for (int k = 0; k <= spalten; ++k)
        zellen << LogTab.cell(r, k);
    return zellen;
}

LogAnsicht logAnsicht(const FrmMain &f)
{
    return {logZeilen(5), {f.LblLogfile->text(), f.LblAnzSp->text(), f.LblLDSNr->text(), f.Lbl1SpNr->text()}};
}

QString seitenAbweichung(const FrmMain &f, int ersteSpalte, int columns)
{
    for (int k = 1; k <= 15; ++k) {
        // Page column k shows table column ersteSpalte + k - 1. With ersteSpalte 14 and 15
        // columns, k 1 and 2 show columns 14 and 15, and from k 3 on the selector and cells must
        // be empty.
        const int c = ersteSpalte + k - 1;
        const bool shown = c <= columns;
        if (f.CbSp1[k]->currentText() != (shown ? LogTab.cell(0, c) : QString()))
            return QStringLiteral("selector %1").arg(k);
        for (int r = 1; r <= 15; ++r)
            if (f.txtZ[r][k]->text() != (shown ? LogTab.cell(r, c) : QString()))
                return QStringLiteral("page cell %1/%2").arg(r).arg(k);
    }
    // Only the first record number is checked, since the page is taken to start at record 1.
    return f.txtZ[1][0]->text() == QLatin1String("1") ? QString() : QStringLiteral("first record number");
}

void chooseSecondName(FrmMain &f, int k)
{
    SelektorFuellen(f.CbSp1[k], {QStringLiteral(" "), QStringLiteral("CALL")});
    // The key presses are sent only after the header row is unlocked, where it was locked.
    if (f.CbSp1[k]->isLocked())
        QTest::mouseClick(f.BtADIFZeileSperrenFrei, Qt::LeftButton);
    // The choice is made with two Down presses, as a user picks the second entry of the list.
    QTest::keyClick(f.CbSp1[k], Qt::Key_Down);
    QTest::keyClick(f.CbSp1[k], Qt::Key_Down);
}

void tippen(QLineEdit *zelle, const QString &text)
{
    // Selecting everything first makes the typed text replace the whole cell. An empty text
    // becomes Delete on that selection, because keyClicks of an empty text presses no key.
    zelle->selectAll();
    if (text.isEmpty())
        QTest::keyClick(zelle, Qt::Key_Delete);
    else
        QTest::keyClicks(zelle, text);
}

void verifyNoLogShownDoesNothing(ProgramFixture &program, const std::function<void()> &klicken)
{
    FrmMain &f = *program.window;
    for (int c = 1; c <= 3; ++c)
        LogTab.setCell(1, c, QStringLiteral("1/%1").arg(c));
    f.LblLDSNr->setText(QStringLiteral("1"));
    tippen(f.txtZ[1][1], QStringLiteral("typed"));
    // Typing has to mark the table as changed, or the later check that the change is still pending
    // would prove nothing.
    QVERIFY(TabelleGeaendert);

    klicken();

    QVERIFY(program.boxes.shown.isEmpty());
    QCOMPARE(LogTab.row(1), QStringList({"", "1/1", "1/2", "1/3"}));
    QVERIFY(TabelleGeaendert);
    QCOMPARE(f.txtZ[1][1]->text(), QStringLiteral("typed"));
}
