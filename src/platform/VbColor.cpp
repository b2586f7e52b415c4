/*
 * Turns the platform's colour codes into QColor and applies them to widgets, storing each code as
 * a dynamic property so that backColor and foreColor return exactly the code that was set.
 */
#include "platform/VbColor.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

QColor vbColor(quint32 code)
{
    // The top bit marks a system-colour reference; only its low byte picks the palette role, and
    // any index not listed falls to Window.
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
    // Otherwise the low byte is red: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

namespace {

const char *const BackProperty = "vbBackColor";
const char *const ForeProperty = "vbForeColor";

// Keeps the code on the widget and paints every palette role that plays
// that part on one kind of control or another.
void applyColor(QWidget *widget, const char *property, quint32 code,
                std::initializer_list<QPalette::ColorRole> roles)
{
    widget->setProperty(property, QVariant::fromValue(code));
    QPalette palette = widget->palette();
    const QColor color = vbColor(code);
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

void setBackColor(QWidget *widget, quint32 code)
{
    applyColor(widget, BackProperty, code, {QPalette::Base, QPalette::Button, QPalette::Window});
    // Without auto-fill many widgets do not paint the Window role behind themselves.
    widget->setAutoFillBackground(true);
}

quint32 backColor(const QWidget *widget)
{
    // A widget never coloured here has no such property, and the empty variant converts to 0.
    return widget->property(BackProperty).value<quint32>();
}

void setForeColor(QWidget *widget, quint32 code)
{
    applyColor(widget, ForeProperty, code, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
}

quint32 foreColor(const QWidget *widget)
{
    return widget->property(ForeProperty).value<quint32>();
}
