#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

// Colours come as the platform's 0x00BBGGRR values or as system-colour
// references (0x80000000 + index). The code a control was given is kept on
// the control, so that it can be read back exactly.
constexpr quint32 vbWindowBackground = 0x80000005; // window colour (text boxes)
constexpr quint32 vbButtonFace = 0x8000000F;

QColor vbColor(quint32 code);
void setBackColor(QWidget *widget, quint32 code);
quint32 backColor(const QWidget *widget);
void setForeColor(QWidget *widget, quint32 code);
quint32 foreColor(const QWidget *widget);
