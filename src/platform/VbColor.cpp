#include "platform/VbColor.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {
const char *const BackProperty = "vbBackColor";
const char *const ForeProperty = "vbForeColor";
}

QColor vbColor(quint32 code)
{
    if (code & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (code & 0xFFu) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::Text);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

void setBackColor(QWidget *widget, quint32 code)
{
    widget->setProperty(BackProperty, QVariant::fromValue(code));
    QPalette palette = widget->palette();
    const QColor color = vbColor(code);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

quint32 backColor(const QWidget *widget)
{
    return widget->property(BackProperty).value<quint32>();
}

void setForeColor(QWidget *widget, quint32 code)
{
    widget->setProperty(ForeProperty, QVariant::fromValue(code));
    QPalette palette = widget->palette();
    const QColor color = vbColor(code);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

quint32 foreColor(const QWidget *widget)
{
    return widget->property(ForeProperty).value<quint32>();
}
