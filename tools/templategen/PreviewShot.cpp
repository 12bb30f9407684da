#include "PreviewShot.h"

#include "ClassicTemplate.h"

#include "core/Settings.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "graphics/SceneVariables.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace PreviewShot {

namespace {

class SampleValues : public SceneVariables {
public:
    SceneValues Values() const override
    {
        const TSettings defaults;
        SceneValues values;
        values.MainTitle = defaults.MainTitle;
        values.SubTitle = defaults.SubTitle;
        values.PrizeTitle = QStringLiteral("三等奖");
        values.PrizeItem = QStringLiteral("精美礼品");
        values.Quota = 10;
        values.Drawn = 5;
        values.Remaining = 5;
        return values;
    }
};

// The built-in elements as the designer's preview fills them.
void openFrame(const QList<QWidget*>& builtins, const QString& app)
{
    const QString skin = app + QStringLiteral("Skins/Default/");
    static_cast<TBImage*>(builtins[0])->SetPictureName(skin + QStringLiteral("form.png"));
    static_cast<TBLabel*>(builtins[1])->SetCaption(QStringLiteral("正在抽取三等奖"));
    auto* close = static_cast<TAButton*>(builtins[2]);
    close->SetNormalPicture(skin + QStringLiteral("CloseButton1.png"));
    close->SetHotPicture(skin + QStringLiteral("CloseButton2.png"));
    static_cast<TBImage*>(builtins[3])->SetPictureName(app + QStringLiteral("Prize/[默认图片].png"));
    static_cast<TBLabel*>(builtins[4])->SetCaption(QStringLiteral("奖品：精美礼品"));
    static_cast<TBLabel*>(builtins[5])->SetCaption(QStringLiteral("三等奖名额10名 已抽取5名 还剩5名"));
    builtins[6]->hide();
    auto* display = static_cast<TATextImageList*>(builtins[7]);
    display->SetTextFont(makeFont(QStringLiteral("宋体"), 40, 0xFFFFFF, 0));
    display->SetCellAlpha(TSettings().TextListAlpha);
    display->Add(QStringLiteral("抽奖文字图片"), QString());
    display->Add(QStringLiteral("(显示区域)"), QString());
    auto* button = static_cast<TAButton*>(builtins[8]);
    button->SetCaptionText(QStringLiteral("开始"));
    button->SetNormalPicture(skin + QStringLiteral("Button1.png"));
    button->SetHotPicture(skin + QStringLiteral("Button2.png"));
    button->SetDownPicture(skin + QStringLiteral("Button3.png"));
}

} // namespace

QString write(const QString& appFolder, const QString& state, const QString& pngPath)
{
    const QString app = QFileInfo(appFolder).absoluteFilePath() + QLatin1Char('/');
    const bool drawing = state == QLatin1String("draw");
    if (!drawing && state != QLatin1String("idle"))
        return QStringLiteral("unknown state \"%1\" (idle or draw)").arg(state);

    static const SampleValues values;
    SetSceneVariables(&values);

    ClassicTemplate::Scene scene = ClassicTemplate::build();
    QWidget* panel = scene.panel.get();

    auto* background = new TBImage(panel);
    background->SetStretch(true);
    background->SetPictureName(app + QStringLiteral("Media/") + TSettings().BackgroundPicture);
    if (background->PictureWidth() == 0)
        return QStringLiteral("no background picture in %1Media/").arg(app);
    background->setGeometry(panel->rect());
    background->lower();

    for (QWidget* element : std::as_const(scene.builtins)) {
        static_cast<TAGraphicControl*>(element)->SetDesigning(false);
        element->setVisible(drawing);
    }
    if (drawing)
        openFrame(scene.builtins, app);

    const SceneSituation situation = drawing ? SceneSituation::TaskRunning : SceneSituation::Idle;
    for (QWidget* element : std::as_const(scene.decorations)) {
        auto* control = static_cast<TAGraphicControl*>(element);
        control->SetDesigning(false);
        // Animated controls draw one still frame on the scene while disabled.
        if (qobject_cast<TAColorLights*>(control) || qobject_cast<TAMarqueeText*>(control))
            control->setEnabled(false);
        control->setVisible(VisibleIn(control->VisibleCondition(), situation));
    }

    panel->show();
    QApplication::processEvents();
    for (QWidget* element : std::as_const(scene.decorations))
        static_cast<TAGraphicControl*>(element)->ContentChanged();
    if (drawing)
        static_cast<TATextImageList*>(scene.builtins[7])->ShowContent(false);
    QApplication::processEvents();

    const bool saved = panel->grab().save(pngPath, "PNG");
    SetSceneVariables(nullptr);
    return saved ? QString() : QStringLiteral("cannot write %1").arg(pngPath);
}

} // namespace PreviewShot
