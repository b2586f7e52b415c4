#pragma once

#include "catalogue/FrmADIF.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

class ProgramFixture;
class QCheckBox;
class QLineEdit;

// The catalogue window "FrmADIF" and its catalogue file in tests.

// The lines a new catalogue file "ADIF.ini" starts with: the three comment
// lines the program writes into a new file, and the fixed line.
extern const QByteArray KatalogKopf;

// A catalogue file of the fixed line and n fields F1 to Fn, every one ticked.
QByteArray katalogDatei(int n);

// An ordinary start: "ADIF.ini" is there, so no built-in list is loaded.
std::function<void(const QString &programDir)> gewoehnlicherStart(const QByteArray &datei = katalogDatei(3));

// Opens the catalogue window from the main window's menu.
FrmADIF *katalogOeffnen(ProgramFixture &programm);

// A control of the catalogue window by name.
template <typename T = QWidget>
T *teil(FrmADIF *fenster, const QString &name)
{
    T *gefunden = fenster->findChild<T *>(name);
    Q_ASSERT_X(gefunden, "teil", qPrintable(name));
    return gefunden;
}

void klicken(FrmADIF *fenster, const char *knopf);

// The text of a label of the catalogue window.
QString beschriftung(FrmADIF *fenster, const char *name);

// Name field, description field and tick of slot s.
QLineEdit *tf(FrmADIF *fenster, int s);
QLineEdit *te(FrmADIF *fenster, int s);
QCheckBox *cb1(FrmADIF *fenster, int s);
