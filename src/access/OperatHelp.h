#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class ImageButton;
class QLabel;

// The picture help window: a borderless, top-most window as large as its picture, with
// a close button in its top-right corner. Dragging the picture moves the window.
class TfrmOperatHelp final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOperatHelp(QWidget* parent = nullptr);

    // Loads the picture, sizes the window to it, centres it on its parent window and shows it
    // (not modally).
    void showPicture(const QString& fileName);

    QLabel* Image1 = nullptr;
    ImageButton* btClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void centreOnOwner();

    // Where the window was grabbed, while the platform cannot move it by itself.
    std::optional<QPoint> m_dragOffset;
};
