#pragma once
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/gui/BaseControl.h"
#include "framework/gui/LayoutItem.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/LibData.h"
#include "tests/game/kitchen/KitchenPlay.h"
#include "tests/support/LevelRun.h"

namespace KitchenPlay {

// A player of our own at a human pace: a click at most every 0.4 s of game time, each on what the
// screen shows, read from the animations drawn on the game scene (names, visibility, boxes, the part
// each plays), never from the field. In a kitchen the open order sign's first item that is neither
// struck out nor at work sends the heroine to the drawn object of that item's icon; an order whose
// items are all struck out is served at the plate; a duel's own sign is opened when the rival's is.
// The hidden-object games are played the same way. Place-the-items drags each item of the bar to
// its place in the right picture, 400 pixels right of where the left picture shows it; spot the
// difference clicks every thing that has no twin 400 pixels away. Help pages over the game are
// skipped, and the last stage's tutorial is read page by page through its buttons.
class CPacedPlayer {
public:
    // A slower player gives the least time between two clicks (paceMs); every wait of its own follows.
    explicit CPacedPlayer(float frameMs = CLevelRun::kFrameMs, float paceMs = 400.0f)
        : gapFrames(static_cast<int>(std::ceil(paceMs / frameMs))),
          settleFrames(static_cast<int>(std::ceil(1600.0f / frameMs))) {}

    // One frame of the player; a player that does not serve (`serves` false) still reads the pages.
    void Frame(CLevelRun& r) {
        const int frame = r.FrameNumber();
        if (m_dragStep > 0) {
            Drag(r);
            return;
        }
        if (mouse.Busy(r) || frame < lastPress + gapFrames || frame < m_draggedAt + 2 * gapFrames) return;
        if (r.TopName() == "HelpScreen") {
            // Once its shades have opened: Skip, or Next on a bonus game's manual, which has no Skip
            // and whose Next leads back to the game.
            const GF::THolder<GF::HGENS::CBaseControl> skip = r.Top()->FindControl("skip");
            const char* leave = skip && !skip->IsVisible() ? "next" : "skip";
            if (++m_helpFrames >= settleFrames && mouse.ClickControl(r, leave)) Pressed(frame);
            return;
        }
        m_helpFrames = 0;
        if (r.TopName() != "GameScreen" || ReadTutorial(r, frame) || !serves) return;
        // The intro: its countdown, then play starts half a second after the first guest came.
        if (!Drawn("level_start").empty()) m_introAt = frame;
        if (frame < m_introAt + settleFrames / 2) return;
        if (const GF::TAnimationPtr room = FirstOnScene("bonus_place_in")) {
            PlaceItem(r, room);
        } else if (FirstOnScene("bonus_diference")) {
            SpotDifference(r);
        } else {
            Cook(r);
        }
    }

    const int gapFrames;
    const int settleFrames;  // a screen's shades open and its "_show" plays
    CClicker mouse;
    int clicks = 0;
    int lastPress = -1000;
    std::vector<int> presses;  // the frames at which the mouse went down
    bool serves = true;        // false: the pages are read, the game is left alone

private:
    // Drawn animations go by their description's own name, without the module's.
    static constexpr const char* kOwnSigns[] = {"zakaz", "zakaz_bonus", "zakaz_2"};
    static constexpr const char* kRivalsSign = "zakaz_3";

    void Pressed(int frame) {
        lastPress = std::max(frame, mouse.pressAt);
        presses.push_back(lastPress);
        ++clicks;
    }
    void ClickAt(CLevelRun& r, TPoint<int> at) {
        mouse.Click(r, at);
        Pressed(r.FrameNumber());
    }
    // The first animation drawn whose name begins so; empty when none.
    static GF::TAnimationPtr FirstOnScene(const char* prefix) {
        if (const auto* scene = dynamic_cast<GF::HGENS::CScene*>(GetGameScene().Get()))
            for (const GF::TAnimationPtr& animation : scene->GetAnimations())
                if (animation->GetName() &&
                    std::strncmp(animation->GetName(), prefix, std::strlen(prefix)) == 0)
                    return animation;
        return {};
    }
    static std::vector<GF::TAnimationPtr> Shown(const std::string& name) {
        std::vector<GF::TAnimationPtr> shown;
        for (const GF::TAnimationPtr& animation : Drawn(name))
            if (animation->IsVisible() && !animation->GetBoundingBox().IsEmpty()) shown.push_back(animation);
        return shown;
    }
    static bool Inside(const GF::TRect& box, TPoint<int> point) {
        return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
    }
    static std::string OwnName(const std::string& name) { return name.substr(name.rfind('.') + 1); }
    // The object the library pairs with the icon of that name; null when none.
    static const CIngridientInfo* ObjectWithIcon(const char* icon) {
        for (const auto& [key, object] : GetLibData().Ingridients)
            if (icon && !object.IconName.empty() && OwnName(object.IconName) == icon) return &object;
        return nullptr;
    }
    // The item's icon on its tab, which hosts the icon's shadow too.
    static GF::TAnimationPtr IconOf(const GF::TAnimationPtr& tab) {
        const GF::TSubstitutedContainerPtr place(tab->FindDrawable("_icon_place").Get());
        for (int i = 0; place && place->GetSubstituted(i); ++i)
            if (ObjectWithIcon(place->GetSubstituted(i)->GetName())) return place->GetSubstituted(i);
        return {};
    }
    // The drawn object an icon stands for.
    static GF::TAnimationPtr ObjectOf(const GF::TAnimationPtr& icon) {
        if (const CIngridientInfo* object = ObjectWithIcon(icon->GetName())) {
            const std::vector<GF::TAnimationPtr> shown = Shown(OwnName(object->Name));
            // Of two alike devices the one that is not at work.
            for (const GF::TAnimationPtr& candidate : shown)
                if (!Plays(candidate, "_work")) return candidate;
            if (!shown.empty()) return shown.front();
        }
        return {};
    }

