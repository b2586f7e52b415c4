#include "catalogue/FieldLists.h"

namespace {

// The fields of ADIF 1.0 in the order of its field table, with its own
// short notes as descriptions, spelling and all ("Indentifier"). Where 1.0
// gave a field no note, the description stays empty: the catalogue window
// shows an empty box, and "ADIF.ini" keeps the line's two commas. Commas in a
// note are safe, since "ADIF.ini" reads everything after a line's second
// comma as its description.
constexpr ListenEintrag Eintraege10[] = {
    {"0", "ADDRESS", "As it will appear on the mailing label"},
    {"0", "AGE", ""},
    {"0", "ARRL_SECT", ""},
    {"1", "BAND", "160M, 80M, 40M, 30M, 20M, 17M, 15M, 12M, 10M, 6M, 2M, 70CM,23CM...see table below"},
    {"1", "CALL", ""},
    {"0", "CNTY", "US County in the format STATE,COUNTY. For example GA,BARROW. Use CQ County list"},
    {"1", "COMMENT", "Comment field for QSO"},
    {"1", "CONT", "Continent: NA,SA,EU,AF,OC,AS"},
    {"0", "CONTEST_ID", "Contest Indentifier -- SS, ARRLVHF, ARRLDX, etc."},
    {"1", "CQZ", "CQ Zone"},
    {"1", "DXCC", "Numeric identifiers from ARRL. See table below"},
    {"1", "FREQ", "in Megahertz"},
    {"1", "GRIDSQUARE", "4, 6, or 8 or however many characters"},
    {"1", "IOTA", "HYPHEN MUST BE INCLUDED. Example: NA-001 IOTA PROVIDES DISK IN THIS FORMAT"},
    {"1", "ITUZ", "ITU Zone"},
    {"1", "MODE", "SSB, CW, RTTY, TOR=AMTOR, PKT, AM, FM, SSTV, ATV, PAC=PACTOR,CLO=CLOVER"},
    {"1", "NAME", ""},
    {"1", "NOTES", "Long text for digital copy, third party traffic, etc."},
    {"1", "OPERATOR", "Callsign of person logging the QSO"},
    {"0", "PFX", "WPX prefix"},
    {"0", "PROP_MODE", ""},
    {"0", "QSLMSG", "Personal message to appear on qsl card"},
    {"0", "QSLRDATE", "QSL Rcvd Date"},
    {"1", "QSLSDATE", "QSL Sent Date"},
    {"1", "QSL_RCVD", "Y=Yes, N=No, R=Requested, I=Ignore or Invalid"},
    {"1", "QSL_SENT", "Y=Yes, N=No, R=Requested, I=Ignore or Invalid"},
    {"0", "QSL_VIA", ""},
    {"1", "QSO_DATE", "YYYYMMDD in UTC"},
    {"1", "QTH", ""},
    {"1", "RST_RCVD", ""},
    {"1", "RST_SENT", ""},
    {"1", "RX_PWR", "Power of other station in Watts"},
    {"0", "SAT_MODE", "Satellite Mode"},
    {"0", "SAT_NAME", "Name of satellite"},
    {"1", "SRX", "Received serial number for a contest QSO"},
    {"0", "STATE", "US state"},
    {"1", "STX", "Transmitted serial number for a contest QSO"},
    {"0", "TEN_TEN", ""},
    {"1", "TIME_OFF", "HHMM or HHMMSS in UTC"},
    {"1", "TIME_ON", "HHMM or HHMMSS in UTC"},
    {"1", "TX_PWR", "Power of this station in watts"},
    {"0", "VE_PROV", "2-letter abbreviations: AB, BC, MB, NB, NF, NS, NT, ON, PE, QC, SK, YT"},
};

} // namespace

constinit const FeldListe ADIFListe10 = {"1.0", Eintraege10};
