/*
 * Plays a sound driven by two keyed tracks read against its parent's time. One track picks the
 * sound resource, and the other issues play, looped play, pause and stop commands. SetObjectData
 * binds both tracks, and Update applies their changes and restarts looped sounds. Play, Pause,
 * Resume and Stop work on one engine channel, and m_paused decides between resuming it and
 * starting anew.
 */
#include "framework/scene/SoundObject.h"

#include <cstdint>

#include "framework/resources/Resource.h"

namespace GF {
namespace HGENS {

THolder<IObjectAnimation> CSoundObject::Make() {
    return THolder<IObjectAnimation>(new CSoundObject);
}

bool CSoundObject::QueryInterface(const int& id, void** out) {
    return QueryChildFaces(id, out, this, nullptr, nullptr, nullptr, this);
}

void CSoundObject::SetObjectData(const THolder<IObjectData>& description) {
    auto* sound = dynamic_cast<ISoundObjectData*>(description.Get());
    // Data of another kind is ignored and leaves the object unchanged; null data unbinds the
    // tracks.
    if (description && !sound) return;
    RewindTracks(m_resourceTrack, m_actionTrack);
    m_data = sound;
    if (!m_data) return;
    m_resourceTrack.Bind(m_data->GetIDResource());
    m_actionTrack.Bind(m_data->GetActionSound());
}

void CSoundObject::Detach() {
    m_parent.Reset();
    RewindTracks(m_resourceTrack, m_actionTrack);
}

bool CSoundObject::Update(const float&) {
    // Nothing happens until playback is on and a parent is set.
    if (!m_playing || !m_parent) return true;
    const float t = m_parent->GetTime();
    const bool resourceChanged = m_resourceTrack.Update(t);
    const bool actionChanged = m_actionTrack.Update(t);

    if (resourceChanged) {
        Stop();
        // The key carries the sound's number in its low 16 bits.
        m_sound = GetResource()->GetSound(static_cast<int16_t>(m_resourceTrack.GetValue() & 0xFFFF));
        // A new sound starts with no command, so a looped restart waits for the next action key.
        m_state = kNone;
    }
    if (actionChanged) {
        const int command = m_actionTrack.GetValue();
        if (command == kPlay || command == kPlayLooped)
            Play();
        else if (command == kPause)
            Pause();
        else if (command == kStop)
            Stop();
        // Any command is stored, even one that matches none of the four.
        m_state = command;
    }
    // A looped sound starts again as soon as it has ended; a paused one has not ended.
    if (m_state == kPlayLooped && !m_paused && !m_hge->Channel_IsPlaying(m_channel)) Play();
    return true;
}

void CSoundObject::Play() {
    if (!m_sound || !m_sound->GetHandle()) return;
    // A paused channel is resumed rather than a new stream started.
    if (m_paused) {
        m_hge->Channel_Resume(m_channel);
    } else {
        m_channel = m_hge->Stream_Play(m_sound->GetHandle(), false, 100);
    }
    m_paused = false;
}

void CSoundObject::Resume() {
    if (!m_paused) return;
    m_hge->Channel_Resume(m_channel);
    m_paused = false;
}

void CSoundObject::Stop() {
    if (m_channel) m_hge->Channel_Stop(m_channel);
    m_paused = false;
}

void CSoundObject::Pause() {
    if (m_paused || !m_hge->Channel_IsPlaying(m_channel)) return;
    m_hge->Channel_Pause(m_channel);
    m_paused = true;
}

}  // namespace HGENS
}  // namespace GF
