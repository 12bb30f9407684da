/*
 * A dialog for editing a text element's shadow, gradient, outline and other effects, with a
 * preview label (TALabel) that holds the font and effect being edited. Every control change calls
 * WriteEffect. WriteEffect builds a new TAEffect from all the controls and sets it on the preview.
 * SetEffect works the other way: it loads the controls while m_loading holds off write-backs, then
 * runs GroupCheckClick for each group. TFontEffectDialog owns a font and an effect, runs the
 * dialog on them in Execute, and takes the preview's values back only on OK. The two
 * editFontEffect functions wrap that, for a TFont/TAEffect pair or for font data plus effect text.
 */
#include "editors/FontEffectEditDlg.h"

#include "access/UpDownEdit.h"
#include "editors/ColorSwatch.h"
#include "editors/EditorPickers.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"
#include "graphics/TFont.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// A row "caption: field" in a group's grid.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field)
{
    // The label gets the field's parent, which is the group box, so it is a direct child of the
    // group. GroupCheckClick relies on that to find labels and leave them enabled.
    grid->addWidget(fieldLabel(caption, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1, Qt::AlignLeft);
}

} // namespace

TfrmDFFontEffectEditDlg::TfrmDFFontEffectEditDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("字体特效设置"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The build methods set the group, check box and field pointers. The grid layout and the
    // signal connections below use those pointers, so the groups must be built first.
    buildShadowGroup();
    buildGradualGroup();
    buildOutlineGroup();
    buildOtherGroup();

    pnlPreview = new QFrame(this);
    pnlPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlPreview->setMinimumSize(260, 90);
    m_preview = new TALabel(pnlPreview);
    m_preview->SetAutoSize(false);
    // Until SetPreviewFont replaces it, the preview shows 宋体 at size 12 in the palette's
    // window-text colour.
    m_preview->Font()->SetData(makeFont(QStringLiteral("宋体"), 12, fromQColor(palette().color(QPalette::WindowText)), 0));
    m_preview->SetAlignment(Vcl::taCenter);
    m_preview->SetLayout(Vcl::tlCenter);
    m_preview->SetCaption(QStringLiteral("字体特效"));
    auto* previewLayout = new QVBoxLayout(pnlPreview);
    previewLayout->setContentsMargins(2, 2, 2, 2);
    previewLayout->addWidget(m_preview);

    btnFont = new QPushButton(QStringLiteral("更改字体(&F)..."), this);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    // With auto-default off, focusing the font or Cancel button does not take over Enter, so Enter
    // keeps confirming through OK.
    btnFont->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnFont, &QPushButton::clicked, this, &TfrmDFFontEffectEditDlg::btnFontClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* groups = new QGridLayout;
    groups->addWidget(gbShadow, 0, 0);
    groups->addWidget(gbOutline, 0, 1);
    groups->addWidget(gbGradual, 1, 0);
    groups->addWidget(gbOther, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnFont);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pnlPreview, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);

    // Each group's check box goes through GroupCheckClick, so toggling it both enables or disables
    // the group's fields and writes the effect.
    for (auto [group, check] : {std::pair{gbShadow, cbShadow}, std::pair{gbGradual, cbGradual},
                                std::pair{gbOutline, cbOutline}})
        connect(check, &QCheckBox::toggled, this,
                [this, group, check] { GroupCheckClick(group, check); });
    // The remaining check boxes, the radio buttons, the swatches and the number fields write the
    // effect directly on every change.
    for (QCheckBox* box : {cbColorReverse, cbOutlineHollow, cbHorzMirror, cbVertMirror})
        connect(box, &QCheckBox::toggled, this, &TfrmDFFontEffectEditDlg::WriteEffect);
    for (QRadioButton* radio : {rbLeftToRight, rbTopToBottom, rbCenterToLR, rbCenterToTB})
        connect(radio, &QRadioButton::toggled, this, &TfrmDFFontEffectEditDlg::WriteEffect);
    for (TColorSwatch* swatch : {spShadow, spStartColor, spEndColor, spOutline})
        connect(swatch, &TColorSwatch::ColorChanged, this, &TfrmDFFontEffectEditDlg::WriteEffect);
    for (TUpDownEdit* field : {edOffsetX, edOffsetY, edAlpha, edOutlineSize, seAlpha, seAngle})
        connect(field, &TUpDownEdit::OnChange, this, &TfrmDFFontEffectEditDlg::WriteEffect);

    // The preview's own starting effect is passed in, so the controls show it and the group
    // enables are set before the dialog is first shown.
    SetEffect(m_preview->Effect());
}

TfrmDFFontEffectEditDlg::~TfrmDFFontEffectEditDlg() = default;

