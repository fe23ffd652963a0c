/*
 * Builds a button control bound to an animation, named after it or "" when the animation has no
 * name.
 */
#include "game/kitchen/DeliveryButton.h"

#include <string>

#include "engine/Hge.h"
#include "framework/app/Screen.h"
#include "framework/scene/IAnimation.h"

using GF::THolder;
using GF::HGENS::CBaseControl;

THolder<CDeliveryButton> CDeliveryButton::Create(const GF::TAnimationPtr& animation, bool follow) {
    if (!animation) {
        hgeLog("CDeliveryButton::Create: no animation");
        return {};
    }
    THolder<CDeliveryButton> button(new CDeliveryButton);
    const char* name = animation->GetName();
    button->CBaseControl::Initialize(name ? name : "", {});
    button->Bind(animation);
    button->OnInitialize(THolder<CBaseControl>(button.Get()), {});
    button->m_follow = follow;
    return button;
}

bool CDeliveryButton::Update(const float& dt) {
    // With m_follow set, the hit rectangle is refreshed from the animation before each base
    // update, so a moving button is clickable where it is drawn.
    if (m_follow) UpdateHitRect();
    return CButtonControl::Update(dt);
}
