/*
 * Checks the font effect dialog in several ways. Loading an effect fills the controls, each
 * control writes back into the dialog's working copy, colour swatches ask the picker, and the
 * shadow check box toggles its group and the live preview. The tests also cover the preview font
 * button and the editFontEffect and TFontEffectDialog entry points, which run the dialog modally
 * on copies. Effects are compared through EffectToString, so two effects count as equal when their
 * text forms match.
 */
#include "EditorsTestSupport.h"

#include "access/UpDownEdit.h"
#include "editors/ColorSwatch.h"
#include "editors/FontEffectEditDlg.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"
#include "graphics/TFont.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An effect with every field away from its default.
void makeRichEffect(TAEffect& effect)
{
    effect.Shadow()->SetEnabled(true);
    effect.Shadow()->SetColor(0x0000FF);
    effect.Shadow()->SetOffsetX(7);
    effect.Shadow()->SetOffsetY(9);
    effect.Shadow()->SetAlpha(80);
    effect.Gradual()->SetEnabled(true);
    effect.Gradual()->SetStartColor(0x00FF00);
    effect.Gradual()->SetEndColor(0xFF0000);
    effect.Gradual()->SetReverse(true);
    effect.Gradual()->SetStyle(Vcl::gsHorCenter);
    // Outline stays disabled so the test can see that group's controls turn off while its values
    // still load.
    effect.Outline()->SetEnabled(false);
    effect.Outline()->SetColor(0x00FFFF);
    effect.Outline()->SetLineSize(5);
    effect.Outline()->SetHollow(true);
    effect.SetAlpha(70);
    effect.SetAngle(-45);
    effect.SetHorzMirror(true);
    effect.SetVertMirror(false);
}

// Pixels of the preview close to pure red.
int redPixels(TfrmDFFontEffectEditDlg& dialog)
{
    // The preview is read as drawn. The threshold counts strongly red pixels, so a red shadow
    // registers while black text adds nothing.
    const QImage image = dialog.Preview()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison result adds 1 for each pixel that matches.
            count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return count;
}

} // namespace

TEST(FontEffectEditDlg, LoadingShowsEveryFieldAndWritesNothingBack)
{
    TAEffect effect;
    makeRichEffect(effect);
    TfrmDFFontEffectEditDlg dialog;
    dialog.SetEffect(&effect);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("字体特效设置"));
    EXPECT_TRUE(dialog.cbShadow->isChecked());
    EXPECT_EQ(dialog.spShadow->Color(), 0x0000FF);
    EXPECT_EQ(dialog.edOffsetX->Value(), 7);
    EXPECT_EQ(dialog.edOffsetY->Value(), 9);
    EXPECT_EQ(dialog.edAlpha->Value(), 80);
    EXPECT_TRUE(dialog.cbGradual->isChecked());
    EXPECT_EQ(dialog.spStartColor->Color(), 0x00FF00);
    EXPECT_EQ(dialog.spEndColor->Color(), 0xFF0000);
    EXPECT_TRUE(dialog.cbColorReverse->isChecked());
    EXPECT_TRUE(dialog.rbCenterToLR->isChecked());
    EXPECT_FALSE(dialog.cbOutline->isChecked());
    EXPECT_EQ(dialog.spOutline->Color(), 0x00FFFF);
    EXPECT_EQ(dialog.edOutlineSize->Value(), 5);
    EXPECT_TRUE(dialog.cbOutlineHollow->isChecked());
    EXPECT_EQ(dialog.seAlpha->Value(), 70);
    EXPECT_EQ(dialog.seAngle->Value(), -45);
    EXPECT_TRUE(dialog.cbHorzMirror->isChecked());
    EXPECT_FALSE(dialog.cbVertMirror->isChecked());
    // With outline off, its size field is disabled; shadow is on, so its offset field stays
    // editable.
    EXPECT_FALSE(dialog.edOutlineSize->isEnabled()) << "the outline group follows its check box";
    EXPECT_TRUE(dialog.edOffsetX->isEnabled());
    EXPECT_EQ(EffectToString(*dialog.Effect()), EffectToString(effect))
        << "the working copy is exactly the effect handed in";
}

