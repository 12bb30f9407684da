#pragma once

#include <QLineEdit>

class TUpDown;

// A number field with a spinner at its right edge. Only digits and "-" can be typed,
// never to a number above Max; leaving the field brings whatever it holds (a pasted
// text too) into Min..Max.
class TUpDownEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit TUpDownEdit(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // Store the limit, give it to the spinner and move the value into the new range.
    void setMin(int value);
    void setMax(int value);

    // The text as a whole number, 0 when it is none.
    int Value() const;
    void setValue(int value);

    TUpDown* UpDown() const { return m_upDown; }
    // Copies the given spinner's settings into the owned one.
    void setUpDown(const TUpDown& upDown);

signals:
    // After every change of the text and after every spinner click.
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void keepValueInRange();
    void textChange();
    void upDownClick();
    // Min when the text holds no number and Min is above 0, else 0; then within Min..Max.
    void normalize();
    // The text after typing `key` where the caret or selection is.
    QString textAfterTyping(const QString& key) const;

    TUpDown* m_upDown = nullptr;
    int m_min = 0;
    int m_max = 32767;
};
