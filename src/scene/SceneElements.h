#pragma once

#include "draw/DrawStatus.h"
#include "scene/SceneArrange.h"

#include <QList>
#include <QRect>
#include <QString>

class QWidget;
class TAButton;
class TATextImageList;
class TBImage;
class TBLabel;
struct TSettings;

// The nine built-in elements of a scene, in their fixed order, with their default
// geometry and appearance and the rules that show or hide them.
class SceneElements {
public:
    // Creates the elements on `panel`, hidden, in the fixed order.
    explicit SceneElements(QWidget* panel);

    TBImage* formImage;
    TBLabel* labelTitle;
    TAButton* closeButton;
    TBImage* prizeImage;
    TBLabel* prizeName;
    TBLabel* lotteryTips;
    TBLabel* operatTips;
    TATextImageList* textImageList;
    TAButton* mainButton;

    // FormImage ... MainButton, as templates store them.
    const QList<QWidget*>& list() const { return m_list; }

    void applyDefaultGeometry(const SceneArrange::DefaultGeometry& geometry);
    // Skin pictures, fonts and the rolling display's settings. `prizeFontSize` above 0
    // overrides the display's font size.
    void applyAppearance(const TSettings& settings, int prizeFontSize);

    // What decides whether each element shows.
    struct Situation {
        bool sceneShown = false;
        DrawState state = DrawState::Ready;
        QString hiddenFlags;    // HideSceneObjects
    };
    void applyVisibility(const Situation& situation);

private:
    QList<QWidget*> m_list;
};

// The two title labels of a scene without a template ("MainTitle", "SubTitle"), as wide
// as the host, brought to the front.
void CreateDefaultTitleLabels(QWidget* panel, int hostWidth);