TEST(FontEffectEditDlg, EveryControlWritesItsField)
{
    // No answers are queued, so any colour request would be recorded; the end of the test expects
    // none.
    ScriptedPickers pickers;
    TfrmDFFontEffectEditDlg dialog;
    TAEffect start;
    dialog.SetEffect(&start);

    // The steps run in order on one dialog, each acting on a single control and checking only its
    // own field.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool(const TAEffect&)> holds;
    };
    // Clearing the outline size text yields 1, the lowest size kept, as the step named below its
    // range shows.
    const Step steps[] = {
        {"shadow on", [&] { dialog.cbShadow->click(); }, [](const TAEffect& e) { return e.Shadow()->Enabled(); }},
        {"shadow x", [&] { dialog.edOffsetX->setText(QStringLiteral("12")); }, [](const TAEffect& e) { return e.Shadow()->OffsetX() == 12; }},
        {"shadow y", [&] { dialog.edOffsetY->setText(QStringLiteral("0")); }, [](const TAEffect& e) { return e.Shadow()->OffsetY() == 0; }},
        {"shadow alpha", [&] { dialog.edAlpha->setText(QStringLiteral("100")); }, [](const TAEffect& e) { return e.Shadow()->Alpha() == 100; }},
        {"gradient on", [&] { dialog.cbGradual->click(); }, [](const TAEffect& e) { return e.Gradual()->Enabled(); }},
        {"vertical", [&] { dialog.rbTopToBottom->click(); }, [](const TAEffect& e) { return e.Gradual()->Style() == Vcl::gsVertical; }},
        {"centre to top and bottom", [&] { dialog.rbCenterToTB->click(); }, [](const TAEffect& e) { return e.Gradual()->Style() == Vcl::gsVerCenter; }},
        {"centre to left and right", [&] { dialog.rbCenterToLR->click(); }, [](const TAEffect& e) { return e.Gradual()->Style() == Vcl::gsHorCenter; }},
        {"horizontal", [&] { dialog.rbLeftToRight->click(); }, [](const TAEffect& e) { return e.Gradual()->Style() == Vcl::gsHorizontal; }},
        {"reverse", [&] { dialog.cbColorReverse->click(); }, [](const TAEffect& e) { return e.Gradual()->Reverse(); }},
        {"outline on", [&] { dialog.cbOutline->click(); }, [](const TAEffect& e) { return e.Outline()->Enabled(); }},
        {"outline size", [&] { dialog.edOutlineSize->setText(QStringLiteral("20")); }, [](const TAEffect& e) { return e.Outline()->LineSize() == 20; }},
        {"outline size below its range", [&] { dialog.edOutlineSize->setText(QString()); }, [](const TAEffect& e) { return e.Outline()->LineSize() == 1; }},
        {"hollow", [&] { dialog.cbOutlineHollow->click(); }, [](const TAEffect& e) { return e.Outline()->Hollow(); }},
        {"alpha", [&] { dialog.seAlpha->setText(QStringLiteral("35")); }, [](const TAEffect& e) { return e.Alpha() == 35; }},
        {"angle", [&] { dialog.seAngle->setText(QStringLiteral("-360")); }, [](const TAEffect& e) { return e.Angle() == -360; }},
        {"horizontal mirror", [&] { dialog.cbHorzMirror->click(); }, [](const TAEffect& e) { return e.HorzMirror(); }},
        {"vertical mirror", [&] { dialog.cbVertMirror->click(); }, [](const TAEffect& e) { return e.VertMirror(); }},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(step.holds(*dialog.Effect())) << step.name;
    }
    // A write sets every field from the controls, so the earlier steps all still hold.
    TAEffect expected;
    // No gradient style is set on this expected effect, so the last radio step, horizontal, must
    // equal a fresh effect's style.
    expected.Shadow()->SetEnabled(true);
    expected.Shadow()->SetOffsetX(12);
    expected.Shadow()->SetOffsetY(0);
    expected.Shadow()->SetAlpha(100);
    expected.Gradual()->SetEnabled(true);
    expected.Gradual()->SetReverse(true);
    expected.Outline()->SetEnabled(true);
    expected.Outline()->SetLineSize(1);
    expected.Outline()->SetHollow(true);
    expected.SetAlpha(35);
    expected.SetAngle(-360);
    expected.SetHorzMirror(true);
    expected.SetVertMirror(true);
    EXPECT_EQ(EffectToString(*dialog.Effect()), EffectToString(expected));
    // No step touched a swatch, so no colour was asked for.
    EXPECT_TRUE(pickers.colorsAskedWith.isEmpty());
}

