// graphics_screenshots [folder]: draws a scene with the rolling display showing names
// (text frame) and photos (picture frame), all with effects, and saves them as
// text-frame.png and picture-frame.png (default folder: <build>/shots).
#include "core/FontSubstitution.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDIEffectString.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Paints two pictures of a prize scene offscreen, one with the rolling list showing text entries
// and one with photo entries, and writes them as PNG files. Each picture comes from a fresh Scene:
// a 1600 × 900 panel holding a stretched background from stageBackground, a title, a subtitle and
// the list control. main sets the subtitle, gives the list the shared textEffect and a font, adds
// entries and saves. The photo scene paints its photos with portrait into a temporary folder that
// outlives that scene. The exit code is 1 when either file could not be written.
constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// A festive red stage: radial glow, soft light rays and a golden frame.
QImage stageBackground()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow is centred at (800, 315) with radius 1200, so the corners, about 990 px away, fall
    // between the 0.55 and 1 stops.
    QRadialGradient glow(kWidth / 2.0, kHeight * 0.35, kWidth * 0.75);
    glow.setColorAt(0, QColor(200, 24, 32));
    glow.setColorAt(0.55, QColor(128, 6, 18));
    glow.setColorAt(1, QColor(48, 0, 8));
    p.fillRect(image.rect(), glow);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 18; ++i) {
        QPainterPath ray;
        // Ray i spans i·20 − 2 to i·20 + 4 degrees: 18 rays of 6°, one every 20°, round the full
        // circle; ray 1 runs from 18° to 24°. With y growing downward, only rays between 0° and
        // 180° point into the image from the centre 200 px above it, and their 2500 px length
        // carries them past its edges.
        const double a0 = (i * 20 - 2) * std::numbers::pi / 180, a1 = (i * 20 + 4) * std::numbers::pi / 180;
        const QPointF c(kWidth / 2.0, -200);
        ray.moveTo(c);
        ray.lineTo(c + QPointF(std::cos(a0), std::sin(a0)) * 2500);
        ray.lineTo(c + QPointF(std::cos(a1), std::sin(a1)) * 2500);
        ray.closeSubpath();
        // Alpha 14 keeps each ray a faint tint over the glow.
        p.setBrush(QColor(255, 210, 120, 14));
        p.drawPath(ray);
    }
    for (int i = 0; i < 90; ++i) {   // confetti sparkles
        // Positions are multiples wrapped by fmod, scattered but the same every run: i = 3 gives
        // (2199 mod 1600, 1137 mod 900) = (599, 237). Alpha runs 40 to 129 and the radius is 1.5,
        // 2.5 or 3.5.
        const double x = std::fmod(i * 733.0, kWidth), y = std::fmod(i * 379.0, kHeight);
        p.setBrush(QColor(255, 220, 140, 40 + (i * 37) % 90));
        p.drawEllipse(QPointF(x, y), 1.5 + i % 3, 1.5 + i % 3);
    }
    QPen gold(QColor(240, 190, 90), 6);
    p.setPen(gold);
    p.setBrush(Qt::NoBrush);
    // The outer frame runs from (60, 170) to (1540, 840); the inner one is inset 12 px on each
    // side, from (72, 182) to (1528, 828).
    p.drawRoundedRect(QRectF(60, 170, kWidth - 120, kHeight - 230), 24, 24);
    p.setPen(QPen(QColor(255, 225, 150, 120), 2));
    p.drawRoundedRect(QRectF(72, 182, kWidth - 144, kHeight - 254), 18, 18);
    return image;
}

