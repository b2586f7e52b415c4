#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>

// Stands in for the program's boxes and file dialogs: answers them from a
// script and records every one that was shown.
struct ShownBox {
    enum Kind { Message, Input, Open, Save };
    Kind kind = Message;
    QString text;  // message text, or the input box's prompt
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    BoxAnswer defaultButton = BoxAnswer::Ok;
    QString title;
    FileDialogSettings dialog; // the settings a file dialog was shown with
};

class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs();  // installs itself
    ~ScriptedDialogs() override;

    // Answers, used in order. An OK box needs none; a Yes/No box, an input
    // box or a file dialog without a scripted answer counts as unexpected
    // and is answered No, cancelled or cancelled.
    void answer(BoxAnswer yesOrNo) { m_answers.enqueue(yesOrNo); }
    void type(const QString &text) { m_typed.enqueue(text); }
    void chooseFile(const QString &path) { m_files.enqueue(path); }
    void cancelFile() { m_files.enqueue(QString()); }

    QList<ShownBox> shown;
    int unexpected = 0;

    QList<ShownBox> messages() const;
    // Text, title or icon of every message box, in order, for compact assertions.
    QStringList messageTexts() const;
    QStringList messageTitles() const;
    QList<BoxIcon> messageIcons() const;

    BoxAnswer messageBox(const QString &text, BoxIcon icon, BoxButtons buttons,
                         BoxAnswer defaultButton, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    bool openFile(FileDialogSettings &settings) override;
    bool saveFile(FileDialogSettings &settings) override;

private:
    bool file(FileDialogSettings &settings, ShownBox::Kind kind);

    QQueue<BoxAnswer> m_answers;
    QQueue<QString> m_typed;
    QQueue<QString> m_files;
};