TEST(FontEffectEditDlg, SwatchesAskForAColourAndKeepItOnOkOnly)
{
    ScriptedPickers pickers;
    TAEffect effect;
    // Only the outline group is enabled, so its swatch asks for a colour and the shadow swatch
    // does not.
    effect.Outline()->SetEnabled(true);
    TfrmDFFontEffectEditDlg dialog;
    dialog.SetEffect(&effect);
    dialog.show();

    pickers.colorAnswers << 0x00AA55;
    QTest::mouseClick(dialog.spOutline, Qt::LeftButton);
    // The picker opens on the current outline colour, and its answer lands in both the swatch and
    // the working effect at once.
    EXPECT_EQ(pickers.colorsAskedWith, QList<TColor>{effect.Outline()->Color()});
    EXPECT_EQ(dialog.spOutline->Color(), 0x00AA55);
    EXPECT_EQ(dialog.Effect()->Outline()->Color(), 0x00AA55);

    QTest::mouseClick(dialog.spOutline, Qt::LeftButton);   // no answer: cancelled
    EXPECT_EQ(dialog.Effect()->Outline()->Color(), 0x00AA55);
    QTest::mouseClick(dialog.spOutline, Qt::RightButton);
    EXPECT_EQ(pickers.colorsAskedWith.size(), 2) << "only a left click asks";

    QTest::mouseClick(dialog.spShadow, Qt::LeftButton);
    EXPECT_EQ(pickers.colorsAskedWith.size(), 2) << "a disabled group's swatch does not ask";
}

TEST(FontEffectEditDlg, UncheckingShadowDisablesItsFieldsButNotTheLabelsAndClearsThePreview)
{
    ASSERT_TRUE(useCjkFonts());
    TAEffect effect;
    effect.Shadow()->SetEnabled(true);
    effect.Shadow()->SetColor(0x0000FF);   // red
    effect.Shadow()->SetAlpha(100);
    effect.Shadow()->SetOffsetX(4);
    effect.Shadow()->SetOffsetY(4);
    TfrmDFFontEffectEditDlg dialog;
    TFont font;
    font.SetData(makeFont(QStringLiteral("黑体"), 28, 0x000000, TFontData::Bold));
    dialog.SetPreviewFont(&font);
    dialog.SetEffect(&effect);
    dialog.resize(560, 480);
    dialog.show();
    // More than 50 strongly red pixels means the red shadow is drawn.
    ASSERT_GT(redPixels(dialog), 50) << "the preview shows a red shadow";

    dialog.cbShadow->click();
    // The four shadow fields disable, while the group's four labels and the check box itself stay
    // enabled.
    for (QWidget* field : std::initializer_list<QWidget*>{dialog.spShadow, dialog.edOffsetX, dialog.edOffsetY, dialog.edAlpha})
        EXPECT_FALSE(field->isEnabled());
    const QList<QLabel*> labels = dialog.gbShadow->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    for (const QLabel* label : labels)
        EXPECT_TRUE(label->isEnabled()) << label->text().toStdString();
    EXPECT_TRUE(dialog.cbShadow->isEnabled());
    EXPECT_FALSE(dialog.Effect()->Shadow()->Enabled());
    // The preview redraws from the working effect at once, without waiting for OK.
    EXPECT_EQ(redPixels(dialog), 0) << "the preview lost its shadow at once";

    dialog.cbShadow->click();
    EXPECT_TRUE(dialog.edOffsetX->isEnabled());
    EXPECT_GT(redPixels(dialog), 50);
}

TEST(FontEffectEditDlg, TheFontButtonChangesThePreviewFont)
{
    ScriptedPickers pickers;
    TfrmDFFontEffectEditDlg dialog;
    // A fresh dialog previews 12-point 宋体 text captioned 字体特效, with AutoSize off.
    EXPECT_EQ(dialog.PreviewFont()->Name(), QStringLiteral("宋体"));
    EXPECT_EQ(dialog.PreviewFont()->Size(), 12);
    EXPECT_EQ(dialog.Preview()->StoredCaption(), QStringLiteral("字体特效"));
    EXPECT_FALSE(dialog.Preview()->AutoSize());

    const TFontData chosen = makeFont(QStringLiteral("黑体"), 20, 0x0000FF, TFontData::Italic);
    pickers.fontAnswers << chosen;
    // The font picker opens on the current preview font. Its answer replaces the whole font data,
    // and a cancel keeps the font as it was.
    dialog.btnFont->click();
    ASSERT_EQ(pickers.fontsAskedWith.size(), 1);
    EXPECT_EQ(pickers.fontsAskedWith[0].Name, QStringLiteral("宋体"));
    EXPECT_EQ(dialog.PreviewFont()->Data(), chosen);
    dialog.btnFont->click();   // cancelled
    EXPECT_EQ(dialog.PreviewFont()->Data(), chosen);
}

