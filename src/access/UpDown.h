#pragma once

#include <QWidget>

class QToolButton;

// An up-down spinner: two arrow buttons that step a 16-bit position within a range.
class TUpDown final : public QWidget {
    Q_OBJECT
public:
    static constexpr int Limit = 32767;

    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    int Increment() const { return m_increment; }
    // Values are kept within the 16-bit range; the position within Min..Max.
    void setMin(int value);
    void setMax(int value);
    void setPosition(int value);
    void setIncrement(int value) { m_increment = value; }

    // Copies range, position and step from another spinner.
    void assign(const TUpDown& other);

    // One step up or down, as a click on an arrow; raises clicked().
    void click(bool up);

signals:
    void clicked();

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_min = 0;
    int m_max = Limit;
    int m_position = 0;
    int m_increment = 1;
};
