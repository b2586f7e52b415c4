#pragma once

#include <QtGlobal>

// Background colours that tell the state of page cells and controls.
constexpr quint32 GeaendertFarbe = 0xC0C0FF;   // an edited cell or chosen selector
constexpr quint32 LoeschFarbe = 0x8080FF;      // cells of a row or column marked for deletion
constexpr quint32 MarkeGesetztFarbe = 0xFF;    // a set row mark
constexpr quint32 MarkenGesetztFarbe = 0xFF00; // btLMS while any mark is set
constexpr quint32 KopfGesperrtFarbe = 0x80C0FF; // header-lock button while locked
constexpr quint32 KopfOffenFarbe = 0x80FFFF;    // header-lock button while unlocked