// A number field limited to [min, max], with a fixed width of 64 so every field in the groups
// lines up.
TUpDownEdit* TfrmDFFontEffectEditDlg::numberField(int min, int max, QWidget* parent)
{
    auto* field = new TUpDownEdit(parent);
    field->setMin(min);
    field->setMax(max);
    field->setFixedWidth(64);
    return field;
}

void TfrmDFFontEffectEditDlg::buildShadowGroup()
{
    gbShadow = new QGroupBox(QStringLiteral("字体阴影(&S)"), this);
    cbShadow = new QCheckBox(QStringLiteral("显示字体阴影"), gbShadow);
    spShadow = new TColorSwatch(gbShadow);
    // The shadow offsets and the shadow opacity each range from 0 to 100.
    edOffsetX = numberField(0, 100, gbShadow);
    edOffsetY = numberField(0, 100, gbShadow);
    edAlpha = numberField(0, 100, gbShadow);
    auto* grid = new QGridLayout(gbShadow);
    grid->addWidget(cbShadow, 0, 0, 1, 2);
    addRow(grid, 1, QStringLiteral("阴影颜色："), spShadow);
    addRow(grid, 2, QStringLiteral("水平偏移："), edOffsetX);
    addRow(grid, 3, QStringLiteral("垂直偏移："), edOffsetY);
    addRow(grid, 4, QStringLiteral("不透明度："), edAlpha);
}

void TfrmDFFontEffectEditDlg::buildGradualGroup()
{
    gbGradual = new QGroupBox(QStringLiteral("字体渐变(&G)"), this);
    cbGradual = new QCheckBox(QStringLiteral("使用渐变颜色绘制"), gbGradual);
    spStartColor = new TColorSwatch(gbGradual);
    spEndColor = new TColorSwatch(gbGradual);
    cbColorReverse = new QCheckBox(QStringLiteral("对换颜色"), gbGradual);
    rbLeftToRight = new QRadioButton(QStringLiteral("水平渐变"), gbGradual);
    rbTopToBottom = new QRadioButton(QStringLiteral("垂直渐变"), gbGradual);
    rbCenterToLR = new QRadioButton(QStringLiteral("左右到中间渐变"), gbGradual);
    rbCenterToTB = new QRadioButton(QStringLiteral("上下到中间渐变"), gbGradual);
    auto* grid = new QGridLayout(gbGradual);
    grid->addWidget(cbGradual, 0, 0, 1, 2);
    addRow(grid, 1, QStringLiteral("起始颜色："), spStartColor);
    addRow(grid, 2, QStringLiteral("结束颜色："), spEndColor);
    grid->addWidget(cbColorReverse, 3, 0, 1, 2);
    grid->addWidget(rbLeftToRight, 4, 0);
    grid->addWidget(rbTopToBottom, 4, 1);
    grid->addWidget(rbCenterToLR, 5, 0);
    grid->addWidget(rbCenterToTB, 5, 1);
}

void TfrmDFFontEffectEditDlg::buildOutlineGroup()
{
    gbOutline = new QGroupBox(QStringLiteral("字体描边(&L)"), this);
    cbOutline = new QCheckBox(QStringLiteral("显示字体描边"), gbOutline);
    spOutline = new TColorSwatch(gbOutline);
    // The outline size ranges from 1 to 20, so it can never be zero.
    edOutlineSize = numberField(1, 20, gbOutline);
    cbOutlineHollow = new QCheckBox(QStringLiteral("空心字效果"), gbOutline);
    auto* grid = new QGridLayout(gbOutline);
    grid->addWidget(cbOutline, 0, 0, 1, 2);
    addRow(grid, 1, QStringLiteral("描边颜色："), spOutline);
    addRow(grid, 2, QStringLiteral("描边大小："), edOutlineSize);
    grid->addWidget(cbOutlineHollow, 3, 0, 1, 2);
    // This group has fewer rows than the shadow group beside it. The stretch row below them keeps
    // its rows at the top instead of spreading them out.
    grid->setRowStretch(4, 1);
}

