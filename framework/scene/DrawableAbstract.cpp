/*
 * Holds the per-frame machinery that drawable animation members share: mapping screen points into
 * an object's own space, the optional parameter modifier that nudges position and angle, interface
 * lookup, scene draw-list membership, and CDrawableAbstract itself. SetObjectData binds the
 * description's tracks, creates its substituted child animations, and then builds the command
 * track that names them. Each Update plays the tracks at the parent's time and folds them into
 * m_transform. It then applies the modifiers, combines the parent's transform, fires commands,
 * updates the children, and requests a re-sort when the layer moved.
 */
#include "framework/scene/DrawableAbstract.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/Hge.h"
#include "framework/resources/AnimationData.h"
#include "framework/resources/Resource.h"
#include "framework/scene/AnimationObject.h"

namespace GF {

// Undoes translation, then rotation by the negative angle, then scale. Example: position (10, 0),
// no rotation, scale 2: the point (30, 10) gives dx 20 and dy 10, hence (10, 5). A zero scale on
// an axis answers infinity there, so the point lies outside any finite box.
TPoint<float> InverseTransformPoint(const TTransform& t, const TPoint<float>& point) {
    const float dx = point.x - t.x;
    const float dy = point.y - t.y;
    const float rx = dx * t.cos + dy * t.sin;
    const float ry = dy * t.cos - dx * t.sin;
    constexpr float kFar = std::numeric_limits<float>::infinity();
    return {t.scaleX != 0.0f ? rx / t.scaleX : kFar, t.scaleY != 0.0f ? ry / t.scaleY : kFar};
}

// No list, or an empty one, gives an empty holder, which callers test before applying anything.
THolder<IParamModifier> MakeParamModifier(const THolder<TParamModifierList>& records) {
    if (!records || records->empty()) return {};
    THolder<IParamModifier> modifier = HGENS::CParamModifier::Create();
    modifier->SetData(records);
    return modifier;
}

// The modifier advances by the engine's frame delta on each call, not by the caller's frame
// length. Values 2 and 3 are added to x and y, and value 1 to the angle. Dirty bits are set only
// when a sum differs, and sine and cosine are recomputed only then.
void ApplyParamModifier(IParamModifier& modifier, TTransform& t, bool withRotation) {
    modifier.Update(CEngineRef()->Timer_GetDelta());
    const float x = t.x + modifier.GetValue(2);
    const float y = t.y + modifier.GetValue(3);
    if (x != t.x || y != t.y) {
        t.x = x;
        t.y = y;
        t.dirty |= TTransform::kDirtyPosition;
    }
    if (!withRotation) return;
    const float angle = t.angle + modifier.GetValue(1);
    if (angle != t.angle) {
        t.angle = angle;
        t.sin = std::sin(angle);
        t.cos = std::cos(angle);
        t.dirty |= TTransform::kDirtyRotation;
    }
}

// An unknown id, or a face passed as null, leaves *out null and answers false. On success a
// reference is added through the timeline object, so the caller owns one reference.
bool QueryChildFaces(const int& id, void** out, IObjectAnimation* timeline, IDrawable* drawable,
                     ISubstitutedContainer* container, HGENS::IParticle* particle, ISound* sound) {
    switch (id) {
        case kIdBase:
            *out = static_cast<IBase*>(timeline);
            break;
        case kIdObjectAnimation:
            *out = timeline;
            break;
        case kIdDrawable:
            *out = drawable;
            break;
        case kIdSubstitutedContainer:
            *out = container;
            break;
        case kIdParticle:
            *out = particle;
            break;
        case kIdSound:
            *out = sound;
            break;
        default:
            *out = nullptr;
            break;
    }
    if (!*out) return false;
    timeline->AddRef();
    return true;
}

// A drawable sits in a scene's list only while visible, unless evenHidden is set. Both the removal
// from the old scene and the addition to the new one follow that rule, so a hidden drawable moves
// scenes without touching either list. Passing the same scene removes it and adds it again.
void CSceneMembership::JoinScene(const THolder<IScene>& scene, IDrawable* self, bool evenHidden) {
    const THolder<IScene> incoming = scene;  // the argument may be this object's own holder
    const THolder<IScene> old = m_scene;
    const TDrawablePtr drawable(self);
    const bool listed = m_visible || evenHidden;
    if (old && listed) old->RemoveDrawable(drawable);
    m_scene = incoming;
    if (incoming && listed) incoming->AddDrawable(drawable);
}

// Answers false when nothing changed, so callers skip propagating. Otherwise the current scene's
// draw list, if there is a scene, gains or loses this drawable to match.
bool CSceneMembership::ChangeVisibility(bool visible, IDrawable* self) {
    if (visible == m_visible) return false;
    m_visible = visible;
    if (m_scene) {
        const THolder<IScene> scene = m_scene;
        const TDrawablePtr drawable(self);
        if (visible)
            scene->AddDrawable(drawable);
        else
            scene->RemoveDrawable(drawable);
    }
    return true;
}

CDrawableAbstract::~CDrawableAbstract() {
    m_paramModifier.Reset();
    m_substituted.clear();
    m_scene.Reset();
    m_parent.Reset();
    m_data.Reset();
}

// --- Description and tracks ---

void CDrawableAbstract::SetObjectData(const THolder<IObjectData>& description) {
    auto* drawable = dynamic_cast<IDrawableObjectData*>(description.Get());
    if (description && !drawable) return;
    const THolder<IDrawableObjectData> incoming(drawable);

    // Blend and Color keep their lists until they are bound again.
    RewindTracks(m_offset, m_hotspot, m_idResource, m_layer, m_opaque, m_rotate, m_scale, m_commandSubst);
    // Children from the previous description are destroyed and forgotten before the new one binds,
    // so substitutions never pile up across descriptions.
    DestroySubstituted();
    m_substituted.clear();
    m_data = incoming;
    if (!m_data) {
        m_paramModifier.Reset();
        return;
    }

    m_blend.Bind(m_data->GetBlend());
    m_color.Bind(m_data->GetColor());
    m_offset.Bind(m_data->GetOffset());
    m_hotspot.Bind(m_data->GetHotspot());
    m_idResource.Bind(m_data->GetIDResource());
    m_layer.Bind(m_data->GetLayer());
    m_opaque.Bind(m_data->GetOpaque());
    m_rotate.Bind(m_data->GetRotate());
    m_scale.Bind(m_data->GetScale());
    // Substitutions are created before the command track is built, because each command finds its
    // animation among them by name.
    const int count = m_data->GetSubstAnimationCount();
    for (int i = 0; i < count; ++i) {
        const THolder<ISubstAnimationDescription> substitution = m_data->GetSubstAnimation(i);
        if (substitution) Substitute(substitution->GetFirstName(), substitution->GetSecondName());
    }
    BuildCommandTrack();
    m_paramModifier = MakeParamModifier(m_data->GetParamModifiers());
}

bool CDrawableAbstract::QueryDrawableFaces(const int& id, void** out) {
    return QueryChildFaces(id, out, this, this, this);
}

// Each command name is split at its first dot into animation and part: "door.open" targets
// animation "door", part "open". A name with no dot targets part "all", and a second dot is logged
// and the command skipped. A command whose animation is not among the children is skipped
// silently. The track is rebound even when empty, so old keys never survive.
void CDrawableAbstract::BuildCommandTrack() {
    THolder<TCommandSubstList> keys = CreateParamList<EParamKind::CommandSubstAnimation>();
    const THolder<TCommandSubstAnimationList> commands = m_data->GetCommandSubstAnimations();
    if (commands) {
        for (const CCommandSubstAnimation& command : *commands) {
            const std::size_t dot = command.name.find('.');
            std::string animationName = command.name;
            std::string part = "all";
            if (dot != std::string::npos) {
                animationName = command.name.substr(0, dot);
                part = command.name.substr(dot + 1);
                if (part.find('.') != std::string::npos) {
                    hgeLog("Still No Implement Substituted Included");
                    continue;
                }
            }
            const TAnimationPtr animation = FindSubstituted(animationName);
            if (!animation) continue;
            TKindParam<EParamKind::CommandSubstAnimation> key;
            key.value.animation = THolder<IBase>(static_cast<IBase*>(animation.Get()));
            key.value.part = part;
            key.mode = 0;
            key.duration = command.time;
            keys->push_back(std::move(key));
            animation->SetActive(false);  // it waits for its command
        }
    }
    m_commandSubst.Bind(keys);
}

// Copies this frame's track values into m_transform and marks each part dirty only when its track
// reports a change. Sine and cosine are cached by angle, so a steady rotation costs no
// trigonometry.
void CDrawableAbstract::TracksIntoTransform() {
    TTransform& t = m_transform;
    t.dirty = 0;
    const TPoint<float>& offset = m_offset.GetValue();
    t.x = offset.x;
    t.y = offset.y;
    if (m_offset.IsChanged()) t.dirty |= TTransform::kDirtyPosition;
    t.layer = m_layer.GetValue();
    if (m_layer.IsChanged()) t.dirty |= TTransform::kDirtyLayer;
    t.opacity = m_opaque.GetValue();
    if (m_opaque.IsChanged()) t.dirty |= TTransform::kDirtyOpacity;
    const float angle = m_rotate.GetValue();
    if (angle != m_trigAngle) {
        m_trigAngle = angle;
        m_trigSin = std::sin(angle);
        m_trigCos = std::cos(angle);
    }
    t.angle = angle;
    t.sin = m_trigSin;
    t.cos = m_trigCos;
    if (m_rotate.IsChanged()) t.dirty |= TTransform::kDirtyRotation;
    const TPoint<float>& scale = m_scale.GetValue();
    t.scaleX = scale.x;
    t.scaleY = scale.y;
    if (m_scale.IsChanged()) t.dirty |= TTransform::kDirtyScale;
}

// Children update after the parent's transform is combined and after commands have fired for this
// frame's time, so they see this frame's placement. Following the parent's clock comes last, once
// every child has run.
bool CDrawableAbstract::Update(const float& dt) {
    const float frame = dt;
    // The parent's clock drives the tracks; a drawable without one stands at time 0.
    const TAnimationPtr parent = m_parent;
    const float t = parent ? parent->GetTime() : 0.0f;
    const bool wasPlaying = PlayTracks(t, m_blend, m_color, m_offset, m_hotspot, m_idResource, m_layer,
                                       m_opaque, m_rotate, m_scale, m_commandSubst);
    TracksIntoTransform();
    ApplyModifiers();
    if (parent) {
        m_transform.Combine(parent->GetTransform());
        FireCommandSubst(m_commandSubst, t, parent->GetStartTime(), parent->GetEndTime());
    }
    // Copied: a substituted animation's update may change the list (its end event).
    const std::vector<TAnimationPtr> substituted = m_substituted;
    for (const TAnimationPtr& animation : substituted) animation->Update(frame);
    if (parent) FollowParentClock(wasPlaying, parent);
    // The scene re-sorts only when the layer moved this frame, and only if this drawable has a
    // scene.
    if ((m_transform.dirty & TTransform::kDirtyLayer) && m_scene) m_scene->RequestSort();
    return true;
}

// --- Scene and visibility ---

void CDrawableAbstract::Detach() {
    // Leaves the scene first, then destroys every child, working on a copy because destruction may
    // change the list.
    SetScene({});
    const std::vector<TAnimationPtr> substituted = m_substituted;
    for (const TAnimationPtr& animation : substituted) animation->Destroy();
}

void CDrawableAbstract::SetScene(const THolder<IScene>& scene) {
    const THolder<IScene> incoming = scene;  // the argument may be this object's own holder
    JoinScene(incoming, this);
    const std::vector<TAnimationPtr> substituted = m_substituted;
    // Children's drawables go into the same scene as their host.
    for (const TAnimationPtr& animation : substituted) animation->SetDrawablesScene(incoming);
}

void CDrawableAbstract::SetVisible(bool visible) {
    // Children follow only real changes, so a repeated SetVisible does not touch them.
    if (!ChangeVisibility(visible, this)) return;
    const std::vector<TAnimationPtr> substituted = m_substituted;
    for (const TAnimationPtr& animation : substituted) animation->SetVisible(visible);
}

// --- Substituted animations ---

void CDrawableAbstract::DestroySubstituted() {
    const std::vector<TAnimationPtr> substituted = m_substituted;
    for (const TAnimationPtr& animation : substituted) animation->Destroy();
}

// Null data, or a failed make, answers an empty holder and adds nothing. The child is listed
// before its data is set and joins this object as its container. The animation object itself keeps
// no scene, while its drawables go into this object's scene, and it starts playing "all".
TAnimationPtr CDrawableAbstract::Host(const THolder<IAnimationData>& data) {
    if (!data) return {};
    const TAnimationPtr animation(CAnimationObject::Make());
    if (!animation) return {};
    m_substituted.push_back(animation);
    animation->SetAnimationData(data);
    animation->SetContainer(TSubstitutedContainerPtr(static_cast<ISubstitutedContainer*>(this)), true);
    animation->SetScene({});
    animation->SetDrawablesScene(m_scene);
    animation->Play("all", 0, false);
    return animation;
}

TAnimationPtr CDrawableAbstract::Substitute(const std::string& module, const std::string& name) {
    return Host(GetResource()->GetAnimationData(module, name));
}

TAnimationPtr CDrawableAbstract::Substitute(const std::string& path) {
    return Host(GetResource()->GetAnimationDataByPath(path));
}

// An index outside the list answers an empty holder.
TAnimationPtr CDrawableAbstract::GetSubstituted(int index) {
    if (index < 0 || index >= static_cast<int>(m_substituted.size())) return {};
    return m_substituted[static_cast<std::size_t>(index)];
}

// The first child whose name matches wins; a child without a name never matches.
TAnimationPtr CDrawableAbstract::FindSubstituted(const std::string& name) {
    for (const TAnimationPtr& animation : m_substituted) {
        const char* own = animation->GetName();
        if (own && name == own) return animation;
    }
    return {};
}

// Only the first child with that name is removed; the answer is false when no child has it.
bool CDrawableAbstract::RemoveSubstituted(const std::string& name) {
    for (auto it = m_substituted.begin(); it != m_substituted.end(); ++it) {
        const char* own = (*it)->GetName();
        if (!own || name != own) continue;
        const TAnimationPtr animation = *it;
        // Its commands go first, so that the track cannot start it again.
        const THolder<TCommandSubstList> keys = m_commandSubst.GetKeys();
        const IBase* base = static_cast<IBase*>(animation.Get());
        // The keys are filtered in place and then rebound, so the track works from the shorter
        // list.
        std::erase_if(*keys, [base](const auto& key) { return key.value.animation.Get() == base; });
        m_commandSubst.Bind(keys);
        animation->Destroy();
        // std::erase drops every copy of this holder from the list, not just the one at this
        // position.
        std::erase(m_substituted, animation);
        return true;
    }
    return false;
}

}  // namespace GF