    void Cook(CLevelRun& r) {
        const int frame = r.FrameNumber();
        std::vector<GF::TAnimationPtr> tabs = Shown("item");
        GF::TAnimationPtr open;
        bool rivals = false;
        for (const bool rival : {false, true})
            for (const char* name :
                 rival ? std::vector<const char*>{kRivalsSign}
                       : std::vector<const char*>(std::begin(kOwnSigns), std::end(kOwnSigns)))
                for (const GF::TAnimationPtr& sign : Shown(name))
                    for (const GF::TAnimationPtr& tab : tabs)
                        if (!open && Inside(sign->GetBoundingBox(), Centre(tab->GetBoundingBox()))) {
                            open = sign;
                            rivals = rival;
                        }
        if (!open || rivals) {
            // No order open, or the rival's: the player's own waiting sign is clicked.
            if (frame < m_signClickAt + 5 * gapFrames) return;
            for (const char* name : kOwnSigns)
                for (const GF::TAnimationPtr& sign : Shown(name))
                    if (sign != open) {
                        m_signClickAt = frame;
                        ClickAt(r, Centre(sign->GetBoundingBox()));
                        return;
                    }
            return;
        }
        // A sign still sliding in is waited for.
        const GF::TRect box = open->GetBoundingBox();
        const bool settled = open == m_open && box == m_openBox;
        m_open = open;
        m_openBox = box;
        if (!settled) return;
        tabs.erase(std::remove_if(tabs.begin(), tabs.end(),
                                  [&](const GF::TAnimationPtr& tab) {
                                      return !Inside(box, Centre(tab->GetBoundingBox()));
                                  }),
                   tabs.end());
        std::sort(tabs.begin(), tabs.end(), [](const GF::TAnimationPtr& a, const GF::TAnimationPtr& b) {
            return a->GetBoundingBox().top < b->GetBoundingBox().top;
        });
        // The heroine at work for this order: its gauge fills on the sign.
        for (const GF::TAnimationPtr& gauge : Shown("icon_fon"))
            if (Inside(box, Centre(gauge->GetBoundingBox())) && !Plays(gauge, "_hide_2")) return;
        GF::TAnimationPtr next;
        bool cooking = false;
        for (const GF::TAnimationPtr& tab : tabs) {
            const GF::TAnimationPtr icon = IconOf(tab);
            if (!icon || Plays(icon, "_stroke") || Plays(tab, "_stroke")) continue;
            // A device cooks it: it comes to the order by itself.
            if (Plays(icon, "_work")) {
                cooking = true;
                continue;
            }
            next = icon;
            break;
        }
        if (!next && cooking) return;
        if (!next) {
            // Every item brought: served by the Serve button, once.
            if (open == m_served && frame < m_servedAt + 10 * gapFrames) return;
            const std::vector<GF::TAnimationPtr> serve = Shown("item_delivery");
            if (serve.empty()) return;
            m_served = open;
            m_servedAt = frame;
            ClickAt(r, Centre(serve.front()->GetBoundingBox()));
            return;
        }
        // The item asked for again only when the first errand has had its time.
        if (next == m_asked && frame < m_askedAt + 15 * gapFrames) return;
        const GF::TAnimationPtr object = ObjectOf(next);
        if (!object) return;
        m_asked = next;
        m_askedAt = frame;
        ClickAt(r, Centre(object->GetBoundingBox()));
    }

    // The library's objects drawn on the scene.
    static std::vector<GF::TAnimationPtr> Things(const GF::HGENS::CScene& scene) {
        std::set<std::string> names;
        for (const auto& [key, object] : GetLibData().Ingridients) names.insert(OwnName(object.Name));
        std::vector<GF::TAnimationPtr> things;
        for (const GF::TAnimationPtr& animation : scene.GetAnimations())
            if (animation->GetName() && names.count(animation->GetName()) && animation->IsVisible())
                things.push_back(animation);
        return things;
    }

