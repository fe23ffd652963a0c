/*
 * Wraps one placed kitchen device. It looks up the device's library record, or falls back to a
 * record of its own that holds only the name, and builds and places its animation from the
 * placement. Clicks are answered by the bounding box and, where the record asks for it, by a cell
 * mask. Setup starts the device's work with sounds and the "_work" animation, and SetState ends it
 * with the done sounds and a resting animation. Stoves share one fire particle system held in a
 * function-local static and counted by shares; a share is taken in Setup and given back in
 * SetState or the destructor.
 */
#include "game/kitchen/CookObject.h"

#include <cmath>
#include <cstdint>

#include "engine/Hge.h"
#include "framework/app/GameSound.h"
#include "framework/scene/DrawableAbstract.h"
#include "framework/scene/FGParticle.h"
#include "game/app/GameSounds.h"
#include "game/app/SoundNames.h"
#include "game/kitchen/GameScene.h"

namespace {

constexpr int kStartSoundKey = 33;
constexpr int kDoneSoundKey = 34;
const char* const kStove = "Devices.electric_stove_4";
const char* const kMicrowave = "Devices.micro_wave";

// The one fire the working electric stoves share: one share per working stove; the last share given
// back puts it out. Kept by shares rather than by counting starts and ends, so that a stove dropped
// while it works (a level cleared mid-work) gives its share back too.
struct CStoveFire {
    GF::THolder<GF::HGENS::CFGParticle> particles;
    int shares = 0;
};

// The fire is a function-local static, built on the first call, so every CCookObject reaches the
// same one and no share count is kept per object.
CStoveFire& StoveFire() {
    static CStoveFire fire;
    return fire;
}

// Devices with these names open their work with the oven start sound; every other device plays
// game sound kStartSoundKey instead.
bool StartsWithOvenSound(const std::string& name) {
    return name == "Devices.saucepan_2" || name == "Devices.griddle_2" || name == "Devices.saucepan" ||
           name == "Devices.griddle";
}

}  // namespace

GF::THolder<CCookObject> CCookObject::Create(const CPlacedObjectInfo& placement,
                                             const GF::THolder<GF::IScene>& scene) {
    return GF::THolder<CCookObject>(new CCookObject(placement, scene));
}

GF::THolder<CCookObject> CCookObject::CreateHidden(const CPlacedObjectInfo& placement,
                                                   const GF::THolder<GF::IScene>& scene) {
    // Objects of kind 0 keep whatever frame their animation starts on; all others are put on
    // "_idle" first. Either way the object then stays hidden and not ready until SetShown(true).
    const GF::THolder<CCookObject> object = Create(placement, scene);
    if (object->m_animation && object->GetInfo().Kind != 0) object->m_animation->Play("_idle", 0, false);
    object->SetShown(false);
    return object;
}

// m_ready follows visibility, so a hidden device is never ready. Without an animation only the
// flag changes.
void CCookObject::SetShown(bool shown) {
    m_ready = shown;
    if (!m_animation) return;
    m_animation->SetVisible(shown);
    m_animation->SetActive(shown);
}

CCookObject::CCookObject(const CPlacedObjectInfo& placement, const GF::THolder<GF::IScene>& scene)
    : m_placement(placement) {
    // After this m_info is never null. A name missing from the library gets a record holding only
    // the name, so later reads of Kind, Label2, Mask or PixelHitTest need no check.
    m_info = GetLibData().FindIngridient(placement.Name);
    if (!m_info) {
        hgeLog("Kitchen object \"%s\" is not in the library", placement.Name.c_str());
        m_ownInfo.Name = placement.Name;
        m_info = &m_ownInfo;
    }
    // Without a scene or an animation the object lives on without one: HitTest answers false and
    // Setup and SetState do nothing.
    if (scene) m_animation = scene->CreateAnimation(placement.Name);
    if (!m_animation) {
        hgeLog("Kitchen object \"%s\" has no animation", placement.Name.c_str());
        return;
    }
    m_animation->SetPosition(placement.X, placement.Y);
    m_animation->SetScale(placement.ScaleX, placement.ScaleY);
    m_animation->SetRotation(placement.Rotation);
    m_animation->SetOpacity(placement.Opacity);
    m_animation->SetLayer(placement.Layer);
    // The zero-length update runs before the box is read, so the cached box is taken after
    // position, scale, rotation, opacity and layer have all been set.
    m_animation->Update(0.0f);
    m_box = m_animation->GetBoundingBox();
}

CCookObject::~CCookObject() {
    // A stove destroyed while it works gives its fire share back here before its animation is
    // reset.
    ReturnFireShare();
    if (m_animation) m_animation->Reset();
}

bool CCookObject::IsStove() const {
    return m_placement.Name == kStove;
}

