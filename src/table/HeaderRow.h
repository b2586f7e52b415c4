#pragma once

#include <QString>
#include <QStringList>

class LockableComboBox;

// Tool tips of the header-lock button. The one shown at start differs from
// the one the program sets on every later lock.
QString KopfGesperrtTippStart();
QString KopfGesperrtTipp();
QString KopfOffenTipp();

class FrmMain;

// Locks the header row as the program does after a save, a lock or a prompt:
// the save button hidden, the 15 selectors locked, the lock button in its
// locked colour with the program's locked tool tip.
void KopfzeileSperren(FrmMain &f);

// Refills a column selector's list with the names it offers, in their order;
// the selector keeps the text it showed.
void SelektorFuellen(LockableComboBox *selektor, const QStringList &namen);
