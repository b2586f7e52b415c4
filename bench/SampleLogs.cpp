/*
 * Writes a reproducible comma-separated sample log. writeSampleLog seeds a single Mersenne Twister
 * with a fixed seed, writes the header of field names, then fills each record by calling every
 * column's generator in column order, so all values come from one shared random stream. Columns
 * past Fields get APP_LOG names and extraValue contents. The small helpers build the callsigns,
 * numbers, dates and times the generators return.
 */
#include "SampleLogs.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {

using Random = std::mt19937;

// Windows-1252 bytes of the characters a German log is full of.
#define AE "\xE4"
#define OE "\xF6"
#define UE "\xFC"
#define SZ "\xDF"
#define EURO "\x80"

std::string pick(Random &random, const std::vector<std::string> &choices)
{
    // choices must not be empty, since the modulo by zero size would be undefined.
    return choices[random() % choices.size()];
}

// An empty text in `leer` cases out of 100, otherwise one of `choices`.
std::string sometimes(Random &random, int leer, const std::vector<std::string> &choices)
{
    // leer is a percentage: with 95, draws 0 to 94 give empty text. The pick, and so its draw,
    // happens only otherwise. An argument such as number(r, 1, 999) in the choices is evaluated
    // before the call and always draws.
    return int(random() % 100) < leer ? std::string() : pick(random, choices);
}

std::string digits(Random &random, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += char('0' + random() % 10);
    return text;
}

std::string letters(Random &random, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += char('A' + random() % 26);
    return text;
}

std::string callsign(Random &random)
{
    static const std::vector<std::string> prefixes = {"DL", "DK", "DJ", "DO", "OE", "HB9", "F",  "G",  "I",  "SP",
                                                      "OK", "PA", "ON", "EA", "SM", "LA",  "OH", "9A", "S5", "YU"};
    // A prefix, one digit, then two or three letters, e.g. DK + 7 + ABC gives DK7ABC.
    return pick(random, prefixes) + digits(random, 1) + letters(random, 2 + random() % 2);
}

std::string number(Random &random, int from, int to)
{
    // Both ends are included: from 14 to 16 takes random() % 3, giving 14, 15 or 16. to must not
    // be below from.
    return std::to_string(from + int(random() % unsigned(to - from + 1)));
}

std::string twoDigits(int value)
{
    // Meant for 0 to 99: 7 gives "07", 42 gives "42".
    return std::string(1, char('0' + value / 10)) + char('0' + value % 10);
}

std::string date(Random &random)
{
    // YYYYMMDD, with the day capped at 28 so that every month is valid: 2019, 3 and 5 give
    // "20190305".
    return number(random, 2015, 2024) + twoDigits(1 + random() % 12) + twoDigits(1 + random() % 28);
}

std::string time(Random &random)
{
    // HHMMSS, each part within its range.
    return twoDigits(random() % 24) + twoDigits(random() % 60) + twoDigits(random() % 60);
}

std::string yesNo(Random &random)
{
    // One draw in three says N.
    return random() % 3 == 0 ? "N" : "Y";
}

// A header name paired with the generator of that column's values.
struct Column {
    const char *name;
    std::string (*value)(Random &);
};

