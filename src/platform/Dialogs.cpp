/*
 * Puts every box and file dialog of the program behind one replaceable object. dialogs() hands out
 * the current implementation, which is a Qt-based one living for the whole program unless
 * setDialogs installed another. MsgBox, MsgBoxJaNein, InputBox and MeldungZeigen all go through
 * dialogs() and put AppTitel in place of an empty title, so a replacement sees every box just as
 * the program asks for it. Box texts have CR LF turned into LF before they are shown, and the file
 * dialogs get their filter list from the "desc|pattern|" text through qtFilters and qtPatterns.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

QString forDisplay(QString text)
{
    // The program joins its message lines with CR LF; each pair becomes one LF, so Qt shows one
    // line break for it.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QWidget *dialogParent()
{
    // The window active at the call becomes the box's parent; with no active window of the program
    // this is null and the box has no parent.
    return QApplication::activeWindow();
}

// A Yes/No box has no cancel: only Yes or No answers it. Qt would make No the
// escape button of its own accord, and Escape or the frame's close button
// would then answer No, which discards the user's edits unasked.
class YesNoBox : public QMessageBox {
public:
    explicit YesNoBox(QWidget *parent) : QMessageBox(parent)
    {
        // Keeps the title bar but takes away its close button, so only the two answer buttons
        // remain to end the box.
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                       & ~Qt::WindowCloseButtonHint);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Escape is consumed here, before QMessageBox can take it as a press of its escape button.
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    // The window manager can still ask the box to close (Alt+F4).
    void closeEvent(QCloseEvent *event) override
    {
        // With no button clicked there is no answer yet, so the close request is refused; once a
        // button is clicked the close goes on as usual.
        if (!clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

class QtDialogs : public Dialogs {
public:
    BoxAnswer messageBox(const QString &text, BoxIcon icon, BoxButtons buttons,
                         BoxAnswer defaultButton, const QString &title) override
    {
        // An OK box answers Ok however it ends, so Escape and the close button may end it: there
        // is nothing to decide.
        if (buttons == BoxButtons::Ok) {
            QMessageBox box(dialogParent());
            prepare(box, text, icon, title);
            box.setStandardButtons(QMessageBox::Ok);
            box.exec();
            return BoxAnswer::Ok;
        }
        YesNoBox box(dialogParent());
        prepare(box, text, icon, title);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Every default other than No, Ok included, makes Yes the default button.
        box.setDefaultButton(defaultButton == BoxAnswer::No ? QMessageBox::No : QMessageBox::Yes);
        box.exec();
        // A click on Yes answers Yes; every other end of the box counts as No.
        return box.clickedButton() == box.button(QMessageBox::Yes) ? BoxAnswer::Yes : BoxAnswer::No;
    }

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(dialogParent(), title, forDisplay(prompt),
                                                   QLineEdit::Normal, defaultText, &ok);
        // A cancelled dialog gives an empty text, the same as an accepted empty entry.
        return ok ? text : QString();
    }

    bool openFile(FileDialogSettings &settings) override
    {
        return run(settings, QFileDialog::AcceptOpen);
    }

    bool saveFile(FileDialogSettings &settings) override
    {
        return run(settings, QFileDialog::AcceptSave);
    }

private:
    static void prepare(QMessageBox &box, const QString &text, BoxIcon icon, const QString &title)
    {
        box.setWindowTitle(title);
        box.setText(forDisplay(text));
        switch (icon) {
        case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
        case BoxIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case BoxIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
    }

    static bool run(FileDialogSettings &settings, QFileDialog::AcceptMode mode)
    {
        // The settings carry over from call to call; run writes back only fileName, and only when
        // the dialog is accepted.
        QFileDialog dialog(dialogParent(), settings.title, settings.initialDir);
        // Qt's own dialog, so that it speaks German like the rest of the program.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // The program asks its own overwrite question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        // The descriptions already name their patterns ("*.CSV (CSV-Datei)").
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setAcceptMode(mode);
        // Opening needs a file that exists; saving takes any name, a new one included.
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        dialog.setNameFilters(qtFilters(settings.filter));
        dialog.setDefaultSuffix(settings.defaultExt);
        if (!settings.fileName.isEmpty())
            dialog.selectFile(settings.fileName);
        // An accepted dialog with nothing selected counts as cancelled, and fileName keeps its old
        // value.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        settings.fileName = dialog.selectedFiles().constFirst();
        return true;
    }
};

QtDialogs qtDialogs;
Dialogs *current = &qtDialogs;

} // namespace

Dialogs &dialogs()
{
    return *current;
}

void setDialogs(Dialogs *replacement)
{
    // A null replacement brings back the Qt dialogs, so current is never null; a replacement is
    // not owned here and must outlive its use.
    current = replacement ? replacement : &qtDialogs;
}

BoxAnswer MsgBox(const QString &text, BoxIcon icon, const QString &title)
{
    return dialogs().messageBox(text, icon, BoxButtons::Ok, BoxAnswer::Ok,
                                title.isEmpty() ? AppTitel : title);
}

BoxAnswer MsgBoxJaNein(const QString &text, BoxIcon icon, BoxAnswer defaultButton, const QString &title)
{
    return dialogs().messageBox(text, icon, BoxButtons::YesNo, defaultButton,
                                title.isEmpty() ? AppTitel : title);
}

void MeldungZeigen(const Meldung &meldung)
{
    MsgBox(meldung.text, meldung.icon, meldung.titel);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    return dialogs().inputBox(prompt, title.isEmpty() ? AppTitel : title, defaultText);
}

namespace {

// File names on this system are case-sensitive: a log saved as LOG.ADI must
// still show under *.adi, and log.csv under *.CSV. Several patterns come
// separated by ";" and go to Qt separated by blanks.
QString qtPatterns(const QString &vbPatterns)
{
    QStringList patterns;
    // Example: " *.csv; *.*" splits into " *.csv" and " *.*"; the first gives "*.csv" and "*.CSV"
    // (its lower-case variant is a duplicate), the second gives "*", joined as "*.csv *.CSV *".
    for (const QString &pattern : vbPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = pattern.trimmed();
        // "*.*" would match only names that contain a dot; "*" matches every name.
        if (p == QLatin1String("*.*")) {
            patterns << QStringLiteral("*");
            continue;
        }
        for (const QString &variant : {p, p.toLower(), p.toUpper()})
            if (!variant.isEmpty() && !patterns.contains(variant))
                patterns << variant;
    }
    return patterns.join(QLatin1Char(' '));
}

} // namespace

QStringList qtFilters(const QString &vbFilter)
{
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts go in pairs of description and patterns. Example: "CSV|*.csv|" splits into "CSV",
    // "*.csv" and an empty tail; the loop takes one pair and gives "CSV (*.csv *.CSV)", and the
    // lone tail is skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Two empty neighbours, as from "||", add no filter.
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            continue;
        filters << parts[i] + QLatin1String(" (") + qtPatterns(parts[i + 1]) + QLatin1Char(')');
    }
    return filters;
}
