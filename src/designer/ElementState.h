#pragma once

#include "rtti/ComponentNode.h"

class QObject;

// The complete published state of one scene element, as a component stream holds it,
// and the way back. A stream leaves out values equal to their defaults, so restoring
// first returns every property the state does not hold to its default: an undo then
// really puts back what was, not only what differed from the defaults.
namespace ElementState {

ComponentNode Capture(const QObject* element);
// Throws StreamError when the state does not belong to the element's class. The
// element keeps its own component name.
void Restore(QObject* element, const ComponentNode& state);

} // namespace ElementState
