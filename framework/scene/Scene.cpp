/*
 * Holds a scene's animations and drawables and drives them each frame, alongside a process-wide
 * registry of particle systems and a frame-rate counter. Update advances orphan particles through
 * the registry, updates the animations over a snapshot and destroys the finished ones. It then
 * re-sorts drawables by layer when new ones were added and raises the update event. Render draws
 * the drawables in list order. Animations removed during a walk are remembered so the rest of that
 * walk skips them, and Clear releases everything tied to the scene, particles first.
 */
#include "framework/scene/Scene.h"

#include <algorithm>

#include "engine/Hge.h"
#include "framework/resources/Resource.h"
#include "framework/scene/AnimationObject.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/IObjectAnimation.h"
#include "framework/scene/IParticle.h"
#include "framework/scene/ISubstitutedContainer.h"

namespace GF {
namespace HGENS {

namespace {

constexpr float kFrameRatePeriod = 5000.0f;  // milliseconds between two frame-rate lines

// Keeps a held scene alive across calls that may let go of its other holders; a scene nobody holds
// is left alone (holding it here would destroy it on the way out).
THolder<IScene> KeepAlive(IScene* scene) {
    return THolder<IScene>(scene->GetRefCount() > 0 ? scene : nullptr);
}

}  // namespace

// --- Particle registry ---

std::list<TParticlePtr>& ParticleRegistry::Entries() {
    // A function-local static, so the list exists before its first use from any caller.
    static std::list<TParticlePtr> entries;
    return entries;
}

void ParticleRegistry::Register(const TParticlePtr& particle) {
    // Null particles are ignored; a particle registered twice is held twice.
    if (particle) Entries().push_back(particle);
}

namespace {
bool g_particlesEnabled = true;
}  // namespace

void ParticleRegistry::SetEnabled(bool enabled) {
    g_particlesEnabled = enabled;
}

bool ParticleRegistry::IsEnabled() {
    return g_particlesEnabled;
}

int ParticleRegistry::Count() {
    return static_cast<int>(Entries().size());
}

void ParticleRegistry::Update(float dt) {
    std::list<TParticlePtr>& entries = Entries();
    for (auto it = entries.begin(); it != entries.end();) {
        const TParticlePtr particle = *it;  // alive through its own calls
        if (!particle->IsOrphan()) {
            ++it;  // its animation updates it
            continue;
        }
        if (particle->IsAlive()) {
            // Only a particle that converts to a non-null timeline pointer is updated here.
            if (const TObjectAnimationPtr timeline{particle.Get()}) timeline->Update(dt);
            ++it;
            continue;
        }
        // A particle that is no longer alive leaves the list before its scene is cleared; the
        // local copy keeps it alive through that call.
        it = entries.erase(it);
        if (const TDrawablePtr drawable{particle.Get()}) drawable->SetScene({});
    }
}

void ParticleRegistry::Clear(const IScene* scene) {
    std::list<TParticlePtr>& entries = Entries();
    // Taken out first, then told: a system's SetScene may reach the registry again.
    std::vector<TDrawablePtr> leaving;
    for (auto it = entries.begin(); it != entries.end();) {
        const TDrawablePtr drawable{it->Get()};
        if (drawable && drawable->GetScene().Get() == scene) {
            leaving.push_back(drawable);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    for (const TDrawablePtr& drawable : leaving) drawable->SetScene({});
}

void ParticleRegistry::ClearAll() {
    std::list<TParticlePtr> leaving;
    // Swapping empties the registry first, so particles registered while scenes are cleared land
    // in the fresh list and are kept.
    leaving.swap(Entries());
    for (const TParticlePtr& particle : leaving)
        if (const TDrawablePtr drawable{particle.Get()}) drawable->SetScene({});
}

TFrameRateCounter& FrameRateCounter() {
    static TFrameRateCounter counter;
    return counter;
}

// --- Scene ---

CScene::~CScene() {
    // The attachment and the update handlers go first, then the lists holding the animations and
    // drawables.
    m_attachment.Reset();
    m_updateEvent.Clear();
    m_animations.clear();
    m_drawables.clear();
}

void CScene::AddAnimation(const TAnimationPtr& animation) {
    if (!animation) return;
    // An animation taken out and added again during a walk is no longer skipped by it.
    if (m_walking > 0) std::erase(m_leftDuringWalk, animation.Get());
    m_animations.push_back(animation);
}

void CScene::RemoveAnimation(const TAnimationPtr& animation) {
    if (!animation) return;
    const TAnimationPtr kept = animation;  // the argument may be an entry of the list
    // The raw pointer lets ForEachAnimation skip this animation for the rest of the current walk.
    if (m_walking > 0) m_leftDuringWalk.push_back(kept.Get());
    m_animations.remove(kept);
}

void CScene::AddDrawable(const TDrawablePtr& drawable) {
    if (!drawable) return;
    m_drawables.push_back(drawable);
    // Only additions request a sort, which the next Update performs.
    m_needsSort = true;
}

void CScene::RemoveDrawable(const TDrawablePtr& drawable) {
    if (!drawable) return;
    const TDrawablePtr kept = drawable;
    m_drawables.remove(kept);
}

TAnimationPtr CScene::CreateAnimation(const std::string& name) {
    // An empty pointer comes back when the path has no animation data or the object cannot be
    // made.
    const THolder<IAnimationData> data = GetResource()->GetAnimationDataByPath(name);
    if (!data) return {};
    const TAnimationPtr animation(CAnimationObject::Make());
    if (!animation) return {};
    animation->SetAnimationData(data);
    animation->SetScene(Self());
    animation->SetDrawablesScene(Self());
    return animation;
}

TAnimationPtr CScene::CreateAnimationAtXY(const std::string& name, const float& x, const float& y,
                                          const char* part, int repeat, const float& delay) {
    const float px = x, py = y, wait = delay;
    const TAnimationPtr animation = CreateAnimation(name);
    if (animation) {
        animation->SetX(px);
        animation->SetY(py);
        animation->Play(part, repeat, true);
        animation->SetDelay(wait, true);
    }
    return animation;
}

TAnimationPtr CScene::CreateAnimationAt(const std::string& name, const TPoint<float>& position,
                                        const char* part, int repeat, const float& delay) {
    const TPoint<float> at = position;
    const float wait = delay;
    const TAnimationPtr animation = CreateAnimation(name);
    if (animation) {
        animation->SetPosition(at);
        animation->Play(part, repeat, true);
        animation->SetDelay(wait, true);
    }
    return animation;
}

template <class Call>
void CScene::ForEachAnimation(Call call) {
    // A snapshot: an animation's update may add animations to the scene or take them out.
    const std::vector<TAnimationPtr> snapshot(m_animations.begin(), m_animations.end());
    // A counter rather than a flag, so nested walks keep the skip list until the outermost one
    // ends.
    ++m_walking;
    for (const TAnimationPtr& animation : snapshot) {
        if (std::find(m_leftDuringWalk.begin(), m_leftDuringWalk.end(), animation.Get()) !=
            m_leftDuringWalk.end())
            continue;
        call(animation);
    }
    if (--m_walking == 0) m_leftDuringWalk.clear();
}

bool CScene::Update(const float& dt) {
    const float frame = dt;
    const THolder<IScene> keep = KeepAlive(this);  // an update may let go of the scene's other holders
    if (m_updateEnabled) {
        if (ParticleRegistry::IsEnabled()) ParticleRegistry::Update(frame);
        ForEachAnimation([frame](const TAnimationPtr& animation) { animation->Update(frame); });
        // Finished animations are unlinked before Destroy runs, and the local copy keeps each
        // alive during that call.
        for (auto it = m_animations.begin(); it != m_animations.end();) {
            if (!(*it)->IsDone()) {
                ++it;
                continue;
            }
            const TAnimationPtr done = *it;
            it = m_animations.erase(it);
            done->Destroy();
        }
        if (m_needsSort) {
            m_needsSort = false;
            SortDrawables();
        }
        m_updateEvent.Raise(frame);
    }

    TFrameRateCounter& counter = FrameRateCounter();
    ++counter.frames;
    counter.elapsed += frame;
    if (counter.elapsed > kFrameRatePeriod) {
        // Example: 300 frames over an elapsed 5010 give 300 / 5.01 = 59.
        const int fps = static_cast<int>(static_cast<float>(counter.frames) / (counter.elapsed / 1000.0f));
        counter.elapsed = 0.0f;
        counter.frames = 0;
        // A rate of 0 resets the counter but is not logged.
        if (fps != 0) {
            hgeLog("FPS:%d\t, AnimationCount %d, DrawableCount %d", fps, GetAnimationCount(),
                   GetDrawableCount());
        }
    }
    return true;
}

void CScene::Render() {
    if (m_renderEnabled) {
        for (auto it = m_drawables.begin(); it != m_drawables.end();) {
            IDrawable* drawable = it->Get();
            ++it;  // a drawable may take itself out of the list while it draws
            drawable->Render();
        }
    }
    const CEngineRef hge;
    // Clipping is reset after each frame, even when rendering is disabled.
    if (hge.Get()) hge->Gfx_SetClipping(0, 0, 0, 0);
}

void CScene::SortDrawables() {
    // Stable: drawables of one layer stay in the order they were added. Layers are read now only.
    m_drawables.sort(
        [](const TDrawablePtr& a, const TDrawablePtr& b) { return a->GetLayer() < b->GetLayer(); });
}

void CScene::Clear() {
    const THolder<IScene> keep = KeepAlive(this);
    // Particles leave the registry first, then animations are destroyed over a snapshot, then
    // drawables are detached from a copy because Detach may change the list.
    ParticleRegistry::Clear(this);
    ForEachAnimation([](const TAnimationPtr& animation) { animation->Destroy(); });
    const std::vector<TDrawablePtr> drawables(m_drawables.begin(), m_drawables.end());
    for (const TDrawablePtr& drawable : drawables) drawable->Detach();
}

void CScene::PauseSounds() {
    ForEachAnimation([](const TAnimationPtr& animation) { animation->PauseSounds(); });
}

void CScene::ResumeSounds() {
    ForEachAnimation([](const TAnimationPtr& animation) { animation->ResumeSounds(); });
}

void CScene::StopSounds() {
    ForEachAnimation([](const TAnimationPtr& animation) { animation->StopSounds(); });
}

}  // namespace HGENS
}  // namespace GF
