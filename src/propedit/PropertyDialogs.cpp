/*
 * Keeps one process-wide set of hooks in a function-local static, empty until something is
 * installed. install copies over it, and the scoped guard keeps a copy of the previous set and
 * reinstalls it when destroyed.
 */
#include "propedit/PropertyDialogs.h"

namespace {
PropertyDialogs& current()
{
    static PropertyDialogs dialogs;
    return dialogs;
}
} // namespace

const PropertyDialogs& PropertyDialogs::installed()
{
    return current();
}

void PropertyDialogs::install(const PropertyDialogs& dialogs)
{
    current() = dialogs;
}

ScopedPropertyDialogs::ScopedPropertyDialogs(const PropertyDialogs& dialogs)
    : m_previous(PropertyDialogs::installed())
{
    PropertyDialogs::install(dialogs);
}

ScopedPropertyDialogs::~ScopedPropertyDialogs()
{
    PropertyDialogs::install(m_previous);
}
