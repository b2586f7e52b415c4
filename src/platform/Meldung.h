#pragma once

#include <QString>
#include <QStringList>

// What a message box says, apart from the box: code that shows no box itself,
// such as a reader of a file, says in these terms what the user is to be told.

enum class BoxIcon { None, Information, Exclamation, Critical };

// The application title, shown by every box that has no title of its own.
inline const QString AppTitel = QStringLiteral("Velmarin");

// Lines of a box text, joined by CR LF as the program's messages are.
QString Zeilen(const QStringList &lines);

// A message with an OK button; an empty title shows AppTitel.
struct Meldung {
    QString text;
    BoxIcon icon = BoxIcon::None;
    QString titel;
};
