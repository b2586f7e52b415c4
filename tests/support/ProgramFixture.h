#pragma once

#include "support/ScriptedDialogs.h"
#include "table/FrmMain.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;

// A fresh program for one test: empty module state, its own program folder,
// scripted boxes and a new main window (whose load handler has run).
class ProgramFixture {
public:
    ProgramFixture();
    // Runs vorbereiten on the program folder before the window starts, so a
    // start-up test can lay out files (or block them) beforehand.
    explicit ProgramFixture(const std::function<void(const QString &programDir)> &vorbereiten);
    ~ProgramFixture();

    QString programDir() const { return m_dir.path(); }
    // A path in a scratch folder of this test, for log files.
    QString path(const QString &name) const { return m_dir.path() + QLatin1String("/work/") + name; }

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        Q_ASSERT_X(found, "control", qPrintable(name));
        return found;
    }

    ScriptedDialogs boxes;
    std::unique_ptr<FrmMain> window;

private:
    QTemporaryDir m_dir;
};

// Clicks the main window's button of that name with the mouse.
void klicken(ProgramFixture &program, const QString &knopf);

// Runs the main window's menu entry `menue`, with `datei` chosen in the file
// box it shows.
void mitDateiAusfuehren(ProgramFixture &program, const QString &menue, const QString &datei);

// The entries a box offers, in the order of its list.
QStringList angeboten(const QComboBox *box);

// Writes bytes to a file, creating its folder.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