    // The bar's first item is carried to its place: pressed on, moved, let go.
    void PlaceItem(CLevelRun& r, const GF::TAnimationPtr& room) {
        const GF::TAnimationPtr bar = GF::HGENS::HostedAnimation(room, "_list");
        if (!bar) return;
        const GF::TRect barBox = bar->GetBoundingBox();
        const auto* scene = dynamic_cast<GF::HGENS::CScene*>(GetGameScene().Get());
        if (!scene) return;
        const std::vector<GF::TAnimationPtr> things = Things(*scene);
        for (const GF::TAnimationPtr& item : things) {
            const TPoint<float> at = item->GetPosition();
            if (!Inside(barBox, {static_cast<int>(at.x), static_cast<int>(at.y)})) continue;
            for (const GF::TAnimationPtr& place : things) {
                const TPoint<float> p = place->GetPosition();
                if (std::strcmp(place->GetName(), item->GetName()) != 0 || p.x >= 400.0f ||
                    Inside(barBox, {static_cast<int>(p.x), static_cast<int>(p.y)}))
                    continue;
                const bool taken =
                    std::any_of(things.begin(), things.end(), [&](const GF::TAnimationPtr& other) {
                        const TPoint<float> o = other->GetPosition();
                        return std::strcmp(other->GetName(), item->GetName()) == 0 &&
                               std::fabs(o.x - p.x - 400.0f) < 4.0f && std::fabs(o.y - p.y) < 4.0f;
                    });
                if (taken) continue;
                m_dragFrom = {static_cast<int>(at.x), static_cast<int>(at.y)};
                m_dragTo = {static_cast<int>(p.x) + 400, static_cast<int>(p.y)};
                m_dragStep = 1;
                Drag(r);
                Pressed(r.FrameNumber());
                return;
            }
        }
    }
    void Drag(CLevelRun& r) {
        if (m_dragStep == 1) {
            r.MoveMouse(m_dragFrom.x, m_dragFrom.y);
            r.Button(true, m_dragFrom.x, m_dragFrom.y);
        } else if (m_dragStep == 2) {
            r.MoveMouse(m_dragTo.x, m_dragTo.y);
        } else {
            r.Button(false, m_dragTo.x, m_dragTo.y);
        }
        m_dragStep = m_dragStep == 3 ? 0 : m_dragStep + 1;
        if (m_dragStep == 0) m_draggedAt = r.FrameNumber();
    }

    // A thing on one side that the other side lacks, 400 pixels away, is clicked where it is drawn.
    void SpotDifference(CLevelRun& r) {
        const auto* scene = dynamic_cast<GF::HGENS::CScene*>(GetGameScene().Get());
        if (!scene) return;
        const std::vector<GF::TAnimationPtr> things = Things(*scene);
        for (const GF::TAnimationPtr& thing : things) {
            const TPoint<float> at = thing->GetPosition();
            const bool twinned =
                std::any_of(things.begin(), things.end(), [&](const GF::TAnimationPtr& other) {
                    const TPoint<float> o = other->GetPosition();
                    return std::strcmp(other->GetName(), thing->GetName()) == 0 &&
                           std::fabs(std::fabs(o.x - at.x) - 400.0f) < 4.0f && std::fabs(o.y - at.y) < 4.0f;
                });
            const TPoint<int> point{static_cast<int>(at.x), static_cast<int>(at.y)};
            if (twinned || std::find(m_spotted.begin(), m_spotted.end(), point) != m_spotted.end()) continue;
            m_spotted.push_back(point);
            ClickAt(r, point);
            return;
        }
    }

    bool ReadTutorial(CLevelRun& r, int frame) {
        const GF::TAnimationPtr board = FindAnimation("hint_last_stage");
        if (!board || !board->IsVisible()) return false;
        if (frame < lastPress + 3 * gapFrames) return true;
        const bool lastPage = Plays(board, "_part_3");
        const GF::TAnimationPtr button =
            GF::HGENS::HostedAnimation(board, lastPage ? "_item_continue" : "_item_ok");
        if (!button || !button->IsVisible()) return true;
        mouse.Click(r, Centre(button->GetBoundingBox()), true);
        Pressed(frame);
        return true;
    }

    GF::TAnimationPtr m_asked, m_served, m_open;
    GF::TRect m_openBox{};
    int m_introAt = -1000, m_askedAt = -1000, m_servedAt = -1000, m_signClickAt = -1000;
    int m_dragStep = 0, m_draggedAt = -1000, m_helpFrames = 0;
    TPoint<int> m_dragFrom{}, m_dragTo{};
    std::vector<TPoint<int>> m_spotted;
};

}  // namespace KitchenPlay
