/*
 * Registers and unregisters the ten scene control classes with a component class registry. Both
 * functions expand one written-out type list through a fold expression, handling the classes in
 * list order.
 */
#include "graphics/SceneClasses.h"

#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/MarqueeText.h"
#include "graphics/ScenePanel.h"
#include "rtti/ComponentClassRegistry.h"

#include <QWidget>

namespace {

// Expands to one registerClass call per type, left to right, each registered with QWidget as its
// base.
template <typename... Classes>
void registerAll(ComponentClassRegistry& registry)
{
    (registry.registerClass<Classes, QWidget>(), ...);
}

// Each class is removed by the name its own meta-object reports.
template <typename... Classes>
void unregisterAll(ComponentClassRegistry& registry)
{
    (registry.unregisterClass(Classes::staticMetaObject.className()), ...);
}

} // namespace

void RegisterSceneClasses(ComponentClassRegistry& registry)
{
    registerAll<TPanel, TALabel, TAImage, TAButton, TAMarqueeText, TACouplets, TAColorLights,
                TATextImageList, TBLabel, TBImage>(registry);
}

void UnregisterSceneClasses(ComponentClassRegistry& registry)
{
    // This list must name the same classes as the one above, or a class stays registered after
    // unregistering.
    unregisterAll<TPanel, TALabel, TAImage, TAButton, TAMarqueeText, TACouplets, TAColorLights,
                  TATextImageList, TBLabel, TBImage>(registry);
}
