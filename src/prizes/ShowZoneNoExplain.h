#pragma once

#include <QDialog>

class QPushButton;

// "抽奖名单区号说明": a picture of a list whose records carry zone numbers, split into
// groups that prizes can filter on or give quotas to.
class TfrmShowZoneNoExplain final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowZoneNoExplain(QWidget* parent = nullptr);

    // The explaining picture, drawn here so that no file has to ship with it.
    static QImage picture();

    QPushButton* btOK = nullptr;
};
