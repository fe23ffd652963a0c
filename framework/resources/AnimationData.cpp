/*
 * Holds an animation description as lists of named parts and object descriptions. CreateAnimation
 * builds a runtime animation through the globally installed maker and binds it back to this
 * description.
 */
#include "framework/resources/AnimationData.h"

#include <cstring>

#include "engine/Hge.h"
#include "framework/scene/IAnimation.h"

namespace GF {
namespace HGENS {

THolder<IAnimation> CAnimationData::CreateAnimation() {
    // The maker is read at each call, so installing one later takes effect for later calls.
    auto maker = GetObjectMakers().animation;
    if (!maker) {
        hgeLog("Can't create animation \"%s\": no maker installed", m_name.c_str());
        return {};
    }
    THolder<IAnimation> animation = maker();
    // The description is handed over as a reference-counted holder, so the animation keeps it
    // alive.
    if (animation) animation->SetAnimationData(THolder<IAnimationData>(this));
    return animation;
}

THolder<INamedPart> CAnimationData::GetNamedPart(const char* name) const {
    if (!name) return {};
    // This is a linear search by exact name; the first part added with that name wins.
    for (const auto& part : m_parts)
        if (std::strcmp(part->GetName(), name) == 0) return part;
    return {};
}

THolder<IObjectData> CAnimationData::GetObjectData(int index) const {
    // An index outside the list is logged, and an empty holder is returned instead of failing.
    if (index >= 0 && index < GetObjectDataCount()) return m_objects[index];
    hgeLog("Animation \"%s\": no object description %d (it has %d)", m_name.c_str(), index,
           GetObjectDataCount());
    return {};
}

void CAnimationData::AddNamedPart(const THolder<INamedPart>& part) {
    // Empty holders are dropped, so every stored part and object can be used without a check.
    if (part) m_parts.push_back(part);
}

void CAnimationData::AddObjectData(const THolder<IObjectData>& object) {
    if (object) m_objects.push_back(object);
}

}  // namespace HGENS
}  // namespace GF
