#include "platform/Controls.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <qdrawutil.h>

#include <limits>

void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

QFont vbFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::cursorPositionChanged, this,
            [this](int, int newPosition) { cursorMoved(newPosition); });
}

bool TextBox::event(QEvent *event)
{
    ++m_eventDepth;
    const bool handled = QLineEdit::event(event);
    --m_eventDepth;
    return handled;
}

// Qt reports no write of its own, and a write of the text the box already
// holds changes no text at all, yet moves the cursor to the end. A write is
// known by what it leaves: the cursor at the end, nothing selected and no
// edit to undo or redo. Edits that the user makes outside the box's own
// events, from its context menu, leave an edit to undo or redo.
void TextBox::cursorMoved(int newPosition)
{
    if (m_eventDepth > 0 || newPosition != text().size() || hasSelectedText()
        || isUndoAvailable() || isRedoAvailable())
        return;
    setCursorPosition(0);
}

QLineEdit *newTextBox(QWidget *parent)
{
    return new TextBox(parent);
}

void writeText(QLineEdit *box, const QString &text)
{
    const qsizetype cursor = qobject_cast<TextBox *>(box) ? 0 : text.size();
    const bool shown = box->text() == text && box->cursorPosition() == cursor && !box->hasSelectedText()
                       && !box->isUndoAvailable() && !box->isRedoAvailable() && !box->isModified();
    if (shown)
        return;
    box->setText(text);
    // A write of the text the box holds, its cursor already at the end,
    // moves no cursor for the box to notice.
    if (cursor == 0)
        box->setCursorPosition(0);
}

QComboBox *newComboBox(QWidget *parent)
{
    auto *selector = new QComboBox(parent);
    selector->setLineEdit(new TextBox(selector));
    return selector;
}

LockableComboBox::LockableComboBox(QWidget *parent) : QComboBox(parent)
{
    setLineEdit(new TextBox(this));
    setInsertPolicy(QComboBox::NoInsert);
    // Qt reports a typed name that matches an entry as a choice from the list
    // when the field loses the focus or takes Enter, and so does its completer.
    // Here only a real choice from the list counts.
    setCompleter(nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
}

void LockableComboBox::setLocked(bool locked)
{
    m_locked = locked;
    lineEdit()->setReadOnly(locked);
}

void LockableComboBox::setText(const QString &text)
{
    // Setting the index it already has would still write the entry's text
    // into the edit field, before the text follows.
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index != currentIndex())
        setCurrentIndex(index);
    writeText(lineEdit(), text);
}

void LockableComboBox::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

void LockableComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_locked) {
        // Moving through the list with the keys would choose an entry.
        switch (event->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_F4:
            event->accept();
            return;
        default: break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void LockableComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_locked) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

void LockableComboBox::mousePressEvent(QMouseEvent *event)
{
    if (m_locked) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void GraphicalButton::paintEvent(QPaintEvent *)
{
    // The platform fills a graphical button flat in its back colour inside a
    // raised edge that sinks while pressed; Qt's styles would shade the face.
    QStylePainter painter(this);
    const QBrush face = palette().brush(QPalette::Button);
    qDrawWinButton(&painter, rect(), palette(), isDown() || isChecked(), &face);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
}
