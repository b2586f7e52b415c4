#pragma once

#include "logfiles/LogGelesen.h"
#include "platform/Dialogs.h"

#include <QString>
#include <array>

// The eight commands of the menu "Datei". They differ only in their texts,
// in which dialog they show and in what they do with the chosen path.
struct DateiBefehl {
    const char *name;       // object name of the menu entry
    bool speichern;         // save sequence (with overwrite question) or open sequence
    const char *titel;
    const char *filter;
    const char *erweiterung;
    bool nameLeeren;        // the save dialog starts with an empty file name
    const char *keineDatei; // message when no file is chosen (lines split by '\n')
    void (*ausfuehren)(const QString &datei);
};

extern const std::array<DateiBefehl, 8> DateiBefehle;

// The one file dialog control that all eight commands share.
extern FileDialogSettings CoDiDatei;

// The separator of the text log read last.
extern QString Trennzeichen;

class FrmMain;

// Joins the entries of the main window's menu "Datei" to the eight commands
// and gives the separator selector CbTrenn its list.
void DateiBefehleAnbinden(FrmMain &f);

// Empties the state the file commands keep, as at start-up (used between tests).
void DateiBefehleZuruecksetzen();

void DateiBefehlAusfuehren(const DateiBefehl &befehl);

// True for an existing file that is not a folder.
bool DateiVorhanden(const QString &datei);

// Puts a log that a reader gave back in the place of the loaded one and shows
// its first page, or leaves the loaded log as it is; then tells the user.
void LogUebernehmen(const QString &datei, LogGelesen gelesen);

// The open commands: read a file into LogTab and show its first page.
void ADIDateiLaden(const QString &Datei);
void TextLogLaden(const QString &datei);

// Detects the separator of a text log from its first two lines, stores it in
// Trennzeichen and shows it in CbTrenn; empty when none wins.
QString TrennzeichenErmitteln(const QString &Zeile1, const QString &Zeile2);
