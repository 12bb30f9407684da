/*
 * Renders each editor dialog with sample content and saves it as a PNG in shotsFolder() for a
 * person to look over. saveShot shows the window, grabs it, writes the image and samples every
 * third pixel in each direction. It expects more than eight distinct colours, so a blank or
 * single-colour window fails. The test stops at once unless CJK font substitution installs.
 */
#include "EditorsTestSupport.h"

#include "editors/ColorItemsEditorDlg.h"
#include "editors/FontEffectEditDlg.h"
#include "editors/SceneOptionSetup.h"
#include "editors/StringsEditorDlg.h"
#include "graphics/ColorItem.h"
#include "graphics/GDIEffect.h"
#include "graphics/TFont.h"

#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Saves the window's own rendering and checks that it holds more than a blank fill.
void saveShot(QWidget& window, const QString& name)
{
    window.show();
    const QImage image = window.grab().toImage();
    const QString path = shotsFolder() + QLatin1Char('/') + name;
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // Sampling every third pixel is enough to count distinct colours without visiting the whole
    // image.
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colors.insert(image.pixel(x, y));
    EXPECT_GT(colors.size(), 8) << name.toStdString();
}

} // namespace

// Pictures of each dialog for a person to look at.
TEST(EditorShots, EachDialog)
{
    ASSERT_TRUE(useCjkFonts());

    TfrmSceneOptionSetup scene;
    scene.LoadFrom(QStringLiteral("000101"), QStringLiteral("1011"));
    saveShot(scene, QStringLiteral("scene-options-dialog.png"));

    TfrmStringsEditorDlg text;
    text.SetText(QStringLiteral("恭喜 {奖项名称} 的获奖者！\n本轮抽取 {本轮抽取名额} 名"));
    saveShot(text, QStringLiteral("text-dialog.png"));

    TColorItems items;
    items.Add(0x0000FF, 0xFFFFFF, 100);
    items.Add(0x00FFFF, 0xFFFFFF, 80);
    items.Add(0xFF0000, 0xFFFFFF, 60);
    items.Add(0x004080FF, 0xFFFFFF, 40);
    TfrmDFColorItemsEditorDlg colors;
    colors.SetColorItems(&items);
    colors.show();
    // A colour cell is selected so the shot shows the combo box laid over the grid.
    colors.SelectIndex(1, 1);
    saveShot(colors, QStringLiteral("color-list-dialog.png"));

    TfrmDFFontEffectEditDlg effect;
    TAEffect rich;
    rich.Shadow()->SetEnabled(true);
    rich.Gradual()->SetEnabled(true);
    rich.Outline()->SetEnabled(true);
    rich.Outline()->SetColor(0xFFFFFF);
    rich.Outline()->SetLineSize(2);
    TFont font;
    font.SetData(makeFont(QStringLiteral("黑体"), 26, 0, TFontData::Bold));
    effect.SetPreviewFont(&font);
    effect.SetEffect(&rich);
    saveShot(effect, QStringLiteral("font-effect-dialog.png"));

}
