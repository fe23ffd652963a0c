/*
 * Provides two screen effects for the screen manager. CNoneEffect only opens each frame on the
 * screen, and it never finishes. CSmoothShow subscribes to the game manager's activate event for
 * its whole lifetime. Start draws a scene once into an off-screen target. Each Update then lowers
 * the alpha of a sprite over that target, and EndRender draws the sprite over the new screen until
 * the time runs out.
 */
#include "framework/gui/Transition.h"

#include "framework/app/GameManager.h"
#include "framework/core/Delegate.h"
#include "framework/core/GameProperties.h"

namespace GF {
namespace HGENS {

// The view transform is read every frame, so a change of it shows in the next frame.
void CNoneEffect::BeginRender() {
    BeginScreenFrame(m_hge.Get());
}

CSmoothShow::CSmoothShow() : m_manager(GetGameManager().Get()) {
    m_hge->System_Log("CSmoothShow::CSmoothShow()");
    // The same delegate is removed in the destructor, so the event never calls a destroyed effect.
    m_manager->GetActivateEvent().Add(CreateDelegate(this, &CSmoothShow::OnActivate));
}

CSmoothShow::~CSmoothShow() {
    m_manager->GetActivateEvent().Remove(CreateDelegate(this, &CSmoothShow::OnActivate));
    m_hge->System_Log("CSmoothShow::~CSmoothShow()");
    // The render target exists only if Start managed to create it.
    if (m_target) m_hge->Target_Free(m_target);
    m_sprite.reset();
}

void CSmoothShow::Start(THolder<IScene> scene, float duration) {
    m_duration = m_timeLeft = duration;
    const THolder<CGameProperties> properties = GetGameProperties();
    const int width = properties->m_screenWidth;
    const int height = properties->m_screenHeight;
    m_target = m_hge->Target_Create(width, height, false);
    // Without a target no sprite is made, and IsFinished then reports the effect as finished.
    if (!m_target) return;

    const HTEXTURE texture = m_hge->Target_GetTexture(m_target);
    // The scene is drawn into the target rather than onto the screen.
    m_hge->Gfx_BeginScene(m_target);
    if (scene) scene->Render();
    m_hge->Gfx_EndScene();
    m_sprite = std::make_unique<hgeSprite>(texture, 0.0f, 0.0f, static_cast<float>(width),
                                           static_cast<float>(height));
}

void CSmoothShow::BeginRender() {
    m_hge->Gfx_BeginScene(0);
}

void CSmoothShow::EndRender() {
    // This draws after the incoming screen, so the captured picture lies on top of it.
    if (!IsFinished()) m_sprite->Render(0.0f, 0.0f);
}

bool CSmoothShow::IsFinished() {
    // Also true when Start was never called or failed, because there is no sprite then.
    return !(m_timeLeft > 0.0f) || !m_sprite;
}

void CSmoothShow::Update(const float& dt) {
    if (!m_sprite) return;
    m_timeLeft -= dt;
    if (m_timeLeft < 0.0f) m_timeLeft = 0.0f;
    // A fade of no length has nothing left to show; without this guard 0 / 0
    // would make the alpha.
    float level = m_duration > 0.0f ? m_timeLeft / m_duration * 255.0f : 0.0f;
    // The clamp keeps the alpha within one byte even if the time left were ever above the
    // duration.
    if (level > 255.0f) level = 255.0f;
    const DWORD alpha = static_cast<DWORD>(level);
    // Only the top byte changes and the colour bits are kept. For example, duration 500 and 250
    // left gives 127.5, so alpha 127.
    m_sprite->SetColor((m_sprite->GetColor() & 0x00FFFFFFu) | (alpha << 24));
}

void CSmoothShow::OnActivate() {
    // Update's next step then sets alpha 0, and IsFinished turns true.
    m_timeLeft = 0.0f;
}

}  // namespace HGENS
}  // namespace GF
