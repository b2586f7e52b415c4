#pragma once

#include "platform/Meldung.h"

#include <QString>
#include <QStringList>

// The modal boxes and file dialogs of the program go through this one
// interface: Qt dialogs in the program, a script of answers in the tests.

enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

// The settings of a file dialog control. A command changes only what it sets;
// everything else keeps what the previous command left.
struct FileDialogSettings {
    QString title;
    QString initialDir;
    QString filter; // "desc|pattern|desc|pattern|"
    QString defaultExt;
    QString fileName; // preset before, chosen full path after the dialog
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual BoxAnswer messageBox(const QString &text, BoxIcon icon, BoxButtons buttons,
                                 BoxAnswer defaultButton, const QString &title) = 0;
    // The typed text; empty when the box was cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;
    // False when the user cancelled; otherwise settings.fileName holds the chosen path.
    virtual bool openFile(FileDialogSettings &settings) = 0;
    virtual bool saveFile(FileDialogSettings &settings) = 0;
};

Dialogs &dialogs();
// Installs another implementation (tests); nullptr brings back the Qt dialogs.
void setDialogs(Dialogs *replacement);

// Shorthands in the program's own terms. An empty title shows AppTitel.
BoxAnswer MsgBox(const QString &text, BoxIcon icon = BoxIcon::None,
                 const QString &title = QString());
BoxAnswer MsgBoxJaNein(const QString &text, BoxIcon icon, BoxAnswer defaultButton,
                       const QString &title = QString());
// Shows a message made where no box could be shown.
void MeldungZeigen(const Meldung &meldung);
QString InputBox(const QString &prompt, const QString &title, const QString &defaultText = QString());

// Qt's filter list from a "desc|pattern|desc|pattern|" text.
QStringList qtFilters(const QString &vbFilter);