// A simple drawn portrait standing in for a participant's photo.
QImage portrait(int i)
{
    QImage image(1000, 750, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 750);
    // The hue moves 47° per index so neighbouring portraits differ; i = 8 gives 376 mod 360 = 16.
    bg.setColorAt(0, QColor::fromHsv((i * 47) % 360, 70, 235));
    bg.setColorAt(1, QColor::fromHsv((i * 47 + 30) % 360, 120, 150));
    p.fillRect(image.rect(), bg);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((i * 83) % 360, 150, 120));
    // The centre at y = 860 lies below the 750 px bottom, so only the ellipse's top shows.
    p.drawEllipse(QPointF(500, 860), 330, 300);               // shoulders
    p.setBrush(QColor(242, 205, 175));
    p.drawEllipse(QPointF(500, 360), 150, 185);               // face
    p.setBrush(QColor::fromHsv(25, 120, 40 + (i * 29) % 60));
    QPainterPath hair;
    hair.moveTo(345, 360);
    // The outer curve arches over the head and the inner one returns lower, leaving a band of hair
    // on the top of the face.
    hair.cubicTo(330, 120, 670, 120, 655, 360);
    hair.cubicTo(640, 230, 360, 230, 345, 360);
    p.drawPath(hair);
    p.setBrush(QColor(60, 40, 30));
    p.drawEllipse(QPointF(445, 360), 14, 18);
    p.drawEllipse(QPointF(555, 360), 14, 18);
    p.setPen(QPen(QColor(170, 80, 70), 8, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from 3 o'clock: 200° onward
    // for 140° to 340°, the lower part of the rectangle's ellipse.
    p.drawArc(QRectF(440, 390, 120, 70), 200 * 16, 140 * 16);
    return image;
}

// The widgets of one picture; the constructor builds everything that both pictures share, and
// callers add the subtitle text and the list's look and contents.
struct Scene {
    QWidget panel;
    TBImage* background;
    TALabel* title;
    TALabel* subtitle;
    TATextImageList* list;

    Scene()
    {
        panel.resize(kWidth, kHeight);
        background = new TBImage(&panel);
        background->SetBounds(0, 0, kWidth, kHeight);
        background->SetPicture(stageBackground());
        background->SetStretch(true);

        title = new TALabel(&panel);
        title->SetBounds(0, 30, kWidth, 90);
        title->SetCaption(QStringLiteral("幸 运 大 抽 奖"));
        title->Font()->SetData(makeFont(QStringLiteral("黑体"), 54, 0x00FFFFFF, TFontData::Bold));
        title->SetAlignment(Vcl::taCenter);
        EffectFromString(*title->Effect(), QString());
        title->Effect()->Gradual()->SetEnabled(true);
        title->Effect()->Gradual()->SetStyle(Vcl::gsVertical);
        title->Effect()->Gradual()->SetStartColor(MakeTColor(255, 246, 200));
        title->Effect()->Gradual()->SetEndColor(MakeTColor(255, 176, 40));
        title->Effect()->Outline()->SetEnabled(true);
        title->Effect()->Outline()->SetColor(MakeTColor(120, 30, 0));
        title->Effect()->Outline()->SetLineSize(4);
        title->Effect()->Shadow()->SetEnabled(true);
        title->Effect()->Shadow()->SetAlpha(60);
        title->Effect()->Shadow()->SetOffsetX(5);
        title->Effect()->Shadow()->SetOffsetY(5);

        subtitle = new TALabel(&panel);
        subtitle->SetBounds(0, 118, kWidth, 46);
        subtitle->Font()->SetData(makeFont(QStringLiteral("黑体"), 22, MakeTColor(255, 230, 150), 0));
        subtitle->SetAlignment(Vcl::taCenter);
        subtitle->Effect()->Shadow()->SetEnabled(true);
        subtitle->Effect()->Shadow()->SetOffsetX(2);
        subtitle->Effect()->Shadow()->SetOffsetY(2);

        list = new TATextImageList(&panel);
        // The list spans (100, 210) to (1500, 810), inside the inner gold frame at (72, 182) to
        // (1528, 828).
        list->SetBounds(100, 210, kWidth - 200, kHeight - 300);
        list->SetFillColor(MakeTColor(60, 0, 0));
        list->SetStratAlpha(35);
        list->SetEndAlpha(10);
        list->SetGradualStyle(Vcl::gsRadial);
        list->SetCellColor(MakeTColor(255, 236, 190));
        list->SetCellAlpha(12);
        list->SetSpacing(12);
        list->SetMargin(8);
        list->SetMaskNames(false);
    }

    // processEvents handles the events queued by show before grab renders the panel.
    bool save(const QString& file)
    {
        panel.show();
        QApplication::processEvents();
        return panel.grab().save(file);
    }
};

// The one text look given to both lists, set on the list's effect before its entries are added.
void textEffect(TAEffect& e)
{
    e.Gradual()->SetEnabled(true);
    e.Gradual()->SetStyle(Vcl::gsVertical);
    e.Gradual()->SetStartColor(MakeTColor(255, 255, 235));
    e.Gradual()->SetEndColor(MakeTColor(255, 196, 64));
    e.Outline()->SetEnabled(true);
    e.Outline()->SetColor(MakeTColor(140, 40, 0));
    e.Outline()->SetLineSize(2);
    e.Shadow()->SetEnabled(true);
    e.Shadow()->SetColor(MakeTColor(40, 0, 0));
    e.Shadow()->SetAlpha(70);
    e.Shadow()->SetOffsetX(3);
    e.Shadow()->SetOffsetY(3);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    // argv[1] is decoded in the local 8-bit encoding; without it SHOTS_DEFAULT_DIR is used.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(SHOTS_DEFAULT_DIR);
    QDir().mkpath(folder);

    bool ok = true;
    {
        // Each scene lives in its own block, so its widgets are gone before the next scene is
        // built.
        Scene scene;
        scene.subtitle->SetCaption(QStringLiteral("一等奖 · 第 1 轮 · 本轮 12 名"));
        textEffect(*scene.list->Effect());
        scene.list->SetTextFont(makeFont(QStringLiteral("黑体"), 40, 0x00FFFFFF, TFontData::Bold));
        const char* names[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆",
                               "赵磊", "黄丽", "周杰", "吴敏", "徐晨", "孙悦"};
        for (int i = 0; i < 12; ++i)
            scene.list->Add(QStringLiteral("%1 %2").arg(20240101 + i * 37).arg(QString::fromUtf8(names[i])),
                            QString());
        scene.panel.show();
        scene.list->ShowContent(false);
        // save comes first, so the second picture is still tried after a failure here.
        ok = scene.save(folder + QStringLiteral("/text-frame.png")) && ok;
    }
    {
        // Declared before the scene, so it is destroyed after it and the photo files exist for the
        // scene's whole life.
        QTemporaryDir photos;
        Scene scene;
        scene.subtitle->SetCaption(QStringLiteral("特等奖 · 幸运观众 8 名"));
        textEffect(*scene.list->Effect());
        scene.list->SetTextFont(makeFont(QStringLiteral("黑体"), 18, 0x00FFFFFF, TFontData::Bold));
        scene.list->SetImageMode(1);
        scene.list->SetCaptionVisible(true);
        scene.list->SetCaptionOutside(true);
        scene.list->SetTextLayout(2);
        scene.list->SetNumberStyle(9);
        const char* names[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆", "赵磊", "黄丽"};
        for (int i = 0; i < 8; ++i) {
            const QString file = photos.filePath(QStringLiteral("p%1.jpg").arg(i));
            // Written as JPEG at quality 90, one file per entry.
            portrait(i).save(file, "JPG", 90);
            // The seventh has no photo: its name shows instead.
            scene.list->Add(QString::fromUtf8(names[i]), i == 6 ? photos.filePath(QStringLiteral("none.jpg")) : file);
        }
        scene.panel.show();
        scene.list->ShowContent(false);
        ok = scene.save(folder + QStringLiteral("/picture-frame.png")) && ok;
    }
    // One summary line on standard output with the folder used.
    std::printf("%s: %s\n", ok ? "written" : "FAILED", qPrintable(folder));
    return ok ? 0 : 1;
}
