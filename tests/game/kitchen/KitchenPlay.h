#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/GameSound.h"
#include "framework/core/MemoryStreams.h"
#include "framework/core/WString.h"
#include "framework/gui/BaseControl.h"
#include "framework/resources/AnimationData.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "framework/scene/Scene.h"
#include "game/app/GameData.h"
#include "game/app/PlayerStore.h"
#include "game/app/Players.h"
#include "game/kitchen/FieldMakers.h"
#include "game/kitchen/GameField.h"
#include "game/kitchen/GameScene.h"
#include "game/kitchen/HintManager.h"
#include "game/kitchen/InGameHintStrategy.h"
#include "game/kitchen/ReceptPanel.h"
#include "game/kitchen/Zacaz.h"
#include "tests/support/LevelRun.h"

// What the kitchen scenarios on CLevelRun share: the player's clicks and what they read back.
namespace KitchenPlay {

using GF::TPoint;

inline CGameField* Kitchen(const CLevelRun& run) {
    return dynamic_cast<CGameField*>(run.Field().Get());
}

// A point of the device that the field finds the device at; (-1, -1) when there is none.
inline TPoint<int> PointOn(CGameField& field, const GF::THolder<CCookObject>& device) {
    const GF::TRect box = device->GetAnimation()->GetBoundingBox();
    for (int y = box.top + 1; y < box.bottom; y += 2)
        for (int x = box.left + 1; x < box.right; x += 2)
            if (field.FindDeviceAt({static_cast<float>(x), static_cast<float>(y)}) == device) return {x, y};
    return {-1, -1};
}

// The first point of the customer's sign at which the panel finds that customer; (-1, -1) if none.
inline TPoint<int> PointOnSign(const CReceptPanel& panel, const GF::THolder<CZacaz>& customer) {
    const GF::TRect box = customer->GetSign()->GetBoundingBox();
    for (int y = box.top + 1; y < box.bottom; y += 2)
        for (int x = box.left + 1; x < box.right; x += 2)
            if (panel.FindCustomerAt({static_cast<float>(x), static_cast<float>(y)}) == customer)
                return {x, y};
    return {-1, -1};
}

inline TPoint<int> Centre(const GF::TRect& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// A click the frame reads: the mouse comes over the point and presses now, lets go next frame. A
// button of the interface wants the mouse over it a frame before the press (hoverFirst).
struct CClicker {
    int pressAt = -1;
    int releaseAt = -1;
    TPoint<int> at{};
    void Click(CLevelRun& run, TPoint<int> point, bool hoverFirst = false) {
        at = point;
        run.MoveMouse(point.x, point.y);
        pressAt = run.FrameNumber() + (hoverFirst ? 1 : 0);
        releaseAt = pressAt + 1;
        if (!hoverFirst) run.Button(true, point.x, point.y);
    }
    // A click on the top screen's control, by name; false when the screen has no such control.
    bool ClickControl(CLevelRun& run, const std::string& name) {
        const GF::THolder<GF::IScreen> top = run.Top();
        const GF::THolder<GF::HGENS::CBaseControl> control = top ? top->FindControl(name) : nullptr;
        if (!control) return false;
        Click(run, Centre(control->GetHitRect()), true);
        return true;
    }
    bool Busy(CLevelRun& run) {
        if (releaseAt < 0) return false;
        if (run.FrameNumber() == pressAt) run.Button(true, at.x, at.y);
        if (run.FrameNumber() >= releaseAt) {
            run.Button(false, at.x, at.y);
            releaseAt = -1;
        }
        return true;
    }
};

// A cook who takes the current order's items in turn, waits while a device works, and serves the
// order at the plate once it is ready; one click at a time, only while the level plays and the
// heroine has nothing queued.
class CKitchenCook {
public:
    // One frame of the cook's hands; call it after the mouse's Busy answered false.
    void Step(CLevelRun& run, CGameField& field) {
        if (working && working->IsFree()) working.Reset();
        if (field.GetLastAction() || !field.IsPlaying()) return;
        const GF::THolder<CZacaz> customer = field.GetReceptPanel()->GetCurrentCustomer();
        if (!customer || customer->IsBusy()) return;
        if (customer->IsReadyToServe()) {
            ++served;
            mouse.Click(run, Centre(field.GetPlateAnimation()->GetBoundingBox()));
            return;
        }
        const GF::THolder<CCookObject> device = field.GetNextObject(1);
        if (!device || working) return;
        if (device->GetInfo().Kind != 0) working = device;
        mouse.Click(run, PointOn(field, device));
    }
    // The whole frame for a script that only cooks: the mouse's release, then the cook's hands.
    void Frame(CLevelRun& run) {
        if (mouse.Busy(run)) return;
        if (CGameField* field = Kitchen(run)) Step(run, *field);
    }

    CClicker mouse;
    GF::THolder<CCookObject> working;  // the device cooking the current item, until it is free again
    int served = 0;
};

// The settings file as saved, read back: the framework's four words, then the game's part.
inline CPlayerStore SavedStore(const CLevelRun& run, int32_t version) {
    std::ifstream in(std::string(run.SaveFolder()) + "/Setting", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    CPlayerStore store;
    store.version = version;
    std::string why;
    if (bytes.size() < 16) return store;
    GF::CMemoryInputStream part(std::vector<unsigned char>(bytes.begin() + 16, bytes.end()));
    EXPECT_EQ(LoadSettingsPart(part, store, why), ESettingsPart::Loaded) << why;
    return store;
}

// The animations of that name drawn on the game scene, the newest last.
inline std::vector<GF::TAnimationPtr> Drawn(const std::string& name) {
    std::vector<GF::TAnimationPtr> found;
    if (const auto* scene = dynamic_cast<GF::HGENS::CScene*>(GetGameScene().Get()))
        for (const GF::TAnimationPtr& animation : scene->GetAnimations())
            if (animation->GetName() && name == animation->GetName()) found.push_back(animation);
    return found;
}

// The first animation of that name on the game scene; empty when there is none.
inline GF::TAnimationPtr FindAnimation(const char* name) {
    const std::vector<GF::TAnimationPtr> found = Drawn(name);
    return found.empty() ? GF::TAnimationPtr() : found.front();
}

inline bool HasAnimation(const char* name) {
    return !Drawn(name).empty();
}

// Whether the animation plays its named part: the one that starts where its clock started.
inline bool Plays(const GF::TAnimationPtr& animation, const char* part) {
    if (!animation) return false;
    const GF::THolder<GF::IAnimationData> data = animation->GetAnimationData();
    const GF::THolder<GF::INamedPart> named = data ? data->GetNamedPart(part) : nullptr;
    return named && named->GetStart() == animation->GetStartTime();
}

// The items struck out on the order's sign: those brought to it.
inline int StruckItems(const CZacaz& order) {
    int struck = 0;
    for (const GF::TAnimationPtr& icon : order.GetItemIcons()) struck += Plays(icon, "_stroke") ? 1 : 0;
    return struck;
}

inline CInGameHintStrategy* HintStrategy() {
    return dynamic_cast<CInGameHintStrategy*>(GetHintManager().Strategy.Get());
}

// The balloon of the hint the player sees: one that stays, or one that plays out by itself.
inline GF::TAnimationPtr Balloon() {
    CInGameHintStrategy* strategy = HintStrategy();
    if (!strategy) return {};
    return strategy->GetShownBalloon() ? strategy->GetShownBalloon() : strategy->GetSelfFinishingBalloon();
}

// The words a player reads of the hint shown: on the hint page while it is on top, else in the
// heroine's balloon (the strategy's own balloon holds its words in a text animation inside it).
inline GF::WString ShownWords(CLevelRun& r) {
    if (r.TopName() == "HintScreen") {
        const GF::TAnimationPtr page = r.Top()->GetAnimation();
        const GF::WChar* words = page ? page->GetText("hint") : nullptr;
        return words ? words : GF::WString();
    }
    const GF::TAnimationPtr balloon = Balloon();
    if (!balloon) return {};
    if (const GF::WChar* words = balloon->GetText("_text")) return words;
    const GF::TSubstitutedContainerPtr host(balloon->GetDrawable(0).Get());
    const GF::TAnimationPtr inside = host ? host->FindSubstituted("nolla_text") : GF::TAnimationPtr();
    const GF::WChar* words = inside ? inside->GetText("_text") : nullptr;
    return words ? words : GF::WString();
}

// A field that ends on its first step with the outcome it is given.
class COutcomeField : public CGameFieldBase {
public:
    static GF::THolder<CGameFieldBase> Create() { return GF::THolder<CGameFieldBase>(new COutcomeField); }
    void Update(const float& dt) override {
        CGameFieldBase::Update(dt);
        GetCurrentPlayer().floatVars[5] = outcome;
        FinishLevel();
    }
    static inline float outcome = 0.0f;
};

// The maker table entry for a kind, for one test.
class CMakerScope {
public:
    CMakerScope(std::string kind, TFieldMaker maker) : m_kind(std::move(kind)) {
        SetFieldMaker(m_kind, maker);
    }
    ~CMakerScope() { SetFieldMaker(m_kind, nullptr); }

private:
    std::string m_kind;
};

// Listens for game sound keys: each key gets a name of its own in the sound table (no sound file
// has it, so nothing is heard, but the sound manager notes the request). Set at the run's frame 0,
// once the game data is loaded.
class CSoundEar {
public:
    void Listen(std::initializer_list<int> keys) {
        for (const int key : keys) {
            CSoundKeyInfo& entry = GetGameData().sounds[key];
            entry.key = key;
            entry.name = Name(key);
            Forget(key);
        }
    }
    static std::string Name(int key) { return "heard_key_" + std::to_string(key); }
    static bool Heard(int key) { return HeardName(Name(key)); }
    static bool HeardName(const std::string& name) {
        return GF::HGENS::CGameSound::Instance()->WasAskedFor(name);
    }
    static void Forget(int key) { ForgetName(Name(key)); }
    static void ForgetName(const std::string& name) { GF::HGENS::CGameSound::Instance()->StopSound(name); }
};

}  // namespace KitchenPlay
