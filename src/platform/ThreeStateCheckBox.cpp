/*
 * Converts between Qt's check states and the values 0, 1 and 2, and changes a click so that it
 * only toggles between ticked and clear.
 */
#include "platform/ThreeStateCheckBox.h"

ThreeStateCheckBox::ThreeStateCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // Tristate lets setValue grey the box at all.
    setTristate(true);
}

int ThreeStateCheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void ThreeStateCheckBox::setValue(int value)
{
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void ThreeStateCheckBox::nextCheckState()
{
    // Qt's own cycle would let the user grey the box.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
