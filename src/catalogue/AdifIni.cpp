#include "catalogue/AdifIni.h"

#include "platform/Environment.h"
#include "table/ModMain.h"

void ADIFIniLaden()
{
    AppPfad = programFolder();
}

void ADIFIniAnlegen() {}
