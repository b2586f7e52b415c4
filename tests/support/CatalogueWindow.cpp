/*
 * Builds catalogue files for tests and reaches into the catalogue window. katalogDatei appends
 * numbered field lines to KatalogKopf. gewoehnlicherStart turns such a file into a fixture
 * preparation that writes it as ADIF.ini in the program folder. katalogOeffnen opens the window
 * through the main menu. The remaining helpers find controls by object name through teil, which
 * asserts that they exist.
 */
#include "support/CatalogueWindow.h"

#include "support/ProgramFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QByteArray KatalogKopf = "[INI-DATEI FUER ADIF-FELDER]\r\n"
                               "[Als Datensatztrenner muessen zwei Kommas stehen]\r\n"
                               "[Die folgende Zeile   1, ,Diese Zeile muss so bleiben!   darf nicht ge\xe4ndert werden!]\r\n"
                               "1, ,Diese Zeile muss so bleiben!\r\n";

QByteArray katalogDatei(int n)
{
    QByteArray datei = KatalogKopf;
    for (int i = 1; i <= n; ++i)
        datei += "1,F" + QByteArray::number(i) + ",Feld " + QByteArray::number(i) + "\r\n";
    return datei;
}

std::function<void(const QString &programDir)> gewoehnlicherStart(const QByteArray &datei)
{
    // The bytes are captured by value, so the returned function still works after the caller's
    // array is gone.
    return [datei](const QString &ordner) { writeFile(ordner + QStringLiteral("/ADIF.ini"), datei); };
}

FrmADIF *katalogOeffnen(ProgramFixture &programm)
{
    programm.window->menADIF_Feld->trigger();
    // The window is looked up only after the menu action has run, so triggering the action must
    // have created it.
    FrmADIF *fenster = KatalogFenster();
    Q_ASSERT(fenster);
    return fenster;
}

void klicken(FrmADIF *fenster, const char *knopf)
{
    teil<QPushButton>(fenster, QLatin1String(knopf))->click();
}

QString beschriftung(FrmADIF *fenster, const char *name)
{
    return teil<QLabel>(fenster, QLatin1String(name))->text();
}

QLineEdit *tf(FrmADIF *fenster, int s)
{
    // Slot controls carry the slot number in parentheses; slot 3 gives "TF(3)".
    return teil<QLineEdit>(fenster, QStringLiteral("TF(%1)").arg(s));
}

QLineEdit *te(FrmADIF *fenster, int s)
{
    return teil<QLineEdit>(fenster, QStringLiteral("TE(%1)").arg(s));
}

QCheckBox *cb1(FrmADIF *fenster, int s)
{
    return teil<QCheckBox>(fenster, QStringLiteral("Cb1(%1)").arg(s));
}
