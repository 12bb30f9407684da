#pragma once

class ComponentClassRegistry;

// The scene control classes a template may create by name, the scene panel first.
void RegisterSceneClasses(ComponentClassRegistry& registry);
void UnregisterSceneClasses(ComponentClassRegistry& registry);
