/*
 * Checks that buttons on the main and catalogue windows are drawn flat in their back colour. Each
 * data row grabs one button as an image, takes the colour that covers most of it, and compares
 * that colour with vbColor of the expected value; the cleanup deletes the catalogue window after
 * each row.
 */
#include "catalogue/FrmADIF.h"
#include "platform/VbColor.h"
#include "support/CatalogueWindow.h"
#include "support/ProgramFixture.h"

#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// The colour that covers most of a drawn button: its face, when it is flat.
QRgb flaechenFarbe(const QImage &bild, double &anteil)
{
    // Counts every pixel by colour. Of two colours with the same count, the one the hash yields
    // first wins, as only a strictly larger count replaces the pick.
    QHash<QRgb, int> anzahl;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ++anzahl[bild.pixel(x, y)];
    QRgb haeufigste = 0;
    int meiste = 0;
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > meiste) {
            meiste = it.value();
            haeufigste = it.key();
        }
    // The share of the whole image that the chosen colour covers, between 0 and 1.
    anteil = double(meiste) / double(bild.width() * bild.height());
    return haeufigste;
}

} // namespace

class TestButtonColours : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { delete KatalogFenster(); }
    void buttonShowsItsBackColourFlat_data();
    void buttonShowsItsBackColourFlat();
};

void TestButtonColours::buttonShowsItsBackColourFlat_data()
{
    QTest::addColumn<bool>("katalog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("farbe");

    QTest::newRow("catalogue: page left, light yellow") << true << "Cb25FelderNachLinks" << quint32(0x80FFFF);
    QTest::newRow("catalogue: ADIF 1.0, light pink") << true << "CbADIFv1" << quint32(0xFFC0FF);
    QTest::newRow("catalogue: ADIF 2.2.7, pink") << true << "CbADIFv227" << quint32(0xFF80FF);
    QTest::newRow("catalogue: ADIF 3.1.4, magenta") << true << "CbADIFv314" << quint32(0xFF00FF);
    QTest::newRow("catalogue: file load, light blue") << true << "BtOriginalADIFladen" << quint32(0xFFC0C0);
    QTest::newRow("catalogue: save, light green") << true << "btINISpeichern" << quint32(0x80FF80);
    QTest::newRow("main: first column, light yellow") << false << "CbFirstSp" << quint32(0x80FFFF);
    QTest::newRow("main: first record, cyan") << false << "Cb1DS" << quint32(0xFFFF00);
    QTest::newRow("main: locked header row, orange") << false << "BtADIFZeileSperrenFrei" << quint32(0x80C0FF);
    QTest::newRow("main: column delete, rose") << false << "CbCsp(1)" << quint32(0x8080FF);
    QTest::newRow("main: column swap, light yellow") << false << "Cb1V2" << quint32(0x80FFFF);
}

void TestButtonColours::buttonShowsItsBackColourFlat()
{
    QFETCH(bool, katalog);
    QFETCH(QString, name);
    QFETCH(quint32, farbe);

    ProgramFixture programm(gewoehnlicherStart());
    programm.window->show();
    // Catalogue buttons are looked up in the window that katalogOeffnen opens, the others on the
    // main window by object name.
    QPushButton *knopf = katalog ? teil<QPushButton>(katalogOeffnen(programm), name)
                                 : programm.control<QPushButton>(name);
    // Converted to RGB32 so that each pixel is counted as an opaque colour.
    const QImage bild = knopf->grab().toImage().convertToFormat(QImage::Format_RGB32);

    double anteil = 0;
    const QColor flaeche(flaechenFarbe(bild, anteil));
    // Compared through QColor::name(), which gives only red, green and blue as #rrggbb.
    QCOMPARE(flaeche.name(), vbColor(farbe).name());
    // Frame and caption take the rest; a shaded face would leave no colour this much.
    QVERIFY2(anteil > 0.5, qPrintable(QString::number(anteil)));
}

QTEST_MAIN(TestButtonColours)
#include "test_buttoncolours.moc"
