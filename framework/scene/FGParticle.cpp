/*
 * Runs the two particle objects, both of which register with the particle registry when they are
 * made. The free system is configured directly by the game. Its Update takes milliseconds, first
 * waits out its start delay, then follows its parent while emitting, counts its lifetime down in
 * seconds and can leave the parent when it ends. The timeline object plays its tracks at the
 * parent's time and folds them into a transform combined with the parent's. It reloads the ".PSI"
 * file or sprite when their id tracks change, then runs its core for one engine frame with the
 * alpha scaled by its opacity.
 */
#include "framework/scene/FGParticle.h"

#include <string>

#include "framework/resources/Resource.h"
#include "framework/resources/ResourceCache.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IScene.h"
#include "framework/scene/Scene.h"

namespace GF {
namespace HGENS {

// --- Free particle system ---

CFGParticle::CFGParticle() {
    // The registry is given a holder to the new object here, inside the constructor, so
    // registration needs no step from the caller.
    ParticleRegistry::Register(TParticlePtr(static_cast<IParticle*>(this)));
}

CFGParticle::~CFGParticle() = default;

THolder<CFGParticle> CFGParticle::Create(const std::string& fileName, const std::string& textureName,
                                         float lifeSeconds, bool removeAtEnd) {
    THolder<CFGParticle> system(new CFGParticle);
    system->Load(fileName.c_str());
    // Emission is reset after loading, before the flags below are set, so the file's parameters
    // start from a fresh emission.
    system->ResetEmission();
    system->emitting = true;
    system->lifetime = lifeSeconds;
    system->removeWhenDone = removeAtEnd;
    // A zero handle keeps the core's existing texture, so an unknown name changes nothing.
    if (const HTEXTURE handle = GetResourceCache()->GetTexture(textureName)) system->texture = handle;
    return system;
}

bool CFGParticle::QueryInterface(const int& id, void** out) {
    // No substituted container and no sound: only the base, timeline, drawable and particle faces
    // answer.
    return QueryChildFaces(id, out, this, this, nullptr, this);
}

const std::string& CFGParticle::GetName() {
    static const std::string kName = "particle";
    return kName;
}

void CFGParticle::SetParent(const TAnimationPtr& parent) {
    const TAnimationPtr incoming = parent;  // the argument may be this object's own field
    const TObjectAnimationPtr self(static_cast<IObjectAnimation*>(this));
    if (m_parent) {
        const TAnimationPtr old = m_parent;
        old->RemoveObject(self);
    }
    m_parent = incoming;
    // With attachToParent false the parent is remembered and followed but never lists this object,
    // so IsOrphan stays true.
    if (m_parent && attachToParent) m_parent->AddObject(self);
}

void CFGParticle::Detach() {
    SetPlaying(false);
    m_parent.Reset();
}

void CFGParticle::LeaveParent() {
    const THolder<CFGParticle> keep(this);  // the parent may hold the last reference
    if (m_parent && attachToParent) {
        const TAnimationPtr old = m_parent;
        old->RemoveObject(TObjectAnimationPtr(static_cast<IObjectAnimation*>(this)));  // calls Detach
    }
    // Detach also runs when the system was never in the parent's list, so it always ends stopped
    // and parentless.
    Detach();
}

void CFGParticle::SetPlaying(bool playing) {
    emitting = playing;
    // Every change of the flag, on or off, restarts the emission state.
    ResetEmission();
}

void CFGParticle::FollowParent() {
    if (!m_parent) {
        const float oldX = m_transform.x, oldY = m_transform.y;
        // Without a parent the record is rebuilt from defaults, keeping only the layer and taking
        // the emitter's position; the position bit is set only if it moved.
        TTransform reset;
        reset.layer = m_transform.layer;
        reset.x = emitterX;
        reset.y = emitterY;
        if (reset.x != oldX || reset.y != oldY) reset.dirty |= TTransform::kDirtyPosition;
        m_transform = reset;
        return;
    }
    if (!fillParentBox) {
        // The parent's whole record, dirty bits included, becomes this object's; only the emitter
        // is shifted by the offset.
        m_transform = m_parent->GetTransform();
        MoveTo(m_transform.x + offsetX, m_transform.y + offsetY);
        return;
    }
    const TRect box = m_parent->GetBoundingBox();
    // An empty parent box leaves the emitter and area as they were.
    if (box == TRect{}) return;
    // The subtraction is done in 64 bits so wide boxes cannot overflow int. Example: left 10,
    // right 110, top 20, bottom 60 gives a centre at (60, 40), half sizes 50 and 20, and a rate of
    // 1000 × density.
    const float width = static_cast<float>(int64_t{box.right} - box.left);
    const float height = static_cast<float>(int64_t{box.bottom} - box.top);
    MoveTo(static_cast<float>(box.left) + width / 2.0f, static_cast<float>(box.top) + height / 2.0f);
    header.areaHalfWidth = width / 2.0f;
    header.areaHalfHeight = height / 2.0f;
    header.emissionRate = (width / 2.0f) * density * (height / 2.0f);
}

bool CFGParticle::Update(const float& dt) {
    // The delay counts down in the same milliseconds as dt; until it runs out, nothing else, not
    // even the core, is updated.
    if (startDelay > 0.0f) {
        startDelay -= dt;
        return true;
    }
    const THolder<CFGParticle> keep(this);  // leaving the parent may drop its reference
    if (emitting) FollowParent();
    if (lifetime != -1.0f) {
        // dt is converted to seconds. Example: 2.0 s left minus 16 ms gives 1.984.
        lifetime -= dt / 1000.0f;
        if (lifetime <= 0.0f) {
            lifetime = 0.0f;
            emitting = false;
            if (removeWhenDone) LeaveParent();
        }
    }
    // The core keeps running after emission stops, so live particles finish their flight.
    CFGParticleImpl::Update(dt / 1000.0f);
    return true;
}

TRect CFGParticle::GetBoundingBox() {
    // The stored box is cleared on every call, so a system always reports an empty box.
    m_bounds = TRect{};
    return m_bounds;
}

// --- Timeline particle object ---

CFGFParticle::CFGFParticle() {
    ParticleRegistry::Register(TParticlePtr(static_cast<IParticle*>(this)));
}

CFGFParticle::~CFGFParticle() {
    m_paramModifier.Reset();
    m_sprite.Reset();
    m_scene.Reset();
    m_parent.Reset();
    m_data.Reset();
}

THolder<IObjectAnimation> CFGFParticle::Make() {
    return THolder<IObjectAnimation>(new CFGFParticle);
}

bool CFGFParticle::QueryInterface(const int& id, void** out) {
    return QueryChildFaces(id, out, this, this, nullptr, this);
}

void CFGFParticle::SetObjectData(const THolder<IObjectData>& description) {
    // A null description is accepted and unbinds everything; a non-particle description returns
    // before any track is touched.
    auto* particle = dynamic_cast<IParticleObjectData*>(description.Get());
    if (description && !particle) return;
    const THolder<IParticleObjectData> incoming(particle);
    // Rewinding happens before the new description is stored, while the tracks still hold the old
    // bindings.
    RewindTracks(m_blend, m_offset, m_particleID, m_layer, m_opaque, m_particleIDSprite, m_command);
    m_data = incoming;
    if (!m_data) {
        m_paramModifier.Reset();
        return;
    }
    m_blend.Bind(m_data->GetBlend());
    m_offset.Bind(m_data->GetOffset());
    m_particleID.Bind(m_data->GetIDResource());
    m_layer.Bind(m_data->GetLayer());
    m_opaque.Bind(m_data->GetOpaque());
    m_particleIDSprite.Bind(m_data->GetSpriteIDResource());
    m_command.Bind(m_data->GetParticleCommand());
    m_paramModifier = MakeParamModifier(m_data->GetParamModifiers());
}

void CFGFParticle::Detach() {
    m_parent.Reset();
    m_core.emitting = false;
}

void CFGFParticle::ApplyCommand() {
    // 1 starts emission, 2 stops it, 3 stops it and deactivates the core; any other value leaves
    // both flags.
    switch (m_command.GetValue()) {
        case 1:
            m_core.emitting = true;
            break;
        case 2:
            m_core.emitting = false;
            break;
        case 3:
            m_core.emitting = false;
            m_core.active = false;
            break;
        default:
            break;
    }
}

void CFGFParticle::ApplyBlend() {
    const THolder<CHGESprite> sprite = m_sprite ? m_sprite->GetSprite() : THolder<CHGESprite>();
    if (!sprite) return;
    // Values 0 and 2 give normal alpha blending, 1 gives additive; other values keep the sprite's
    // blend.
    switch (m_blend.GetValue()) {
        case 0:
        case 2:
            sprite->quad.blend = BLEND_COLORMUL | BLEND_ALPHABLEND;
            break;
        case 1:
            sprite->quad.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
            break;
        default:
            break;
    }
}

void CFGFParticle::PlayTimeline(const TAnimationPtr& parent) {
    const bool wasPlaying = PlayTracks(parent->GetTime(), m_blend, m_offset, m_particleID, m_layer, m_opaque,
                                       m_particleIDSprite, m_command);
    FollowParentClock(wasPlaying, parent);

    TTransform& r = m_transform;
    // The dirty bits are cleared first, so only changes from this frame's tracks are flagged.
    r.dirty = 0;
    r.x = m_offset.GetValue().x;
    r.y = m_offset.GetValue().y;
    if (m_offset.IsChanged()) r.dirty |= TTransform::kDirtyPosition;
    r.layer = m_layer.GetValue();
    if (m_layer.IsChanged()) r.dirty |= TTransform::kDirtyLayer;
    r.opacity = m_opaque.GetValue();
    if (m_opaque.IsChanged()) r.dirty |= TTransform::kDirtyOpacity;
    // The modifier wobbles the position, in the parent's frame, while the sprite stays.
    if (!m_particleIDSprite.IsChanged() && m_paramModifier) ApplyParamModifier(*m_paramModifier, r, false);
    // The parent's record is combined in last, after every local value is in place.
    r.Combine(parent->GetTransform());
}

bool CFGFParticle::Update(const float&) {
    const THolder<CFGFParticle> keep(this);  // a resource call may reach the parent, which holds us
    // This local holder keeps the parent alive even if a call below resets m_parent.
    const TAnimationPtr parent = m_parent;
    if (parent) {
        PlayTimeline(parent);
        if (m_particleID.IsChanged()) {
            // Example: id 7 loads "Particle\7.PSI".
            const std::string file = "Particle\\" + std::to_string(m_particleID.GetValue()) + ".PSI";
            m_core.Load(file.c_str());
            m_core.active = true;
        }
        if (m_particleIDSprite.IsChanged()) {
            // The core is activated even if creating the sprite fails.
            m_core.active = true;
            if (const THolder<IImage> image = GetResource()->CreateSprite(m_particleIDSprite.GetValue())) {
                m_sprite = image;
                ApplyBlend();
                if (const THolder<CHGESprite> sprite = image->GetSprite()) {
                    sprite->SetHotSpot(image->GetWidth() * 0.5f, image->GetHeight() * 0.5f);
                    m_core.texture = sprite->quad.tex;
                }
                // The command is applied again once the new sprite is bound.
                ApplyCommand();
            }
        } else {
            if (m_command.IsChanged()) ApplyCommand();
            if (m_blend.IsChanged()) ApplyBlend();
        }
    } else {
        // Without a parent nothing is flagged, so no sort is requested, and the core keeps running
        // at its last position.
        m_transform.dirty = 0;
    }
    if ((m_transform.dirty & TTransform::kDirtyLayer) && m_scene) m_scene->RequestSort();

    // The object's opacity fades the particles for this update only.
    float* startAlpha = &m_core.header.startColor[3];
    float* endAlpha = &m_core.header.endColor[3];
    // The originals are saved and restored after the update, so the opacity does not compound from
    // frame to frame. Example: alpha 0.8 at opacity 0.5 is 0.4 for this update, then 0.8 again.
    const float start = *startAlpha, end = *endAlpha;
    *startAlpha *= m_transform.opacity;
    *endAlpha *= m_transform.opacity;
    m_core.MoveTo(m_transform.x, m_transform.y);
    const CEngineRef hge;
    // The dt argument is ignored; the core advances by the engine's frame delta, or by 0 when
    // there is no engine.
    const float frame = hge.Get() ? hge->Timer_GetDelta() : 0.0f;
    m_core.Update(frame);
    *startAlpha = start;
    *endAlpha = end;
    return true;
}

}  // namespace HGENS
}  // namespace GF