void TfrmDFFontEffectEditDlg::buildOtherGroup()
{
    gbOther = new QGroupBox(QStringLiteral("其它效果(&O)"), this);
    seAlpha = numberField(0, 100, gbOther);
    // The rotation angle allows a full turn either way, from -360 to 360.
    seAngle = numberField(-360, 360, gbOther);
    cbHorzMirror = new QCheckBox(QStringLiteral("水平镜象效果"), gbOther);
    cbVertMirror = new QCheckBox(QStringLiteral("垂直镜象效果"), gbOther);
    auto* grid = new QGridLayout(gbOther);
    addRow(grid, 0, QStringLiteral("不透明度："), seAlpha);
    addRow(grid, 1, QStringLiteral("旋转角度："), seAngle);
    grid->addWidget(cbHorzMirror, 2, 0, 1, 2);
    grid->addWidget(cbVertMirror, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
}

// Every WriteEffect call replaces this effect, so the value returned always follows the controls.
const TAEffect* TfrmDFFontEffectEditDlg::Effect() const
{
    return m_preview->Effect();
}

const TFont* TfrmDFFontEffectEditDlg::PreviewFont() const
{
    return m_preview->Font();
}

void TfrmDFFontEffectEditDlg::SetPreviewFont(const TFont* font)
{
    // A null font is ignored. ContentChanged tells the label that what it draws has changed, as
    // WriteEffect and btnFontClick also do.
    if (!font)
        return;
    m_preview->SetFont(font);
    m_preview->ContentChanged();
}

void TfrmDFFontEffectEditDlg::SetEffect(const TAEffect* effect)
{
    if (!effect)
        return;
    // The constructor passes the label's own effect, and the pointer comparison keeps it from
    // being set onto itself.
    if (effect != m_preview->Effect())
        m_preview->SetEffect(effect);
    const TAEffect& e = *m_preview->Effect();
    // `e` refers to the preview's effect. Without m_loading, the first setChecked or setValue
    // would trigger WriteEffect, which replaces the preview's effect with one built from
    // half-loaded controls before the remaining fields were read.
    m_loading = true;
    cbShadow->setChecked(e.Shadow()->Enabled());
    spShadow->SetColor(e.Shadow()->Color());
    edOffsetX->setValue(e.Shadow()->OffsetX());
    edOffsetY->setValue(e.Shadow()->OffsetY());
    edAlpha->setValue(e.Shadow()->Alpha());
    cbGradual->setChecked(e.Gradual()->Enabled());
    spStartColor->SetColor(e.Gradual()->StartColor());
    spEndColor->SetColor(e.Gradual()->EndColor());
    cbColorReverse->setChecked(e.Gradual()->Reverse());
    QRadioButton* const styles[] = {rbLeftToRight, rbTopToBottom, rbCenterToLR, rbCenterToTB};
    // A style outside 0..3 selects the nearer end: 7 checks rbCenterToTB and -1 checks
    // rbLeftToRight. The array order matches the style mapping in WriteEffect.
    const int style = std::clamp(int(e.Gradual()->Style()), 0, 3);
    styles[style]->setChecked(true);
    cbOutline->setChecked(e.Outline()->Enabled());
    spOutline->SetColor(e.Outline()->Color());
    edOutlineSize->setValue(e.Outline()->LineSize());
    cbOutlineHollow->setChecked(e.Outline()->Hollow());
    seAlpha->setValue(e.Alpha());
    seAngle->setValue(e.Angle());
    cbHorzMirror->setChecked(e.HorzMirror());
    cbVertMirror->setChecked(e.VertMirror());
    m_loading = false;
    // Now that loading is over, each call sets its group's enables and writes the effect once. The
    // effect is therefore rebuilt from the controls, with every number clamped to its field's
    // range.
    GroupCheckClick(gbShadow, cbShadow);
    GroupCheckClick(gbGradual, cbGradual);
    GroupCheckClick(gbOutline, cbOutline);
}

void TfrmDFFontEffectEditDlg::GroupCheckClick(QGroupBox* group, QCheckBox* check)
{
    // Only the group's direct children are considered. The check box stays enabled so the operator
    // can turn the group back on.
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == check || qobject_cast<QLabel*>(child))
            continue;
        child->setEnabled(check->isChecked());
    }
    WriteEffect();
}

