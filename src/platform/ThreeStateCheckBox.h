#pragma once

#include <QCheckBox>

// A check box with the platform's three values: 0 clear, 1 ticked, 2 greyed.
// Qt numbers its states otherwise (greyed is 1 there), so the program speaks
// only in these values. Only the program can grey a box; a click by the user
// ticks a clear or greyed box and clears a ticked one.
class ThreeStateCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ThreeStateCheckBox(QWidget *parent = nullptr);

    int value() const;
    // Any value but 1 and 2 clears the box.
    void setValue(int value);

protected:
    void nextCheckState() override;
};
