/*
 * Chooses hints from the game data by trigger and flag, caps each one by a per-player show count,
 * and hands the chosen hint to the current strategy. RaiseHint sets the trigger and picks.
 * FinishHint then shows the hint named by Current.id, keeping the indices already shown in m_chain
 * so that a loop in the data stops.
 */
#include "game/kitchen/HintManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/Hge.h"
#include "framework/core/Random.h"
#include "game/app/Players.h"
#include "game/kitchen/HintRaise.h"

std::vector<std::size_t> CHintManager::CollectIndices(bool flag) {
    std::vector<std::size_t> candidates;
    const std::vector<CHintInfo>& hints = GetGameData().hints;
    CPlayerProfile& player = GetCurrentPlayer();
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const CHintInfo& hint = hints[i];
        // Only hints of the current Trigger and flag count, and a maxShows of -1 means no cap. The
        // show count rises for every hint returned here, whether or not it is then picked.
        if (hint.trigger != Trigger || hint.flag != flag) continue;
        int32_t& shown = player.hintShows[static_cast<int32_t>(i)];
        if (hint.maxShows != -1 && shown >= hint.maxShows) continue;
        ++shown;
        candidates.push_back(i);
    }
    return candidates;
}

std::vector<CHintInfo> CHintManager::CollectHints(bool flag) {
    const std::vector<CHintInfo>& hints = GetGameData().hints;
    std::vector<CHintInfo> candidates;
    for (const std::size_t i : CollectIndices(flag)) candidates.push_back(hints[i]);
    return candidates;
}

void CHintManager::PickHint(bool flag) {
    if (!Strategy) {
        Showing = false;
        return;
    }
    std::vector<std::size_t> candidates = CollectIndices(flag);
    // When an unflagged pick under a set trigger finds nothing, the trigger is dropped and hints
    // of trigger 0 are tried instead.
    if (candidates.empty() && Trigger != 0 && !flag) {
        Trigger = 0;
        candidates = CollectIndices(false);
    }
    // With nothing to show, Trigger is left as it was; a picked hint clears it and starts a new
    // chain.
    if (candidates.empty()) return;
    Trigger = 0;
    const std::size_t pick = candidates[static_cast<std::size_t>(GF::Rand()) % candidates.size()];
    m_chain.assign(1, static_cast<int32_t>(pick));
    Show(GetGameData().hints[pick]);
}

void CHintManager::Show(const CHintInfo& hint) {
    if (!Strategy) {
        Showing = false;
        return;
    }
    // A hint already on show is hidden first.
    if (Showing) {
        Strategy->HideHint();
        Showing = false;
    }
    Current = hint;
    Showing = true;
    // The strategy may be let go while it shows (a hint screen closing the level); keep it for the call.
    const GF::THolder<CHintStrategyBase> strategy = Strategy;
    strategy->ShowHint(hint);
}

void CHintManager::FinishHint() {
    if (!Showing) return;
    const int32_t next = Current.id;
    if (next != -1) {
        const std::vector<CHintInfo>& hints = GetGameData().hints;
        // Current.id indexes the follow-up hint, and -1 ends the chain. Ids out of range or
        // already in the chain are logged and end it.
        if (next < 0 || static_cast<std::size_t>(next) >= hints.size()) {
            hgeLog("hints: \"%s\" is followed by hint %d, which is not in the list", Current.name.c_str(),
                   next);
        } else if (std::find(m_chain.begin(), m_chain.end(), next) != m_chain.end()) {
            hgeLog("hints: \"%s\" is followed by \"%s\", shown before in its chain", Current.name.c_str(),
                   hints[static_cast<std::size_t>(next)].name.c_str());
        } else {
            m_chain.push_back(next);
            const CHintInfo followUp = hints[static_cast<std::size_t>(next)];
            Show(followUp);
        }
    }
    Showing = false;
}

void CHintManager::SetStrategy(GF::THolder<CHintStrategyBase> strategy) {
    Strategy = std::move(strategy);
}

CHintManager& GetHintManager() {
    static CHintManager manager;
    return manager;
}

void RaiseHint(int trigger) {
    CHintManager& manager = GetHintManager();
    manager.Trigger = trigger;
    manager.PickHint(true);
}
