#pragma once

#include "graphics/SceneVariables.h"

struct TDrawStatus;
struct TSettings;

// The scene variables of the running draw: the titles from the settings, the rest
// from the draw status.
class SceneValuesProvider : public SceneVariables {
public:
    SceneValuesProvider(const TSettings& settings, const TDrawStatus& status)
        : m_settings(settings), m_status(status)
    {
    }
    SceneValues Values() const override;

private:
    const TSettings& m_settings;
    const TDrawStatus& m_status;
};
