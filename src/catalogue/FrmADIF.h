#pragma once

// Opens the catalogue window, modeless; creates it when it is first needed.
void KatalogFensterZeigen();