// The 39 fields of the log; a log with more columns adds fields of an
// application of its own after them.
const std::vector<Column> Fields = {
    {"CALL", callsign},
    {"QSO_DATE", date},
    {"TIME_ON", time},
    {"TIME_OFF", time},
    {"BAND", [](Random &r) { return pick(r, {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "10M", "6M", "2M"}); }},
    {"FREQ", [](Random &r) { return pick(r, {"3.", "7.", "14.", "21.", "28."}) + digits(r, 3); }},
    {"MODE", [](Random &r) { return pick(r, {"SSB", "CW", "FT8", "FT4", "RTTY", "FM"}); }},
    {"RST_SENT", [](Random &r) { return pick(r, {"59", "599", "57", "-12", "-08"}); }},
    {"RST_RCVD", [](Random &r) { return pick(r, {"59", "599", "55", "-15", "-03"}); }},
    {"NAME", [](Random &r) {
         return pick(r, {"J" UE "rgen", "Bj" OE "rn", "G" UE "nter", "Hans", "Ren" "\xE9", "Peter", "S" OE "ren", "Anna"}) + " "
                + pick(r, {"M" UE "ller", "Sch" AE "fer", "K" OE "hler", "Wei" SZ, "Gro" SZ, "Bauer", "Koch", "Berg"});
     }},
    {"QTH", [](Random &r) { return pick(r, {"M" UE "nchen", "K" OE "ln", "D" UE "sseldorf", "Graz", "Z" UE "rich", "Malm" OE, "Wien", "Lyon"}); }},
    {"GRIDSQUARE", [](Random &r) { return letters(r, 2) + digits(r, 2) + "ab"; }},
    {"COUNTRY", [](Random &r) { return pick(r, {"Fed. Rep. of Germany", "Austria", "Switzerland", "France", "Sweden", "Italy"}); }},
    {"DXCC", [](Random &r) { return number(r, 1, 520); }},
    {"CQZ", [](Random &r) { return number(r, 14, 16); }},
    {"ITUZ", [](Random &r) { return number(r, 27, 29); }},
    {"CONT", [](Random &) { return std::string("EU"); }},
    {"TX_PWR", [](Random &r) { return pick(r, {"100", "5", "50", "750"}); }},
    {"OPERATOR", [](Random &) { return std::string("DL1VM"); }},
    {"STATION_CALLSIGN", [](Random &r) { return sometimes(r, 50, {"DL1VM"}); }},
    {"MY_GRIDSQUARE", [](Random &r) { return sometimes(r, 50, {"JO40ab"}); }},
    {"QSL_SENT", yesNo},
    {"QSL_RCVD", yesNo},
    {"QSL_VIA", [](Random &r) { return sometimes(r, 50, {"BURO", "DIRECT"}); }},
    {"LOTW_QSL_SENT", yesNo},
    {"LOTW_QSL_RCVD", yesNo},
    {"EQSL_QSL_SENT", yesNo},
    {"EQSL_QSL_RCVD", yesNo},
    {"COMMENT", [](Random &r) { return sometimes(r, 40, {"Gr" UE SZ "e aus K" OE "ln", "QSL 2 " EURO, "Sch" OE "nes QSO", "tnx"}); }},
    {"PROP_MODE", [](Random &r) { return sometimes(r, 95, {"ES", "TR"}); }},
    {"SAT_NAME", [](Random &r) { return sometimes(r, 98, {"QO-100"}); }},
    {"STATE", [](Random &r) { return sometimes(r, 50, {"BY", "NW", "BW"}); }},
    {"CNTY", [](Random &r) { return sometimes(r, 95, {"M" UE "nster"}); }},
    {"IOTA", [](Random &r) { return sometimes(r, 95, {"EU-005"}); }},
    {"SOTA_REF", [](Random &r) { return sometimes(r, 97, {"DL/AM-001"}); }},
    {"CONTEST_ID", [](Random &r) { return sometimes(r, 50, {"CQ-WW-SSB", "DARC-10M"}); }},
    {"SRX", [](Random &r) { return sometimes(r, 40, {number(r, 1, 999)}); }},
    {"STX", [](Random &r) { return sometimes(r, 40, {number(r, 1, 999)}); }},
    {"NOTES", [](Random &r) { return sometimes(r, 60, {"Fr" UE "hling", "Geb" UE "hr 5 " EURO, "R" AE "tsel"}); }},
};

std::string extraValue(Random &random)
{
    // Empty in 70 of 100 cases.
    return sometimes(random, 70, {"1", "22", "ABC", "Gr" OE SZ "e", "x", "73", "ja", "nein", EURO});
}

} // namespace

bool writeSampleLog(const std::string &path, int records, int columns, bool separatorEnded)
{
    // Binary mode keeps the "\r\n" line ends byte for byte, with no newline translation.
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // The fixed seed makes each run with the same arguments draw the same sequence.
    Random random(4711);
    // A separator-ended line has one filled column fewer, and the trailing comma supplies the
    // last, empty one. With 39 columns, 38 values are followed by ",\r\n", which still counts 39
    // fields.
    const int filled = separatorEnded ? columns - 1 : columns;
    const char *const end = separatorEnded ? ",\r\n" : "\r\n";
    std::string line;
    for (int c = 0; c < filled; ++c) {
        if (c > 0)
            line += ',';
        // Names past the 39 fields are numbered from 1: c = 39 gives APP_LOG_40.
        line += c < int(Fields.size()) ? std::string(Fields[c].name) : "APP_LOG_" + std::to_string(c + 1);
    }
    line += end;
    std::fwrite(line.data(), 1, line.size(), file);
    for (int r = 1; r <= records; ++r) {
        line.clear();
        for (int c = 0; c < filled; ++c) {
            if (c > 0)
                line += ',';
            // The column order fixes the order of the draws, so changing Fields or a generator
            // changes every later value in the file.
            line += c < int(Fields.size()) ? Fields[c].value(random) : extraValue(random);
        }
        line += end;
        std::fwrite(line.data(), 1, line.size(), file);
    }
    return std::fclose(file) == 0;
}
