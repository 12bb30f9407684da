#pragma once

#include <QDialog>
#include <QSize>

#include <functional>

class Prompts;
class QCheckBox;
class QComboBox;
class QPushButton;
class TUpDownEdit;
struct TSettings;

// The further options of the winner list "中奖名单选项". It has only "确定(&O)": the
// options dialog fills it from the settings when it opens (LoadFrom) and reads it
// back when it applies (StoreTo), so that dialog's Cancel discards changes made here.
class TfrmWinnerOptionSetup final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWinnerOptionSetup(Prompts& prompts, QWidget* parent = nullptr);
    ~TfrmWinnerOptionSetup() override;

    // Every control from its setting; values outside a control's range are brought into it.
    void LoadFrom(const TSettings& record);
    // Every setting from its control.
    void StoreTo(TSettings& record) const;

    // The options dialog's "在图片中显示抽奖文字": photo and text when ticked, photo only
    // when cleared.
    void ShowTextInPicture(bool ticked);

    // Refills both picture lists from the custom media folder, keeping their texts.
    void FillPictureLists();

    // The screen the area preview is scaled to (the primary screen unless set).
    void SetScreenSize(QSize size);
    // The winner list area as the preview box shows it.
    QRect AreaRect() const;

    // Asks for a picture file to copy into the custom media folder; empty when the
    // operator cancels. The program's open-picture dialog unless replaced.
    std::function<QString(QWidget* parent)> ChoosePicture;

    QComboBox* cbWinnerListKind = nullptr;
    QComboBox* cbWinnerListMode = nullptr;
    TUpDownEdit* edWinnerListRollStep = nullptr;
    QCheckBox* ckWinnerListTopSotp = nullptr;
    QCheckBox* ckWinnerListAutoClose = nullptr;
    TUpDownEdit* edWinnerListWidthR = nullptr;
    TUpDownEdit* edWinnerListHeightR = nullptr;
    TUpDownEdit* edWinnerListX = nullptr;
    TUpDownEdit* edWinnerListY = nullptr;
    TUpDownEdit* edWinnerListImageWidth = nullptr;
    QComboBox* cbWinnerListImageCaption = nullptr;
    QComboBox* cbWinnerTopPicture = nullptr;
    QComboBox* cbWinnerBottomPicture = nullptr;
    QComboBox* cbWinnerTitleFormat = nullptr;
    QPushButton* btTopPicture = nullptr;      // "自定图片" beside the top picture
    QPushButton* btBottomPicture = nullptr;   // "自定图片" beside the bottom picture
    QPushButton* btOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class AreaBox;
    class OrderBox;

    TUpDownEdit* numberField(int min, int max);
    void CustomPictureClick(QComboBox* list, QComboBox* other);
    void ckWinnerListTopSotpClick();
    void ckWinnerListAutoCloseClick();
    void UpdateArea();

    Prompts& m_prompts;
    AreaBox* m_areaBox = nullptr;
    OrderBox* m_orderBox = nullptr;
    QSize m_screen;
};
