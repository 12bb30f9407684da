#pragma once

class ComponentClassRegistry;

// The scene control classes a template may create by name. The scene panel's own class
// joins them with the scene object.
void RegisterSceneClasses(ComponentClassRegistry& registry);
void UnregisterSceneClasses(ComponentClassRegistry& registry);
