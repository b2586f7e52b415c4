#pragma once

#include "table/LogTab.h"

#include <QString>

class FrmMain;

// Program-wide state, alive and empty from start-up to the end of the program.
extern LogTable LogTab;

extern bool TabelleGeaendert;        // page cells edited, not yet committed
extern bool TabelleWirdGefuellt;     // the program itself is writing page cells
extern bool SpaltenkopfGeaendert;    // a selector was chosen, header row not yet saved
extern bool SpaltenkopfWirdGefuellt; // the program itself is writing the selectors

extern QString AppPfad;

// The main window, for the module's procedures that work on the page.
FrmMain &Hauptfenster();
void setHauptfenster(FrmMain *window);

// The view state lives in controls of the main window; these read it.
QString ErsterDSText();
qint32 ErsterDSLesen();
qint16 ErsteSpalteLesen();
qint32 LetzterDSLesen();
qint16 AnzahlSpaltenLesen();

// VB-style conversions of decimal text: CLng and CInt.
qint32 alsLong(const QString &text);
qint16 alsInteger(const QString &text);

// Page view.
void TabelleAnzeigen(qint32 ErsterDS, qint16 ErsteSpalte);
void TabelleLeeren();
void LoeschMarkenZuruecksetzen();

// Prompts for uncommitted edits; true when the user answered Yes.
bool SpaltenkopfGeaendertAbfrage();
bool TabelleGeaendertAbfrage();
// The column commands settle pending header choices first, then cell edits.
void OffeneAenderungenAbfragen();

// Empties the log table's program-wide state, as at start-up (used between tests).
void ModulZuruecksetzen();