void TfrmDFFontEffectEditDlg::WriteEffect()
{
    // m_loading covers SetEffect's bulk loading. m_writing stops a nested call that arrives during
    // a write from starting a second one.
    if (m_loading || m_writing)
        return;
    m_writing = true;
    // A number field may hold a value outside its range while it is being typed.
    auto value = [](const TUpDownEdit* field) {
        // Example: seAngle holds 400 while it is being typed, so the effect receives 360;
        // edOutlineSize at 0 gives 1.
        return std::clamp(field->Value(), field->Min(), field->Max());
    };
    // The effect starts fresh and every field is set from the controls, so nothing of the previous
    // effect survives unless a control shows it.
    TAEffect effect;
    effect.Shadow()->SetEnabled(cbShadow->isChecked());
    effect.Shadow()->SetColor(spShadow->Color());
    effect.Shadow()->SetOffsetX(value(edOffsetX));
    effect.Shadow()->SetOffsetY(value(edOffsetY));
    effect.Shadow()->SetAlpha(value(edAlpha));
    effect.Gradual()->SetEnabled(cbGradual->isChecked());
    effect.Gradual()->SetStartColor(spStartColor->Color());
    effect.Gradual()->SetEndColor(spEndColor->Color());
    effect.Gradual()->SetReverse(cbColorReverse->isChecked());
    // If no radio button is checked, the style falls back to gsHorizontal, the same style
    // rbLeftToRight selects.
    effect.Gradual()->SetStyle(rbTopToBottom->isChecked()  ? Vcl::gsVertical
                               : rbCenterToLR->isChecked() ? Vcl::gsHorCenter
                               : rbCenterToTB->isChecked() ? Vcl::gsVerCenter
                                                           : Vcl::gsHorizontal);
    effect.Outline()->SetEnabled(cbOutline->isChecked());
    effect.Outline()->SetColor(spOutline->Color());
    effect.Outline()->SetLineSize(value(edOutlineSize));
    effect.Outline()->SetHollow(cbOutlineHollow->isChecked());
    effect.SetAlpha(value(seAlpha));
    effect.SetAngle(value(seAngle));
    effect.SetHorzMirror(cbHorzMirror->isChecked());
    effect.SetVertMirror(cbVertMirror->isChecked());
    m_preview->SetEffect(&effect);
    m_preview->ContentChanged();
    m_preview->update();
    m_writing = false;
}

void TfrmDFFontEffectEditDlg::btnFontClick()
{
    // The font is edited on a copy of the preview's font data. On cancel, chooseFont returns false
    // and the preview is not touched.
    TFontData font = m_preview->Font()->Data();
    if (!chooseFont(this, font))
        return;
    m_preview->Font()->SetData(font);
    m_preview->ContentChanged();
}

// ---- TFontEffectDialog ------------------------------------------------------------------

TFontEffectDialog::TFontEffectDialog(QObject* owner)
    : QObject(owner), m_effect(std::make_unique<TAEffect>()), m_font(std::make_unique<TFont>())
{
}

// The destructor is defined here, where TAEffect and TFont are complete types, because the
// unique_ptr members need that; the header only declares those classes.
TFontEffectDialog::~TFontEffectDialog() = default;

void TFontEffectDialog::SetEffect(const TAEffect* effect)
{
    // A null pointer is ignored. Otherwise the values go into the owned object through Assign, and
    // the caller keeps its own object.
    if (effect)
        m_effect->Assign(effect);
}

void TFontEffectDialog::SetFont(const TFont* font)
{
    if (font)
        m_font->Assign(font);
}

void TFontEffectDialog::Assign(const TFontEffectDialog* source)
{
    // A null source and self-assignment both leave the component as it is.
    if (!source || source == this)
        return;
    m_effect->Assign(source->Effect());
    m_font->Assign(source->Font());
}

void TFontEffectDialog::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TFontEffectDialog::DoClose()
{
    if (OnClose)
        OnClose(this);
}

bool TFontEffectDialog::Execute(QWidget* parent)
{
    // The dialog is created for this run only. The font is set before the effect, and both come
    // from the owned objects.
    TfrmDFFontEffectEditDlg dialog(parent);
    dialog.SetPreviewFont(m_font.get());
    dialog.SetEffect(m_effect.get());
    DoShow();
    // OnClose is raised after the run whether the dialog was accepted or cancelled. On cancel, the
    // owned font and effect stay as they were.
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        // The edited values live in the dialog's preview label, which is destroyed when the local
        // dialog goes out of scope. They are copied into the owned objects here, before that
        // happens.
        m_effect->Assign(dialog.Effect());
        m_font->Assign(dialog.PreviewFont());
    }
    DoClose();
    return ok;
}

bool editFontEffect(QWidget* parent, TFont& font, TAEffect& effect)
{
    // The dialog works on the component's own font and effect, so the caller's objects stay
    // untouched until OK.
    TFontEffectDialog dialog;
    dialog.SetFont(&font);
    dialog.SetEffect(&effect);
    if (!dialog.Execute(parent))
        return false;
    // Through the writers, so the holder repaints.
    font.SetData(dialog.Font()->Data());
    effect.Assign(dialog.Effect());
    // DoChange is raised only after both the font and the effect have their new values.
    effect.DoChange();
    return true;
}

bool editFontEffect(QWidget* parent, TFontData& font, QString& effectText)
{
    // The font data and the effect text are turned into a working TFont and TAEffect, and the
    // TFont version runs on those. Both outputs are written back only when that returns true, so
    // on cancel `font` and `effectText` keep their old values.
    TFont working;
    working.SetData(font);
    TAEffect effect;
    EffectFromString(effect, effectText);
    if (!editFontEffect(parent, working, effect))
        return false;
    font = working.Data();
    effectText = EffectToString(effect);
    return true;
}
