/*
 * Treats the text as the value of record and lets the embedded TUpDown mirror it. Every text
 * change pushes Value() into the spinner and emits OnChange; a spinner click writes the spinner's
 * new position back into the text. Typing is checked against Max in keyPressEvent, while Min is
 * enforced on focus out and by setMin/setMax. Max may exceed the spinner's 16-bit cap, in which
 * case the spinner stops at 32767.
 */
#include "access/UpDownEdit.h"

#include "access/UpDown.h"

#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

namespace {

bool isNumberKey(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

qint64 bounded(qint64 value, int min, int max)
{
    // Compares in 64 bits, so a typed value beyond int range cannot wrap before clamping.
    return std::max<qint64>(min, std::min<qint64>(value, max));
}

} // namespace

TUpDownEdit::TUpDownEdit(QWidget* parent) : QLineEdit(parent)
{
    m_upDown = new TUpDown(this);
    m_upDown->setMax(TUpDown::Limit);
    m_min = m_upDown->Min();
    m_max = TUpDown::Limit;
    // Reserves the spinner's width on the right so text never runs beneath the buttons.
    setTextMargins(0, 0, m_upDown->width(), 0);

    connect(this, &QLineEdit::textChanged, this, &TUpDownEdit::textChange);
    connect(m_upDown, &TUpDown::clicked, this, &TUpDownEdit::upDownClick);
}

void TUpDownEdit::setMin(int value)
{
    m_min = value;
    m_upDown->setMin(value);
    keepValueInRange();
}

void TUpDownEdit::setMax(int value)
{
    m_max = value;
    m_upDown->setMax(std::min(value, TUpDown::Limit));
    keepValueInRange();
}

void TUpDownEdit::keepValueInRange()
{
    const int current = Value();
    const int value = int(bounded(current, m_min, m_max));
    // Rewrites only when needed, so an in-range value raises no textChanged or OnChange.
    if (value != current)
        setValue(value);
}

int TUpDownEdit::Value() const
{
    bool ok = false;
    const int value = text().toInt(&ok);
    // Empty text, a lone "-" or a number beyond int range reads as 0.
    return ok ? value : 0;
}

void TUpDownEdit::setValue(int value)
{
    setText(QString::number(value));
}

void TUpDownEdit::setUpDown(const TUpDown& upDown)
{
    m_upDown->assign(upDown);
}

void TUpDownEdit::textChange()
{
    m_upDown->setPosition(Value());
    emit OnChange();
}

void TUpDownEdit::upDownClick()
{
    // When read-only, the spinner is put back to the text's value, so clicks leave the value
    // unchanged.
    if (isReadOnly()) {
        m_upDown->setPosition(Value());
        return;
    }
    const QString before = text();
    setText(QString::number(m_upDown->Position()));
    // Focus plus select-all lets the next typed digits replace the stepped value.
    setFocus();
    selectAll();
    // A changed text has raised OnChange already.
    if (text() == before)
        emit OnChange();
}

QString TUpDownEdit::textAfterTyping(const QString& key) const
{
    QString result = text();
    if (hasSelectedText())
        return result.replace(selectionStart(), selectedText().size(), key);
    return result.insert(cursorPosition(), key);
}

void TUpDownEdit::keyPressEvent(QKeyEvent* event)
{
    const QString key = event->text();
    const bool typesCharacter = key.size() == 1 && key.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typesCharacter) {
        if (!isNumberKey(key.at(0))) {
            event->accept();
            return;
        }
        bool ok = false;
        const qint64 value = textAfterTyping(key).toLongLong(&ok);
        // For example, with Max 100 and text "10", typing "5" at the end would give 105 and is
        // refused. Results that do not parse, such as "1-2", pass here and are fixed on focus out.
        // Non-printing keys and keys with Ctrl, Alt or Meta skip the filter.
        if (ok && value > m_max) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TUpDownEdit::focusOutEvent(QFocusEvent* event)
{
    normalize();
    QLineEdit::focusOutEvent(event);
}

void TUpDownEdit::normalize()
{
    bool ok = false;
    const qint64 typed = text().toLongLong(&ok);
    // For example, "abc" with Min 5 gives 5, empty text with Min -10 gives 0, and "99999" with Max
    // 100 gives 100.
    const int value = int(bounded(ok ? typed : std::max(m_min, 0), m_min, m_max));
    if (!ok || value != typed)
        setValue(value);
}

void TUpDownEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // Places the spinner inside the frame, against the right edge, at full inner height.
    m_upDown->setGeometry(width() - frame - m_upDown->width(), frame, m_upDown->width(),
                          height() - 2 * frame);
}
