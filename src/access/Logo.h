#pragma once

#include <QWidget>

class QLabel;

// The splash window shown while the program's windows are created: the splash picture
// with the version over it, centred on the screen and as large as the picture.
class TfrmLogo final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget* parent = nullptr);

    // Shows the window and paints it at once, before the event loop runs.
    void showNow();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
};
