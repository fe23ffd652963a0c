/*
 * Replaces the system mouse pointer with an animation loaded by resource path. SetCursor builds
 * and starts the animation, and hides the system cursor only when one was made. Update moves the
 * animation to the mouse and advances it, and Draw renders its drawables while that point is on
 * the screen. RestoreSystemCursor and the destructor reset the animation. The one shared instance
 * comes from GetCustomCursor, which makes it on the first call.
 */
#include "framework/gui/CustomCursor.h"

#include "engine/Hge.h"
#include "framework/core/GameProperties.h"
#include "framework/core/Mouse.h"
#include "framework/resources/Resource.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"

namespace GF {
namespace HGENS {

namespace {

// Shows or hides the system cursor and puts it back where it is, so that the change shows at once.
void ShowSystemCursor(bool show) {
    const CEngineRef hge;
    hge->System_SetStateBool(HGE_HIDEMOUSE, !show);
    float x = 0.0f;
    float y = 0.0f;
    hge->Input_GetMousePos(&x, &y);
    hge->Input_SetMousePos(x, y);
}

}  // namespace

CCustomCursor::~CCustomCursor() {
    if (m_animation) m_animation->Reset();
}

void CCustomCursor::SetCursor(const std::string& name) {
    // The old animation is reset before the holder lets it go. A path that loads nothing therefore
    // leaves no custom cursor, and ShowSystemCursor(true) brings the system one back.
    if (m_animation) m_animation->Reset();
    m_animation.Reset();
    const THolder<IAnimationData> data = GetResource()->GetAnimationDataByPath(name);
    if (data) m_animation = data->CreateAnimation();
    if (m_animation) m_animation->Play("all", 0, false);
    ShowSystemCursor(!m_animation);
}

void CCustomCursor::RestoreSystemCursor() {
    if (m_animation) m_animation->Reset();
    m_animation.Reset();
    ShowSystemCursor(true);
}

void CCustomCursor::Update(float dt) {
    if (!m_animation) return;
    const THolder<CMouse> mouse = GetMouse();
    m_animation->SetPosition(mouse->GetFloatX(), mouse->GetFloatY());
    m_animation->Update(dt);
}

void CCustomCursor::Draw() {
    if (!m_animation) return;
    const THolder<CGameProperties> properties = GetGameProperties();
    const TPoint<float> at = m_animation->GetPosition();
    // The bounds include the last pixel: on an 800-wide screen x may run from 0 to 799. A position
    // outside them skips the whole frame's drawing rather than clipping it.
    if (at.x < 0.0f || at.y < 0.0f || at.x > static_cast<float>(properties->m_screenWidth - 1) ||
        at.y > static_cast<float>(properties->m_screenHeight - 1))
        return;
    const int count = m_animation->GetDrawableCount();
    for (int i = 0; i < count; ++i)
        if (const TDrawablePtr drawable = m_animation->GetDrawable(static_cast<unsigned>(i)))
            drawable->Render();
}

THolder<CCustomCursor> GetCustomCursor() {
    // Never destroyed: at exit the engine its sprites were made with may be gone already.
    static auto* instance = new THolder<CCustomCursor>;
    if (!*instance) *instance = new CCustomCursor;
    return *instance;
}

}  // namespace HGENS
}  // namespace GF
