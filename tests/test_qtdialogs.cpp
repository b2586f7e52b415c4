/*
 * Checks the program's message and input boxes by driving real Qt modal dialogs. Each test first
 * schedules a check with whenShown, then calls the blocking box function. The box's own modal loop
 * runs that queued check, which reads the box's state and clicks, accepts or rejects to end it.
 * What the check sees is stored in captured locals and compared only after the box function
 * returns. initTestCase installs the German translations first, so the button texts are German.
 */
#include "logfiles/FileCommands.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs `look` on the modal box once it is open; the box itself blocks.
template <typename Box, typename Look>
void whenShown(Look look)
{
    // A zero-delay single shot fires only once an event loop runs, which here is the box's own
    // modal loop. whenShown must therefore be called before the blocking box function; called
    // after it, the look would run only once the box had closed.
    QTimer::singleShot(0, [look] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        // On failure QVERIFY records it and returns from this lambda only; the test function
        // itself keeps running.
        QVERIFY(box);
        look(box);
    });
}

} // namespace

// The program's own boxes: German buttons, the icon and default asked for,
// and a Yes/No box that only Yes or No answers.
class TestQtDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void yesNoBoxSpeaksGermanAndKeepsItsDefault_data();
    void yesNoBoxSpeaksGermanAndKeepsItsDefault();
    void yesNoBoxHasNoCancel_data();
    void yesNoBoxHasNoCancel();
    void boxWithoutTitleShowsTheProgramName();
    void cancelledInputBoxGivesEmptyText();
};

void TestQtDialogs::initTestCase()
{
    // Runs before any box is shown, since the tests compare button texts against the German &Ja
    // and &Nein.
    installGermanTranslations();
}

void TestQtDialogs::yesNoBoxSpeaksGermanAndKeepsItsDefault_data()
{
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("defaultText");
    // The expected text keeps the & that marks the keyboard mnemonic.
    QTest::newRow("Yes the default") << int(BoxAnswer::Yes) << QStringLiteral("&Ja");
    QTest::newRow("No the default") << int(BoxAnswer::No) << QStringLiteral("&Nein");
}

void TestQtDialogs::yesNoBoxSpeaksGermanAndKeepsItsDefault()
{
    QFETCH(int, defaultButton);
    QFETCH(QString, defaultText);
    QString seen;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        // Read before the click, because clicking the default button closes the box.
        seen = box->defaultButton()->text();
        text = box->text();
        icon = box->icon();
        QStringList buttons;
        for (QAbstractButton *button : box->buttons())
            buttons << button->text();
        QVERIFY(buttons.contains(QStringLiteral("&Ja")));
        QVERIFY(buttons.contains(QStringLiteral("&Nein")));
        box->defaultButton()->click();
    });
    // Blocks until the queued check clicks the default button, so the answer must equal the
    // default asked for. The text comparison below expects the two lines joined by a newline, and
    // the Exclamation icon expects a Warning icon.
    const BoxAnswer answer = MsgBoxJaNein(Zeilen({QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}),
                                          BoxIcon::Exclamation, BoxAnswer(defaultButton),
                                          QStringLiteral("Spalte löschen"));
    QCOMPARE(seen, defaultText);
    QCOMPARE(text, QStringLiteral("Zeile 1\nZeile 2"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(int(answer), defaultButton);
}

void TestQtDialogs::yesNoBoxHasNoCancel_data()
{
    QTest::addColumn<bool>("escape"); // otherwise the frame asks the box to close
    QTest::addColumn<int>("answer");
    QTest::newRow("Escape leaves the box open, then Yes answers it") << true << int(BoxAnswer::Yes);
    QTest::newRow("Escape leaves the box open, then No answers it") << true << int(BoxAnswer::No);
    QTest::newRow("closing the frame leaves the box open, then Yes answers it") << false << int(BoxAnswer::Yes);
}

// Escape or the frame's close button used to answer No, and the edits of a
// "... sollen die Änderungen gespeichert werden?" went unasked.
void TestQtDialogs::yesNoBoxHasNoCancel()
{
    QFETCH(bool, escape);
    QFETCH(int, answer);
    bool offenGeblieben = false;
    bool schliessKnopf = true;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        // Read before closing; the frame must offer no close button.
        schliessKnopf = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (escape)
            QTest::keyClick(box->defaultButton(), Qt::Key_Escape);
        else
            box->close();
        // Lets the Escape or close request be handled before visibility is read; only a box still
        // visible afterwards passes.
        QApplication::processEvents();
        offenGeblieben = box->isVisible();
        // Only this click ends the modal loop; without it the box function would not return.
        box->button(answer == int(BoxAnswer::Yes) ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    // The default is No, so the Yes rows prove the answer came from the click and not from the
    // default.
    const BoxAnswer result = MsgBoxJaNein(QStringLiteral("?"), BoxIcon::Exclamation, BoxAnswer::No);
    QVERIFY(offenGeblieben);
    QVERIFY(!schliessKnopf);
    QCOMPARE(int(result), answer);
}

void TestQtDialogs::boxWithoutTitleShowsTheProgramName()
{
    QString title;
    // Starts as Warning, so a look that never ran would fail the NoIcon comparison.
    QMessageBox::Icon icon = QMessageBox::Warning;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // Without a title or icon, the box must take the program's name as its title and show no icon.
    QCOMPARE(MsgBox(QStringLiteral("Keine Log-Datei ausgewählt.")), BoxAnswer::Ok);
    QCOMPARE(title, QStringLiteral("Velmarin"));
    QCOMPARE(icon, QMessageBox::NoIcon);
}

void TestQtDialogs::cancelledInputBoxGivesEmptyText()
{
    whenShown<QInputDialog>([](QInputDialog *box) {
        // The text is set before rejecting, so the empty result shows that a cancel discards typed
        // text.
        box->findChild<QLineEdit *>()->setText(QStringLiteral(";"));
        box->reject();
    });
    QCOMPARE(InputBox(QStringLiteral("Bitte geben Sie den aktuellen Datensatztrenner ein."),
                      QStringLiteral("Datensatz-Trennzeichen")),
             QString());

    whenShown<QInputDialog>([](QInputDialog *box) {
        box->findChild<QLineEdit *>()->setText(QStringLiteral(";"));
        box->accept();
    });
    // Accepting returns the typed text unchanged.
    QCOMPARE(InputBox(QStringLiteral("?"), QStringLiteral("Datensatz-Trennzeichen")), QStringLiteral(";"));
}

QTEST_MAIN(TestQtDialogs)
#include "test_qtdialogs.moc"