// Uses the cached box unless refreshBox asks for a fresh one, with edges counted as inside.
// Devices whose record asks for a pixel test then map the point into the animation's local space
// and check the mask there.
bool CCookObject::HitTest(const GF::TPoint<int>& point, bool refreshBox) {
    if (!m_animation) return false;
    if (refreshBox) m_box = m_animation->GetBoundingBox();
    if (point.x < m_box.left || point.x > m_box.right || point.y < m_box.top || point.y > m_box.bottom)
        return false;
    if (!m_info->PixelHitTest) return true;
    const GF::TPoint<float> local = GF::InverseTransformPoint(
        m_animation->GetTransform(), {static_cast<float>(point.x), static_cast<float>(point.y)});
    return MaskHit(m_info->Mask, local);
}

// The mask covers a rectangle at (Value2, Value3), Value1 columns wide, with rows 0 to Value4-2
// accepted. An empty Cells list makes the whole rectangle hit; otherwise a zero cell hits.
// Example: Value1 10, Value2 5, Value3 5, Value4 4 and local (7.9, 6.2) give mx 2 and my 1, which
// is inside (my < 3), so the index is 10*1+2 = 12 and the hit is Cells[12] == 0.
bool MaskHit(const CCellMaskInfo& mask, const GF::TPoint<float>& local) {
    // Beyond this no mask reaches; it also keeps the truncation below inside the integer's range.
    constexpr double kFar = 1e9;
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || std::fabs(local.x) > kFar ||
        std::fabs(local.y) > kFar)
        return false;
    // The cast truncates toward zero, so local -0.7 becomes 0 before the offset is taken away.
    const int64_t mx = static_cast<int64_t>(local.x) - mask.Value2;
    const int64_t my = static_cast<int64_t>(local.y) - mask.Value3;
    if (mx < 0 || my < 0 || mx >= mask.Value1 || my >= static_cast<int64_t>(mask.Value4) - 1) return false;
    if (mask.Cells.empty()) return true;
    const int64_t index = static_cast<int64_t>(mask.Value1) * my + mx;
    // A Cells list shorter than the rectangle misses, rather than reading past its end.
    if (index >= static_cast<int64_t>(mask.Cells.size())) return false;
    return mask.Cells[static_cast<std::size_t>(index)] == 0;
}

void CCookObject::Setup() {
    if (!m_animation) return;
    if (StartsWithOvenSound(m_placement.Name))
        PlaySoundByName(kSoundOvenStart);
    else
        PlayGameSound(kStartSoundKey);
    // Label2 of the record names the working sound. The microwave plays that name with "1"
    // appended; every other device plays the name as it is.
    const std::string& working = m_info->Label2;
    GF::HGENS::CGameSound::Instance()->PlaySound(m_placement.Name == kMicrowave ? working + "1" : working,
                                                 0.0f, 0.0f);
    // The stove takes its fire share before "_work" starts. TakeFireShare ignores a second call,
    // so starting the same stove twice counts once.
    if (IsStove()) TakeFireShare();
    m_animation->Play("_work", 0, false);
}

void CCookObject::SetState() {
    if (!m_animation) return;
    const GF::THolder<GF::HGENS::CGameSound> sounds = GF::HGENS::CGameSound::Instance();
    sounds->StopSound(m_info->Label2);
    sounds->PlaySound(kSoundDeviceDone, 0.0f, 0.0f);
    PlayGameSound(kDoneSoundKey);
    // A stove comes to rest on "_closed" and any other device on "_idle". The fire share is given
    // back after the animation is chosen.
    m_animation->Play(IsStove() ? "_closed" : "_idle", 0, false);
    ReturnFireShare();
}

// The first share creates the fire at a fixed spot (300, 400) on layer 1000 of the game scene.
// Later shares only raise the count.
void CCookObject::TakeFireShare() {
    if (m_holdsFireShare) return;
    CStoveFire& fire = StoveFire();
    if (!fire.particles) {
        fire.particles = GF::HGENS::CFGParticle::Create("Particle\\fire_big.fgp", "particles", -1.0f, false);
        fire.particles->layer = 1000;
        fire.particles->MoveTo(300.0f, 400.0f);
        fire.particles->SetScene(GetGameScene());
    }
    ++fire.shares;
    m_holdsFireShare = true;
}

// Only the last share returned removes the fire: it is detached, taken off the scene and dropped,
// so the next share taken builds it anew.
void CCookObject::ReturnFireShare() {
    if (!m_holdsFireShare) return;
    m_holdsFireShare = false;
    CStoveFire& fire = StoveFire();
    if (--fire.shares > 0 || !fire.particles) return;
    fire.particles->Detach();
    fire.particles->SetScene({});
    fire.particles.Reset();
}
