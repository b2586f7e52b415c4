/*
 * Runs the ADI byte scanner on a test's text. Each entry point encodes the text with toAnsi, wraps
 * the bytes in an AdiBytes and hands them to a scanner function, then decodes the byte ranges the
 * scanner reports back into text with fromAnsi. adiTags steps through AdiTagSuche until its
 * end-of-file tag. adiDataStart and adiVersion both start from ADIDatenAnfang. adiSummary gives
 * each field name the record reader meets to an ADISpalten and copies out its results and the
 * reader's counts. Each function keeps its encoded file in a local that lives as long as the
 * AdiBytes built from it.
 */
#include "support/AdiScan.h"

#include "platform/AnsiText.h"

namespace {

// Copies the bytes between `from` and `to` out of the scanned file and decodes them, so a name or
// value comes back as text.
QString textOf(AdiBytes &bytes, qsizetype from, qsizetype to)
{
    QByteArray out;
    bytes.appendTo(out, from, to);
    return fromAnsi(out);
}

QStringList textsOf(const QList<QByteArray> &names)
{
    QStringList texts;
    for (const QByteArray &name : names)
        texts << fromAnsi(name);
    return texts;
}

} // namespace

QStringList adiTags(const QString &text)
{
    const QByteArray file = toAnsi(text);
    AdiBytes bytes(file);
    AdiTagSuche scan(bytes, 0, bytes.size());
    QStringList found;
    // The loop stops at the end-of-file tag and never lists it. The Dateiende case in the switch
    // below is therefore not reached; it only completes the switch.
    for (AdiTagStelle tag = scan.naechstes(); tag.art != AdiTagStelle::Art::Dateiende; tag = scan.naechstes()) {
        switch (tag.art) {
        case AdiTagStelle::Art::Feld:
            found << textOf(bytes, tag.nameVon, tag.nameBis) + QLatin1Char('=')
                         + textOf(bytes, tag.wertVon, tag.wertBis);
            break;
        case AdiTagStelle::Art::Datensatzende: found << QStringLiteral("<EOR>"); break;
        case AdiTagStelle::Art::Kopfende: found << QStringLiteral("<EOH>"); break;
        case AdiTagStelle::Art::Dateiende: break;
        }
    }
    return found;
}

qsizetype adiDataStart(const QString &text)
{
    const QByteArray file = toAnsi(text);
    AdiBytes bytes(file);
    return ADIDatenAnfang(bytes);
}

std::optional<QString> adiVersion(const QString &text)
{
    const QByteArray file = toAnsi(text);
    AdiBytes bytes(file);
    const std::optional<AdiTagStelle> tag = ADIVersionsTag(bytes, ADIDatenAnfang(bytes));
    if (!tag)
        return std::nullopt;
    return textOf(bytes, tag->wertVon, tag->wertBis);
}

ADIUebersicht adiSummary(const QString &text, int maxNamen, qsizetype maxDatensaetze, int genannt)
{
    const QByteArray file = toAnsi(text);
    AdiBytes bytes(file);
    ADISpalten spalten(maxNamen, maxDatensaetze, genannt);
    ADIUebersicht summary;
    // For each field tag, passes the reader's number and the name's bytes on to ADISpalten.spalte;
    // values are not looked at here.
    const auto name = [&](qsizetype nummer, const AdiTagStelle &tag) {
        spalten.spalte(nummer, bytes.range(tag.nameVon, tag.nameBis));
    };
    const ADIDatensaetze datensaetze = ADIDatensaetzeLesen(bytes, ADIDatenAnfang(bytes), name);
    summary.datensaetze = datensaetze.anzahl;
    summary.letzterAbgeschnitten = datensaetze.letzterAbgeschnitten;
    summary.namen = textsOf(spalten.namen());
    summary.ohneSpalte = textsOf(spalten.ohneSpalte());
    summary.anzahlOhneSpalte = spalten.anzahlOhneSpalte();
    return summary;
}