TEST(FontEffectDialog, RunsOnCopiesAndTakesThemBackOnOkOnly)
{
    ScriptedPickers pickers;
    TFont font;
    font.SetData(makeFont(QStringLiteral("宋体"), 30, 0x00FFFF, 0));
    TAEffect effect;
    makeRichEffect(effect);
    const QString before = EffectToString(effect);
    const TFontData chosen = makeFont(QStringLiteral("黑体"), 18, 0x00FFFF, TFontData::Bold);

    // The cancelled run changes the shadow and the angle, yet the caller's effect and font must
    // still match what went in.
    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmDFFontEffectEditDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->cbShadow->click();
        dialog->seAngle->setText(QStringLiteral("90"));
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(editFontEffect(nullptr, font, effect));
    EXPECT_EQ(EffectToString(effect), before) << "Cancel leaves the effect handed in";
    EXPECT_EQ(font.Size(), 30);

    // The queued font answer is consumed by the btnFont click inside the scripted run.
    pickers.fontAnswers << chosen;
    onNextModal([](QWidget* modal) {
        auto* dialog = static_cast<TfrmDFFontEffectEditDlg*>(modal);
        EXPECT_EQ(dialog->seAngle->Value(), -45) << "the dialog starts from the caller's effect";
        EXPECT_EQ(dialog->PreviewFont()->Size(), 30);
        dialog->cbShadow->click();
        dialog->seAngle->setText(QStringLiteral("90"));
        dialog->btnFont->click();
        dialog->btnOK->click();
    });
    // OnChange is attached only now, so any count of at least one comes from the edited effect
    // being taken back on OK.
    int repaints = 0;
    effect.OnChange = [&repaints](TNotifyClass*) { ++repaints; };
    EXPECT_TRUE(editFontEffect(nullptr, font, effect));
    EXPECT_FALSE(effect.Shadow()->Enabled());
    EXPECT_EQ(effect.Angle(), 90);
    EXPECT_EQ(effect.Gradual()->Style(), Vcl::gsHorCenter) << "untouched fields stay";
    EXPECT_EQ(font.Data(), chosen);
    EXPECT_GE(repaints, 1) << "the holder hears of the new effect";

    // Execute reports show, the modal run and close in that order, and returns false on Cancel.
    TFontEffectDialog component;
    component.SetEffect(&effect);
    component.SetFont(&font);
    QStringList events;
    component.OnShow = [&events](QObject*) { events << QStringLiteral("show"); };
    component.OnClose = [&events](QObject*) { events << QStringLiteral("close"); };
    onNextModal([&events](QWidget* modal) {
        events << QStringLiteral("modal");
        static_cast<TfrmDFFontEffectEditDlg*>(modal)->btnCancel->click();
    });
    EXPECT_FALSE(component.Execute());
    EXPECT_EQ(events, (QStringList{QStringLiteral("show"), QStringLiteral("modal"), QStringLiteral("close")}));
    // Assign copies both the effect and the font of the other component.
    TFontEffectDialog copy;
    copy.Assign(&component);
    EXPECT_EQ(EffectToString(*copy.Effect()), EffectToString(effect));
    EXPECT_EQ(copy.Font()->Data(), font.Data());
}

TEST(FontEffectDialog, EditsASettingsFontAndEffectText)
{
    // This overload takes plain font data and the effect as text. Empty text loads the default
    // effect, and OK writes the edited effect back as text.
    TFontData font = makeFont(QStringLiteral("宋体"), 24, 0xFFFFFF, TFontData::Bold);
    QString effectText;   // empty: the default effect
    onNextModal([](QWidget* modal) {
        auto* dialog = static_cast<TfrmDFFontEffectEditDlg*>(modal);
        EXPECT_FALSE(dialog->cbShadow->isChecked());
        dialog->cbOutline->click();
        dialog->btnOK->click();
    });
    ASSERT_TRUE(editFontEffect(nullptr, font, effectText));
    TAEffect expected;
    expected.Outline()->SetEnabled(true);
    EXPECT_EQ(effectText, EffectToString(expected));
    // Size and colour return unchanged because the script never touched the font.
    EXPECT_EQ(font.size(), 24);
    EXPECT_EQ(font.Color, 0xFFFFFF);
}
