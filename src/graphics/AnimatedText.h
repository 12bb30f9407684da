#pragma once

#include "graphics/AnimationTimer.h"

#include <QEvent>
#include <QHideEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>

// What the animated scene texts (colour lights, marquee text) share: a timer runs the
// animation while the control is shown and enabled; otherwise, and in the designer, the
// control paints a still frame itself. `Base` is the text control class it extends.
template <class Base>
class TAAnimatedText : public Base {
public:
    using Base::Base;

    void Paint(QPainter& painter) override
    {
        if (this->isVisible() && this->UserVisible()) {
            this->FillBackground(painter);
            if (this->Designing())
                m_timer.stop();
            if (!m_timer.isActive() || !this->isEnabled()) {
                this->RenderTo(painter);
                this->HideOverlay();
            }
        }
        Base::Paint(painter);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        Base::changeEvent(event);
        if (event->type() != QEvent::EnabledChange)
            return;
        if (this->isEnabled())
            this->ContentChanged();
        else
            m_timer.stop();
        this->update();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        this->ContentChanged();
    }
    void showEvent(QShowEvent* event) override
    {
        Base::showEvent(event);
        this->ContentChanged();
    }
    void hideEvent(QHideEvent* event) override
    {
        Base::hideEvent(event);
        m_timer.stop();
    }

    AnimationTimer m_timer;
};
