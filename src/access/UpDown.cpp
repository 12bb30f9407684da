/*
 * Keeps min, max and position clamped to 16 bits. Each limit setter re-applies the position so it
 * stays within Min..Max. The arrow buttons call click(), which steps by the increment and emits
 * clicked() for the owner.
 */
#include "access/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int to16Bit(int value)
{
    // The range is -32768 to Limit (32767).
    return std::clamp(value, -32768, TUpDown::Limit);
}

} // namespace

TUpDown::TUpDown(QWidget* parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    for (QToolButton* button : {m_up, m_down}) {
        button->setArrowType(button == m_up ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow repeats clicked(), one step each time.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setIconSize(QSize(7, 7));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setFixedWidth(17);

    connect(m_up, &QToolButton::clicked, this, [this] { click(true); });
    connect(m_down, &QToolButton::clicked, this, [this] { click(false); });
}

void TUpDown::setMin(int value)
{
    m_min = to16Bit(value);
    // Re-applying pulls the position into the new range; for example, position 50 becomes 20 after
    // setMax(20).
    setPosition(m_position);
}

void TUpDown::setMax(int value)
{
    m_max = to16Bit(value);
    setPosition(m_position);
}

void TUpDown::setPosition(int value)
{
    // When min exceeds max, the outer std::max wins: with min 10 and max 5, every value yields 10.
    m_position = std::max(m_min, std::min(to16Bit(value), m_max));
}

void TUpDown::assign(const TUpDown& other)
{
    m_min = other.m_min;
    m_max = other.m_max;
    m_position = other.m_position;
    m_increment = other.m_increment;
}

void TUpDown::click(bool up)
{
    // A step past a limit stops at it, so an up click at 32767 stays at 32767, yet clicked() is
    // still emitted.
    setPosition(m_position + (up ? m_increment : -m_increment));
    emit clicked();
}
