#pragma once

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QWidget;

// Positions and sizes come in twips; the screen has 15 twips to the pixel.
constexpr int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}
void placeTwips(QWidget *widget, int left, int top, int width, int height);

// A font given as family and point size at the platform's 96 dots per inch.
// "Arial" and "Arial Narrow" resolve to metric-compatible faces.
QFont vbFont(const QString &family, double points, bool bold = false);

// A single-line text box that behaves like the platform's: it holds a text of
// any length (Qt's own stops at 32767 characters and would cut long values),
// and a text that the program writes into it shows from its first character.
// Qt leaves the cursor, and so the view, at the end of a written text, where
// a long value shows only its tail. Typing by the user is left as Qt does it.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void cursorMoved(int newPosition);

    // Events of the box itself in progress (keys, mouse, input method): what
    // moves the cursor meanwhile is the user's doing.
    int m_eventDepth = 0;
};

QLineEdit *newTextBox(QWidget *parent);

// Writes a text into a box as the program writes it. Qt repaints a box on
// every write, also of the text it already shows; a box that shows the text
// just as a write would leave it (the cursor where a write puts it, nothing
// selected, nothing to undo or redo) is left alone.
void writeText(QLineEdit *box, const QString &text);

// An editable drop-down selector whose edit field is a TextBox.
QComboBox *newComboBox(QWidget *parent);

// A drop-down selector with an edit field that the program can lock: a locked
// selector keeps its look and its text but takes neither typing nor choosing.
class LockableComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LockableComboBox(QWidget *parent = nullptr);
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // Writes the text as the program does: the list's own position follows
    // it, so that the next choice with the keys starts from the right entry.
    // A selector that already shows the text so is left alone, as writeText
    // leaves a box.
    void setText(const QString &text);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_locked = false;
};

// A label that the user can click like a button.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A command button drawn in its own background colour, whose caption wraps
// onto several lines where the button is too narrow for it.
class GraphicalButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
