#pragma once

#include "rtti/VclTypes.h"

#include <QString>

// The live values a caption may show as "{name}" tokens outside the designer.
struct SceneValues {
    QString MainTitle;       // "主标题"
    QString SubTitle;        // "副标题"
    QString Winners;         // "中奖名单": the task's winners on one line
    QString WinnersLines;    // "中奖名单2": one winner per line
    QString PrizeTitle;      // "奖项名称"
    QString PrizeItem;       // "奖品名称"
    int Quota = 0;           // "中奖名额"
    int ThisRound = 0;       // "本轮抽取名额"
    int Drawn = 0;           // "已抽名额"
    int Remaining = 0;       // "剩余名额"
};

// Where the captions read the values: the draw engine implements it and installs it
// with SetSceneVariables. Without a provider the tokens are replaced by nothing.
class SceneVariables {
public:
    virtual ~SceneVariables() = default;
    virtual SceneValues Values() const = 0;
};

void SetSceneVariables(const SceneVariables* provider);
const SceneVariables* CurrentSceneVariables();

// Replaces every token of the ten names (in their fixed order) with its value; a
// caption without "{" comes back unchanged.
QString FillSceneVariables(const QString& caption, const SceneValues& values);

// Which situation the scene is in when it decides what decorative controls show.
enum class SceneSituation {
    TaskRunning,       // the draw scene is shown
    WinnerListShown,   // no scene, the winner window is shown
    Idle,              // neither
};

// Whether a control with this condition shows in the situation.
bool VisibleIn(Vcl::TVisibleCondition condition, SceneSituation situation);
