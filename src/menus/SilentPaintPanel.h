#pragma once

#include <QFrame>
#include <QString>

// A sunken panel with a caption centred in it, behind whatever it holds. A content
// that fails to paint is reported with PaintFailed(): the caption becomes
// "Invalid image" and the failure goes no further, so the dialog stays usable.
class TSilentPaintPanel : public QFrame {
    Q_OBJECT
public:
    explicit TSilentPaintPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

public slots:
    void PaintFailed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
