#include "logfiles/TextLogFormat.h"

const std::array<TrennzeichenKandidat, 8> TrennzeichenKandidaten = {{
    {QLatin1Char(','), "Komma ,"},
    {QLatin1Char(';'), "Semikolon ;"},
    {QLatin1Char(':'), "Doppelpunkt :"},
    {QLatin1Char('/'), "Schrägstrich /"},
    {QLatin1Char('\\'), "Backslash \\"},
    {QLatin1Char('|'), "Senkrechter Strich |"},
    {QLatin1Char('#'), "#"},
    {QLatin1Char('\t'), "[TAB]"},
}};
