#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class TPicturePaintBox;
class TSilentPaintPanel;

// The preview pane of the picture dialogs: the chosen picture fitted into a sunken
// panel, with its size in pixels above it. Anything that is no readable picture
// shows "(无)" and no size.
class TPicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit TPicturePreview(QWidget* parent = nullptr);

    // Nothing to preview, and nothing remembered (the dialog is opening).
    void Clear();
    // The dialog's current file changed. The same name as before reloads nothing.
    void SelectionChanged(const QString& fileName);

    QLabel* PictureLabel() const { return m_pictureLabel; }
    TSilentPaintPanel* PaintPanel() const { return m_paintPanel; }
    TPicturePaintBox* PaintBox() const { return m_paintBox; }

private:
    void showNothing();

    QLabel* m_pictureLabel;
    TSilentPaintPanel* m_paintPanel;
    TPicturePaintBox* m_paintBox;
    QString m_fileName;  // the file last previewed
};
