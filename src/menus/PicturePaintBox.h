#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The preview's picture: fitted inside the box with its proportions kept (enlarged or
// reduced) and centred. The file is decoded when first painted, so browsing through
// large pictures reads only what is shown; a file that cannot be decoded then raises
// paintFailed() and the box stays empty.
class TPicturePaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPicturePaintBox(QWidget* parent = nullptr);

    QString PictureName() const { return m_pictureName; }
    // Names the picture to show (empty: none); repaints.
    void SetPictureName(const QString& fileName);

    // Where a picture of that size lands in a box of that size: the largest size of
    // the same proportions that fits (sizes rounded down), centred by whole pixels.
    static QRect FittedRect(QSize picture, QSize box);

signals:
    void paintFailed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Decode { Pending, Done, Failed };

    QString m_pictureName;
    Decode m_decode = Decode::Pending;
    QImage m_picture;
    QPixmap m_fitted;  // m_picture scaled to the box it was last painted in
};
