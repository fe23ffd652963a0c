/*
 * Keeps a process-wide table of maker functions, one per kind of runtime object. Each kind of
 * object description's CreateObject takes its own slot from that table. MakeObject builds the
 * object and binds it back to the description, or logs and returns nothing when no maker is
 * installed. Text descriptions fetch their string from the shared text table by number, falling
 * back to a shared empty string.
 */
#include "framework/resources/ObjectData.h"

#include "engine/Hge.h"
#include "framework/resources/TextTable.h"
#include "framework/scene/IObjectAnimation.h"

namespace GF {

TObjectMakers& GetObjectMakers() {
    // The table is built on first use and lives for the whole process; animation data reads its
    // animation slot from it too.
    static TObjectMakers makers;
    return makers;
}

namespace HGENS {

namespace {

// GetText returns this by reference, so it must outlive every caller, and a static does.
const WString kNoText;

// A new object of the kind from its maker, bound to the description; empty (logged) without a maker.
THolder<IObjectAnimation> MakeObject(THolder<IObjectAnimation> (*maker)(), IObjectData* description,
                                     const char* kind) {
    if (!maker) {
        hgeLog("Can't create %s \"%s\": no maker installed", kind, description->GetName().c_str());
        return {};
    }
    THolder<IObjectAnimation> object = maker();
    // The raw pointer is wrapped in a holder, which takes a reference, so the object keeps its
    // description alive.
    if (object) object->SetObjectData(THolder<IObjectData>(description));
    return object;
}

}  // namespace

const WString& CTextDescription::GetText() const {
    const WString* text = CTextTable::Instance().TextAt(m_textNumber);
    // A number the table has no text for is logged, and the empty text is returned.
    if (text) return *text;
    hgeLog("Text description \"%s\": text number %d is outside the text table", m_name.c_str(), m_textNumber);
    return kNoText;
}

THolder<ISubstAnimationDescription> CDrawableObjectData::GetSubstAnimation(int index) const {
    // An index out of range is logged and gives an empty holder.
    if (index >= 0 && index < GetSubstAnimationCount()) return m_substitutions[index];
    hgeLog("Description \"%s\": no substitution %d (it has %d)", m_name.c_str(), index,
           GetSubstAnimationCount());
    return {};
}

void CDrawableObjectData::AddSubstAnimation(const THolder<ISubstAnimationDescription>& substitution) {
    // Empty substitutions are dropped, so stored entries are never empty.
    if (substitution) m_substitutions.push_back(substitution);
}

THolder<IObjectAnimation> CSpriteObjectData::CreateObject() {
    // Each kind passes its own maker slot and a label used only in the log message.
    return MakeObject(GetObjectMakers().sprite, this, "sprite");
}

THolder<IObjectAnimation> CTextSpriteObjectData::CreateObject() {
    return MakeObject(GetObjectMakers().textSprite, this, "text sprite");
}

THolder<IObjectAnimation> CClippingObjectData::CreateObject() {
    return MakeObject(GetObjectMakers().clipping, this, "clipping");
}

THolder<IObjectAnimation> CParticleObjectData::CreateObject() {
    return MakeObject(GetObjectMakers().particle, this, "particle");
}

THolder<IObjectAnimation> CSoundObjectData::CreateObject() {
    return MakeObject(GetObjectMakers().sound, this, "sound");
}

}  // namespace HGENS
}  // namespace GF
