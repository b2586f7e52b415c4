/*
 * Sets up and tears down one program per test and offers small helpers. The constructor resets
 * module state, points the program at a temporary folder, lets the test prepare files there and
 * only then starts the main window. The destructor undoes these steps. `boxes` is constructed
 * before the constructor body runs, so the window starts with the scripted dialogs already
 * installed.
 */
#include "support/ProgramFixture.h"

#include "app/Programm.h"
#include "platform/Environment.h"
#include "table/ModMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

ProgramFixture::ProgramFixture()
    : ProgramFixture([](const QString &) {})
{
}

ProgramFixture::ProgramFixture(const std::function<void(const QString &programDir)> &vorbereiten)
{
    ProgrammZuruecksetzen();
    setProgramFolder(m_dir.path());
    QDir(m_dir.path()).mkpath(QStringLiteral("work"));
    vorbereiten(m_dir.path());
    window = HauptfensterStarten();
}

ProgramFixture::~ProgramFixture()
{
    // The window goes first, while the program folder and the clock are still set. The members
    // `boxes` and m_dir are destroyed only after this body.
    window.reset();
    setProgramFolder(QString());
    setClock(nullptr);
}

void klicken(ProgramFixture &program, const QString &knopf)
{
    QTest::mouseClick(program.control<QPushButton>(knopf), Qt::LeftButton);
}

void mitDateiAusfuehren(ProgramFixture &program, const QString &menue, const QString &datei)
{
    // The path is queued before the menu entry runs, because the action shows its file dialog
    // during trigger.
    program.boxes.chooseFile(datei);
    program.control<QAction>(menue)->trigger();
}

QStringList angeboten(const QComboBox *box)
{
    QStringList eintraege;
    for (int i = 0; i < box->count(); ++i)
        eintraege << box->itemText(i);
    return eintraege;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file that cannot be opened is left unwritten without any report; a later readFile then
    // returns nothing.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
