#include "app/Programm.h"

#include "catalogue/AdifIni.h"
#include "catalogue/FrmADIF.h"
#include "catalogue/Kataloge.h"
#include "logfiles/FileCommands.h"
#include "table/ModMain.h"

namespace {

// The main window's load handler, before the window is shown: the catalogue
// start-up, then the lists of the column selectors from its catalogue.
void Form_Load(FrmMain &f)
{
    ADIFIniLaden();
    SelektorenFuellen(f);
}

} // namespace

std::unique_ptr<FrmMain> HauptfensterStarten()
{
    auto f = std::make_unique<FrmMain>();
    DateiBefehleAnbinden(*f);
    KatalogAnbinden(*f);
    Form_Load(*f);
    return f;
}

void ProgrammZuruecksetzen()
{
    ModulZuruecksetzen();
    DateiBefehleZuruecksetzen();
    KatalogeZuruecksetzen();
}
