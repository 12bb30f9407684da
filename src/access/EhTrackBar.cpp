/*
 * Provides a slider that shows a hint at the cursor on every value change. The hint text comes
 * from the static hintText, based on the hint type, position and range.
 */
#include "access/EhTrackBar.h"

#include <QCursor>
#include <QToolTip>

TEhTrackBar::TEhTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, &TEhTrackBar::showPositionHint);
}

QString TEhTrackBar::hintText() const
{
    return hintText(m_hintType, value(), minimum(), maximum());
}

QString TEhTrackBar::hintText(THintType type, int position, int minimum, int maximum)
{
    switch (type) {
    case htValue:
        return QString::number(position);
    case htPercent: {
        const qint64 range = qint64(maximum) - minimum;
        // 64-bit arithmetic keeps the range and the product from overflowing, and the division
        // truncates; for example, 50 on 0..200 gives 25%.
        const qint64 percent = range == 0 ? 0 : (qint64(position) - minimum) * 100 / range;
        return QStringLiteral("%1%").arg(percent);
    }
    case hsTime: {
        QString text;
        // For example, 125000 ms gives "2分钟5秒", and 500 ms gives an empty hint.
        const int minutes = position / 60000;
        const int seconds = position % 60000 / 1000;
        if (minutes > 0)
            text += QStringLiteral("%1分钟").arg(minutes);
        if (seconds > 0)
            text += QStringLiteral("%1秒").arg(seconds);
        return text;
    }
    }
    return {};
}

void TEhTrackBar::showPositionHint()
{
    const QString text = hintText();
    setToolTip(text);
    // An empty hint hides any tooltip shown rather than showing an empty one.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text, this);
}
