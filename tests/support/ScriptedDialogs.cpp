/*
 * Records every box and file dialog the program shows in `shown` and answers each from queues the
 * test filled beforehand. The constructor installs the object as the program's dialogs, and the
 * destructor clears the installed dialogs. Boxes with only OK answer themselves. Every other
 * dialog takes the next scripted answer; when none is left, it raises `unexpected` and gives the
 * negative result.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(nullptr);
}

// Filters `shown` down to message boxes, so input boxes and file dialogs do not shift the
// positions in messageTexts, messageTitles and messageIcons.
QList<ShownBox> ScriptedDialogs::messages() const
{
    QList<ShownBox> boxes;
    for (const ShownBox &box : shown)
        if (box.kind == ShownBox::Message)
            boxes << box;
    return boxes;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const ShownBox &box : messages())
        texts << box.text;
    return texts;
}

QStringList ScriptedDialogs::messageTitles() const
{
    QStringList titles;
    for (const ShownBox &box : messages())
        titles << box.title;
    return titles;
}

QList<BoxIcon> ScriptedDialogs::messageIcons() const
{
    QList<BoxIcon> icons;
    for (const ShownBox &box : messages())
        icons << box.icon;
    return icons;
}

BoxAnswer ScriptedDialogs::messageBox(const QString &text, BoxIcon icon, BoxButtons buttons,
                                      BoxAnswer defaultButton, const QString &title)
{
    ShownBox box;
    box.kind = ShownBox::Message;
    box.text = text;
    box.icon = icon;
    box.buttons = buttons;
    box.defaultButton = defaultButton;
    box.title = title;
    shown << box;
    // An OK-only box uses up no scripted answer, so a test scripts only real choices; the box is
    // still recorded above.
    if (buttons == BoxButtons::Ok)
        return BoxAnswer::Ok;
    if (m_answers.isEmpty()) {
        ++unexpected;
        return BoxAnswer::No;
    }
    return m_answers.dequeue();
}

// The default text is ignored. The result is only what the test typed, or an empty text counted as
// unexpected when nothing was scripted.
QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title, const QString &)
{
    ShownBox box;
    box.kind = ShownBox::Input;
    box.text = prompt;
    box.title = title;
    shown << box;
    if (m_typed.isEmpty()) {
        ++unexpected;
        return QString();
    }
    return m_typed.dequeue();
}

bool ScriptedDialogs::openFile(FileDialogSettings &settings)
{
    return file(settings, ShownBox::Open);
}

bool ScriptedDialogs::saveFile(FileDialogSettings &settings)
{
    return file(settings, ShownBox::Save);
}

bool ScriptedDialogs::file(FileDialogSettings &settings, ShownBox::Kind kind)
{
    ShownBox box;
    box.kind = kind;
    box.title = settings.title;
    box.dialog = settings;
    shown << box;
    if (m_files.isEmpty()) {
        ++unexpected;
        return false;
    }
    const QString path = m_files.dequeue();
    // An empty queued path is the cancel that cancelFile scripts. It returns false without
    // counting as unexpected, and only a real path is written into settings.fileName.
    if (path.isEmpty())
        return false;
    settings.fileName = path;
    return true;
}
