/*
 * Holds the program-wide log table, its change flags and the application path, and reads the view
 * state from the main window's controls as clamped integers. setHauptfenster must be called before
 * any reader, since each reads through Hauptfenster; ModulZuruecksetzen puts the state back as at
 * start-up.
 */
#include "table/ModMain.h"

#include "table/FrmMain.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>

LogTable LogTab;

bool TabelleGeaendert = false;
bool TabelleWirdGefuellt = false;
bool SpaltenkopfGeaendert = false;
bool SpaltenkopfWirdGefuellt = false;

QString AppPfad;

namespace {
FrmMain *hauptfenster = nullptr;

template <typename Int>
Int clampedNumber(const QString &text)
{
    // Text that is no whole number gives 0, and a number past the type's range is clamped to it:
    // "70000" read as qint16 gives 32767.
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return 0;
    return Int(std::clamp<qlonglong>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}
} // namespace

FrmMain &Hauptfenster()
{
    // Checked only in builds with assertions.
    Q_ASSERT(hauptfenster);
    return *hauptfenster;
}

void setHauptfenster(FrmMain *window)
{
    hauptfenster = window;
}

qint32 alsLong(const QString &text)
{
    return clampedNumber<qint32>(text);
}

qint16 alsInteger(const QString &text)
{
    return clampedNumber<qint16>(text);
}

QString ErsterDSText()
{
    // Top page row's record number; empty while no log is shown.
    return Hauptfenster().txtZ[1][0]->text();
}

qint32 ErsterDSLesen()
{
    return alsLong(ErsterDSText());
}

qint16 ErsteSpalteLesen()
{
    return alsInteger(Hauptfenster().Lbl1SpNr->text());
}

qint32 LetzterDSLesen()
{
    return alsLong(Hauptfenster().LblLDSNr->text());
}

qint16 AnzahlSpaltenLesen()
{
    return alsInteger(Hauptfenster().LblAnzSp->text());
}

void ModulZuruecksetzen()
{
    LogTab.clear();
    TabelleGeaendert = false;
    TabelleWirdGefuellt = false;
    SpaltenkopfGeaendert = false;
    SpaltenkopfWirdGefuellt = false;
    AppPfad.clear();
}
