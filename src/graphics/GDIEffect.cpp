/*
 * Implements change notification and copying for the effect classes. Property setters go through
 * store, which calls DoChange; TEnabledClass swallows DoChange while switched off but reports its
 * own switching straight to OnChange. TAEffect builds its three sub-effects with a handler that
 * forwards their changes into its own DoChange, so a sub-effect change reaches the effect's
 * holder. Assign copies level by level down the class chain, each level copying only when the
 * source is of its class, and raises no change.
 */
#include "graphics/GDIEffect.h"

#include <stdexcept>

TNotifyClass::TNotifyClass(ChangeHandler onChange) : OnChange(std::move(onChange)) {}

void TNotifyClass::refuseAssign(const QObject* source) const
{
    // The message uses Qt's class names, with "nil" for a null source.
    throw std::invalid_argument(std::string("Cannot assign a ")
                                + (source ? source->metaObject()->className() : "nil")
                                + " to a " + metaObject()->className() + ".");
}

void TNotifyClass::Assign(const QObject* source)
{
    // Any TNotifyClass passes this check, even an unrelated subclass; each override then copies
    // only what the source shares. Assigning a TAAShadow to a TAAOutline copies only Enabled.
    if (!qobject_cast<const TNotifyClass*>(source))
        refuseAssign(source);
}

void TNotifyClass::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TEnabledClass::SetEnabled(bool value)
{
    if (m_enabled == value)
        return;
    m_enabled = value;
    // Switching is a change even when it switches off.
    if (OnChange)
        OnChange(this);
}

void TEnabledClass::Assign(const QObject* source)
{
    TNotifyClass::Assign(source);
    if (auto* s = qobject_cast<const TEnabledClass*>(source))
        m_enabled = s->m_enabled;
}

void TEnabledClass::DoChange()
{
    // While switched off, a setter still stores its value but tells no one.
    if (m_enabled)
        TNotifyClass::DoChange();
}

void TAAShadow::Assign(const QObject* source)
{
    TEnabledClass::Assign(source);
    if (auto* s = qobject_cast<const TAAShadow*>(source)) {
        m_color = s->m_color;
        m_alpha = s->m_alpha;
        m_offsetX = s->m_offsetX;
        m_offsetY = s->m_offsetY;
    }
}

void TAAGradual::Assign(const QObject* source)
{
    TEnabledClass::Assign(source);
    if (auto* s = qobject_cast<const TAAGradual*>(source)) {
        m_style = s->m_style;
        m_startColor = s->m_startColor;
        m_endColor = s->m_endColor;
        m_reverse = s->m_reverse;
    }
}

void TAAOutline::Assign(const QObject* source)
{
    TEnabledClass::Assign(source);
    if (auto* s = qobject_cast<const TAAOutline*>(source)) {
        m_color = s->m_color;
        m_lineSize = s->m_lineSize;
        m_hollow = s->m_hollow;
    }
}

TAEffect::TAEffect(ChangeHandler onChange) : TNotifyClass(std::move(onChange))
{
    // Each sub-effect's change calls this effect's Changed, i.e. its DoChange, which reaches this
    // effect's own OnChange.
    const ChangeHandler forward = [this](TNotifyClass*) { Changed(); };
    m_shadow = std::make_unique<TAAShadow>(forward);
    m_gradual = std::make_unique<TAAGradual>(forward);
    m_outline = std::make_unique<TAAOutline>(forward);
    // The owner serves only for naming; ownership stays with the unique_ptr members.
    for (TNotifyClass* sub : {static_cast<TNotifyClass*>(m_shadow.get()),
                              static_cast<TNotifyClass*>(m_gradual.get()),
                              static_cast<TNotifyClass*>(m_outline.get())})
        sub->SetOwner(this);
}

TAEffect::~TAEffect() = default;

void TAEffect::SetShadow(const TAAShadow* v)
{
    // A null source, or this effect's own sub-effect, is ignored; otherwise values are copied and
    // the pointer is not kept.
    if (v && v != m_shadow.get())
        m_shadow->Assign(v);
}

void TAEffect::SetGradual(const TAAGradual* v)
{
    if (v && v != m_gradual.get())
        m_gradual->Assign(v);
}

void TAEffect::SetOutline(const TAAOutline* v)
{
    if (v && v != m_outline.get())
        m_outline->Assign(v);
}

void TAEffect::Assign(const QObject* source)
{
    TNotifyClass::Assign(source);
    if (auto* s = qobject_cast<const TAEffect*>(source)) {
        // Assigning an effect to itself stops after the base check.
        if (s == this)
            return;
        m_alpha = s->m_alpha;
        m_angle = s->m_angle;
        m_horzMirror = s->m_horzMirror;
        m_vertMirror = s->m_vertMirror;
        // The sub-effects' Assign raises no change either, so the whole copy is silent.
        m_shadow->Assign(s->Shadow());
        m_gradual->Assign(s->Gradual());
        m_outline->Assign(s->Outline());
    }
}
