// A libFuzzer target for the file-format code: whatever bytes a log or a
// catalogue file holds, reading them must end without a crash, without
// reading past its input and with results inside the table's bounds.
//
// Build and run (clang with libFuzzer):
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DVELMARIN_FUZZ=ON
//   cmake --build build-fuzz --target fuzz_formats
//   build-fuzz/fuzz/fuzz_formats -max_total_time=60

#include "catalogue/IniFormat.h"
#include "logfiles/AdiTags.h"
#include "logfiles/TextLogFormat.h"
#include "platform/AnsiText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fromAnsi(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList zeilen = splitLines(text);

    // Text log: separator detection, the header test and splitting.
    const QString zeile1 = zeilen.value(0);
    const QString zeile2 = zeilen.value(1, zeile1);
    const QString trenn = TrennzeichenFinden(zeile1, zeile2);
    IstKopfzeile(zeile1);
    const QChar zeichen = trenn.isEmpty() ? QLatin1Char(',') : trenn.at(0);
    const int spalten = qMin(SpaltenZaehlen(zeile1, zeichen), 225);
    for (const QString &zeile : zeilen)
        if (ZeileTeilen(zeile, zeichen, spalten).size() != spalten)
            std::abort();

    // ADI file: header, version, the first pass and the records.
    const qsizetype anfang = ADIDatenAnfang(text);
    // The reader tests the bytes before they become text; both must agree.
    if (ADIDatenAnfang(QLatin1StringView(reinterpret_cast<const char *>(data), qsizetype(size))) != anfang)
        std::abort();
    if (anfang >= 0) {
        ADIVersion(text, anfang);
        const ADIUebersicht uebersicht = ADIUebersichtLesen(text, anfang, 225, 64999);
        if (uebersicht.namen.size() > 225)
            std::abort();
        ADIDatensaetzeLesen(text, anfang, [&](qsizetype, const AdiTag &tag) {
            if (tag.wert.size() > text.size())
                std::abort();
        });
    }

    // "ADIF.ini": the reader stays within the catalogue's rows.
    Katalog katalog;
    const IniLeseErgebnis ergebnis = IniDateiLesen(zeilen, katalog);
    if (ergebnis.zeilen < 0 || ergebnis.zeilen > KatalogLetzteZeile + 1)
        std::abort();

    // Writing back: one character, one byte.
    if (toAnsi(text).size() != toAnsiRepresentable(text).size())
        std::abort();
    return 0;
}
