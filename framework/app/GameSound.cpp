/*
 * Plays named sound effects on engine stream channels, keeping for each name a list of plays that
 * are waiting or sounding. PlaySound queues a play with a start delay. Update advances each play's
 * clock, starts it once its time passes zero, restarts it while plays are left, and drops it when
 * done. Pause, resume and stop act on the channels that are live.
 */
#include "framework/app/GameSound.h"

#include <algorithm>

#include "framework/core/GameProperties.h"
#include "framework/resources/Resource.h"

namespace GF {
namespace HGENS {

// Never destroyed: at exit the engine may be gone already, and the engine's own shutdown has
// silenced every channel by then.
THolder<CGameSound> CGameSound::Instance() {
    static auto* instance = new THolder<CGameSound>;
    if (!*instance) *instance = new CGameSound;
    return *instance;
}

CGameSound::~CGameSound() {
    StopAll();
}

// Example: with an earlier play at time 30, a request with delay 0 and interval 50 is dropped,
// because 30 <= 50. A play still waiting at time -20 also blocks it.
void CGameSound::PlaySound(const std::string& name, float delay, float interval) {
    delay = std::max(delay, 0.0f);
    interval = std::max(interval, 0.0f);

    // operator[] creates an empty holder for a new name, which is filled just below.
    THolder<TSoundList>& list = m_instances[name];
    if (!list) {
        list = TSoundList::Create();
    } else {
        // Started, or due to start, within `interval` of the new request's start.
        for (const SoundData& data : *list)
            if (data.time <= interval - delay) return;
    }

    THolder<ISnd> sound = GetResource()->LoadSound(name);
    if (!sound) return;
    SoundData data;
    data.sound = sound;
    // A negative time counts up to the start; Update adds dt to it each frame.
    data.time = -delay;
    list->push_back(std::move(data));
}

void CGameSound::StopSound(const std::string& name) {
    auto found = m_instances.find(name);
    if (found == m_instances.end()) return;
    const CEngineRef hge;
    for (const SoundData& data : *found->second)
        if (data.channel) hge->Channel_Stop(data.channel);
    m_instances.erase(found);
}

void CGameSound::Update(const float& dt) {
    // The volume is read once per update, so a change applies to plays started from then on.
    const int volume = GetGameProperties()->GetInt("SoundVolume");
    const CEngineRef hge;
    for (auto& [name, list] : m_instances) {
        for (auto it = list->begin(); it != list->end();) {
            SoundData& data = *it;
            data.time += dt;
            if (data.time <= 0.0f || data.paused || hge->Channel_IsPlaying(data.channel)) {
                ++it;
                continue;
            }
            // A stopped play with no plays left is removed. Otherwise it starts again, using up
            // one play.
            if (data.playsLeft == 0) {
                it = list->erase(it);  // releases the sound, which frees its stream
                continue;
            }
            --data.playsLeft;
            data.channel = hge->Stream_Play(data.sound->GetHandle(), false, volume);
            ++it;
        }
    }
}

void CGameSound::PauseAll() {
    const CEngineRef hge;
    for (auto& [name, list] : m_instances) {
        for (SoundData& data : *list) {
            if (data.paused || !hge->Channel_IsPlaying(data.channel)) continue;
            hge->Channel_Pause(data.channel);
            data.paused = true;
        }
    }
}

void CGameSound::ResumeAll() {
    const CEngineRef hge;
    for (auto& [name, list] : m_instances) {
        for (SoundData& data : *list) {
            if (!data.paused) continue;
            hge->Channel_Resume(data.channel);
            data.paused = false;
        }
    }
}

void CGameSound::StopAll() {
    // StopAll empties each list but keeps the names in the map.
    if (m_instances.empty()) return;
    const CEngineRef hge;
    for (auto& [name, list] : m_instances) {
        for (const SoundData& data : *list)
            if (data.channel) hge->Channel_Stop(data.channel);
        list->clear();
    }
}

}  // namespace HGENS
}  // namespace GF
