/*
 * The scene options dialog. Its rows and combo entries come straight from the SceneOptions lists,
 * in list order, so row or entry i matches index i in SceneOptionChoices. LoadFrom reads the two
 * settings texts into choices and shows them. Choices reads the controls back. Execute joins the
 * two around a modal run and writes the record only on OK.
 */
#include "editors/SceneOptionSetup.h"

#include "core/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSceneOptionSetup::TfrmSceneOptionSetup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("界面选项"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* hideGroup = new QGroupBox(QStringLiteral("隐藏界面元件"), this);
    ListView1 = new QTreeWidget(hideGroup);
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({QStringLiteral("选择隐藏元件")});
    ListView1->setColumnWidth(0, 380);
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // hideableParts gives six entries, matching HideableCount, so every topLevelItem(i) that
    // LoadFrom and Choices visit exists.
    for (const QString& part : SceneOptions::hideableParts()) {
        auto* item = new QTreeWidgetItem(ListView1, {part});
        // Rows can be checked but their text cannot be edited.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, Qt::Unchecked);
    }
    ListView1->setMinimumHeight(6 * 22);
    auto* hideLayout = new QVBoxLayout(hideGroup);
    hideLayout->addWidget(ListView1);

    auto* textGroup = new QGroupBox(QStringLiteral("界面文字选项"), this);
    ComboBox1 = new QComboBox(textGroup);
    ComboBox1->addItems(SceneOptions::titleFormats());
    ComboBox2 = new QComboBox(textGroup);
    ComboBox2->addItems(SceneOptions::prizeNameFormats());
    ComboBox3 = new QComboBox(textGroup);
    ComboBox3->addItems(SceneOptions::headingFormats());
    CheckBox1 = new QCheckBox(
        QStringLiteral("替换掉界面中所有与“抽奖”相关的文字内容（适用于摇号/选号场合）。"), textGroup);
    auto* textLayout = new QFormLayout(textGroup);
    textLayout->addRow(QStringLiteral("抽奖标题显示格式："), ComboBox1);
    textLayout->addRow(QStringLiteral("奖品名称显示格式："), ComboBox2);
    textLayout->addRow(QStringLiteral("中奖名单显示格式："), ComboBox3);
    textLayout->addRow(CheckBox1);

    btOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hideGroup);
    layout->addWidget(textGroup);
    layout->addLayout(buttons);
}

void TfrmSceneOptionSetup::LoadFrom(const QString& hideSceneObjects, const QString& sceneTextOption)
{
    // The read starts from the current controls because an empty HideSceneObjects leaves the
    // hidden marks unchanged. With an empty setting, the list keeps the marks it already shows.
    SceneOptionChoices choices = Choices();
    SceneOptions::read(choices, hideSceneObjects, sceneTextOption);
    for (int i = 0; i < SceneOptionChoices::HideableCount; ++i)
        ListView1->topLevelItem(i)->setCheckState(0, choices.hidden[size_t(i)] ? Qt::Checked
                                                                               : Qt::Unchecked);
    ComboBox1->setCurrentIndex(choices.titleFormat);
    ComboBox2->setCurrentIndex(choices.prizeNameFormat);
    CheckBox1->setChecked(choices.replaceDrawWording);
    ComboBox3->setCurrentIndex(choices.headingFormat);
}

SceneOptionChoices TfrmSceneOptionSetup::Choices() const
{
    SceneOptionChoices choices;
    for (int i = 0; i < SceneOptionChoices::HideableCount; ++i)
        choices.hidden[size_t(i)] = ListView1->topLevelItem(i)->checkState(0) == Qt::Checked;
    // currentIndex is -1 when a combo has no current entry, and that is stored as 0, the first
    // format.
    choices.titleFormat = std::max(ComboBox1->currentIndex(), 0);
    choices.prizeNameFormat = std::max(ComboBox2->currentIndex(), 0);
    choices.replaceDrawWording = CheckBox1->isChecked();
    choices.headingFormat = std::max(ComboBox3->currentIndex(), 0);
    return choices;
}

bool TfrmSceneOptionSetup::Execute(TSettings& record)
{
    LoadFrom(record.HideSceneObjects, record.SceneTextOption);
    // There is no Cancel button, but closing through the title bar or Escape rejects the dialog,
    // and the record is then left unchanged.
    if (exec() != QDialog::Accepted)
        return false;
    const SceneOptionChoices choices = Choices();
    record.HideSceneObjects = SceneOptions::hideSceneObjectsText(choices);
    record.SceneTextOption = SceneOptions::sceneTextOptionText(choices);
    if (OnChanged)
        OnChanged();
    return true;
}
