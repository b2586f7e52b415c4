#include "support/CatalogueWindow.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

const QString LangerName = QStringLiteral("COMMENT_LONG_FIELD_NAME_X");
const QString EigenerName = QStringLiteral("MY_OWN_LONG_FIELD_NAME");
const QString LangerWert = QStringLiteral("Großenhain € äöü");
const QString Erlaeuterung = QStringLiteral("Ein Kommentar mit einer sehr langen Erläuterung");

// A catalogue that offers the long name in the column selectors.
QByteArray katalogMitLangemNamen()
{
    return KatalogKopf + "1,CALL,Rufzeichen\r\n1," + LangerName.toLatin1() + ","
        + Erlaeuterung.toLatin1() + "\r\n";
}

// The edit field of a text box or of a selector with an edit field.
QLineEdit *editField(QWidget *control)
{
    if (auto *selector = qobject_cast<QComboBox *>(control))
        return selector->lineEdit();
    return qobject_cast<QLineEdit *>(control);
}

// Fills every kind of text box the way the program does: a text log with
// long values and names, read twice with the same separator, and the
// catalogue file loaded into the catalogue window.
struct GefuellteFenster {
    ProgramFixture program{gewoehnlicherStart(katalogMitLangemNamen())};
    FrmADIF *katalog = nullptr;

    GefuellteFenster()
    {
        const QString log = QStringLiteral(FIXTURES_DIR "/textlog/long-values-pipe-separated.csv");
        for (int i = 0; i < 2; ++i) {
            program.boxes.chooseFile(log);
            program.control<QAction>(QStringLiteral("menCSV_open"))->trigger();
        }
        katalog = katalogOeffnen(program);
        program.boxes.chooseFile(program.programDir() + QStringLiteral("/ADIF.ini"));
        klicken(katalog, "BtOriginalADIFladen");
        program.window->show();
        katalog->show();
    }

    QLineEdit *feld(const QString &fenster, const QString &name) const
    {
        QWidget *control = fenster == QLatin1String("catalogue") ? teil(katalog, name)
                                                                  : program.control(name);
        return editField(control);
    }
};

} // namespace

// A long value that the program writes into a text box shows from its start;
// what the user types stays where the user put it.
class TestTextBoxes : public QObject {
    Q_OBJECT
private slots:
    void programWriteShowsTheStart_data();
    void programWriteShowsTheStart();
    void typingLeavesTheCursorWhereTheUserPutsIt_data();
    void typingLeavesTheCursorWhereTheUserPutsIt();
};

void TestTextBoxes::programWriteShowsTheStart_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("a page cell with a long value") << "main" << "txtZ1(5)" << LangerWert;
    QTest::newRow("a column selector whose long name the list offers") << "main" << "CbSp1(5)" << LangerName;
    QTest::newRow("a column selector whose long name the list does not offer")
        << "main" << "CbSp1(6)" << EigenerName;
    QTest::newRow("the separator selector, written twice with the same text")
        << "main" << "CbTrenn" << "Senkrechter Strich |";
    QTest::newRow("a catalogue field name") << "catalogue" << "TF(1)" << LangerName;
    QTest::newRow("a catalogue explanation") << "catalogue" << "TE(1)" << Erlaeuterung;
}

void TestTextBoxes::programWriteShowsTheStart()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    GefuellteFenster gefuellt;
    QLineEdit *feld = gefuellt.feld(window, control);

    QCOMPARE(feld->text(), text);
    // Wider than its box, so that the view has to choose which part to show.
    QVERIFY(feld->fontMetrics().horizontalAdvance(text) > feld->width());
    QCOMPARE(feld->cursorPosition(), 0);
    QVERIFY(!feld->hasSelectedText());
}

void TestTextBoxes::typingLeavesTheCursorWhereTheUserPutsIt_data()
{
    programWriteShowsTheStart_data();
}

void TestTextBoxes::typingLeavesTheCursorWhereTheUserPutsIt()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, text);
    GefuellteFenster gefuellt;
    QTest::mouseClick(gefuellt.program.window->BtADIFZeileSperrenFrei, Qt::LeftButton); // unlocks the selectors
    QLineEdit *feld = gefuellt.feld(window, control);
    // A selector takes the keys itself and hands them to its edit field.
    QWidget *tasten = qobject_cast<QComboBox *>(feld->parentWidget()) ? feld->parentWidget() : feld;

    QTest::keyClick(tasten, Qt::Key_End);
    QCOMPARE(feld->cursorPosition(), text.size());
    QTest::keyClicks(tasten, QStringLiteral(" DL1ABC"));
    QCOMPARE(feld->text(), text + QStringLiteral(" DL1ABC"));
    QCOMPARE(feld->cursorPosition(), text.size() + 7);
    QTest::keyClick(tasten, Qt::Key_Home);
    QTest::keyClicks(tasten, QStringLiteral("X"));
    QCOMPARE(feld->cursorPosition(), 1);
}

QTEST_MAIN(TestTextBoxes)
#include "test_textboxes.moc"
