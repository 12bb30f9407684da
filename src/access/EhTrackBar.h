#pragma once

#include <QSlider>

// A horizontal track bar that shows its position as a hint at the cursor while it moves.
class TEhTrackBar final : public QSlider {
    Q_OBJECT
public:
    enum THintType { htValue, htPercent, hsTime };
    Q_ENUM(THintType)
    Q_PROPERTY(THintType HintType READ HintType WRITE setHintType)

    explicit TEhTrackBar(QWidget* parent = nullptr);

    THintType HintType() const { return m_hintType; }
    void setHintType(THintType type) { m_hintType = type; }

    // The hint for the present position.
    QString hintText() const;

    // The hint for a position: the number, the share of the range in percent (0% for an
    // empty range), or the position as milliseconds in whole minutes and seconds (empty
    // below one second).
    static QString hintText(THintType type, int position, int minimum, int maximum);

private:
    void showPositionHint();

    THintType m_hintType = htValue;
};
