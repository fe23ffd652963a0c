/*
 * Plays the hand-over of a finished order, from the plate opening to the dish landing on the
 * order's list. Create counts the final item as done and lays a sign animation over the order's
 * sign. Start hides that sign, plays the serve sound and opens the field's plate with a picture of
 * the recipe's dish seated in it. Update then runs once per frame. When the plate has finished
 * opening, it flies the dish toward the list, places it there on landing and shows the reward.
 * After the configured show time it tells the field and sets m_done. Update reads m_open and
 * m_landed, which Start sets, so Start must run before Update.
 */
#include "game/kitchen/ShowZacazAction.h"

#include "engine/Hge.h"
#include "framework/scene/IScene.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/kitchen/FlyStrategies.h"
#include "game/kitchen/GameFieldBase.h"
#include "game/kitchen/GameScene.h"
#include "game/kitchen/ReceptPanel.h"
#include "game/kitchen/Zacaz.h"

using GF::TAnimationPtr;
using GF::THolder;
using GF::TPoint;

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kServeSound = 7;
constexpr int kSignAbove = 110;
// The plate's drawable that holds the dish while the plate opens.
constexpr unsigned kDishPlace = 2;
// Where the dish goes when the order's list has already gone.
const TPoint<float> kOffScreen{900.0f, 0.0f};

}  // namespace

// A null order still yields an action; its Start and Update only set m_done.
THolder<CShowZacazAction> CShowZacazAction::Create(const THolder<CZacaz>& order) {
    THolder<CShowZacazAction> action(new CShowZacazAction);
    action->m_order = order;
    if (!order) return action;
    // Counted as one more item done, and flagged where the order has such a flag.
    order->SetItemDone(CZacaz::kNoItem);
    const THolder<GF::IScene> scene = GetGameScene();
    const TAnimationPtr at = order->GetSign();
    // The sign is made only when a game scene exists. It takes the order sign's position and is
    // drawn kSignAbove layers over it.
    action->m_sign = scene ? scene->CreateAnimation("interfaces.sign") : TAnimationPtr();
    if (action->m_sign && at) {
        action->m_sign->SetPosition(at->GetPosition());
        action->m_sign->SetLayer(at->GetLayer() + kSignAbove);
        action->m_sign->Play("all", 1, true);
    }
    return action;
}

CShowZacazAction::~CShowZacazAction() = default;

// Hides and lets go of the sign made by Create, so that it does not stay over the order while the
// dish flies.
void CShowZacazAction::Start() {
    if (m_sign) {
        m_sign->Play("_hide", 1, true);
        m_sign.Reset();
    }
    PlayGameSound(kServeSound);
    const THolder<CGameFieldBase> field = m_order ? m_order->GetField() : THolder<CGameFieldBase>();
    // Without a field there is no plate to open and no flight to start, so the action ends at
    // once.
    if (!field) {
        m_done = true;
        return;
    }
    const THolder<GF::IScene> scene = GetGameScene();
    const TAnimationPtr plate = field->GetPlateAnimation();
    // The dish picture is the animation named by the recipe's Picture.
    m_dish = scene ? scene->CreateAnimation(m_order->GetRecipe().Picture) : TAnimationPtr();
    if (plate) {
        plate->Play("_open", 0, false);
        // The open phase starts from time 10 rather than from its beginning.
        plate->PlayFrom(10.0f);
        const GF::TSubstitutedContainerPtr place(plate->GetDrawable(kDishPlace).Get());
        // If the plate has no container for the dish, the dish is taken off the scene and dropped
        // so no loose picture remains. The flight then carries nothing.
        if (!place && m_dish) {
            hgeLog("CShowZacazAction: the plate has no place for the dish");
            m_dish->Reset();
            m_dish.Reset();
        }
        if (m_dish) m_dish->SetContainer(place, true);
        // A zero step applies the new phase and container at once, before the first frame is
        // drawn.
        plate->Update(0.0f);
    }
    if (m_dish) m_dish->Update(0.0f);
    m_timer = 0.0f;
    m_open = true;
    m_landed = false;
    // The field's delivery button stays off for the whole hand-over, so the same order cannot be
    // served twice.
    if (const THolder<CDeliveryButton> serve = field->GetDeliveryButton()) serve->SetEnabled(false);
}

// Builds the dish's flight. It starts where the dish sits in the plate and ends at the list's dish
// place, or off screen when the list has already gone. The flight has a linear track from 1 to
// 0.5, one full turn of rotation and a parabolic path, and it is handed to the field.
void CShowZacazAction::StartDishFlight() {
    const THolder<CGameFieldBase> field = m_order->GetField();
    m_flight = CFlyObject::Create();
    m_flight->SetDuration(GetGameData().fieldParams.flyTime);
    // The plate's position is only a fallback start point; a dish that exists starts from its own
    // position.
    TPoint<float> from =
        field && field->GetPlateAnimation() ? field->GetPlateAnimation()->GetPosition() : TPoint<float>{};
    if (m_dish) {
        from = m_dish->GetPosition();
        // The dish is taken out of the plate's container so the flight moves it freely.
        m_dish->SetContainer({}, false);
        m_flight->AddAnimation(m_dish);
    }
    TPoint<float> to = kOffScreen;
    const TAnimationPtr list = m_order->GetList();
    // A list that is still playing gives the target point and then starts hiding, so the dish
    // lands while the list leaves.
    if (list && !list->IsFinished()) {
        if (const GF::TSubstitutedContainerPtr place{list->FindDrawable("_recept_place").Get()})
            to = {place->GetTransform().x, place->GetTransform().y};
        list->Play("_hide", 0, false);
    }
    CreateLineStrategy(*m_flight, 1.0f, 0.5f);
    CreateLineFloatStrategy(*m_flight, 0.0f, 2.0f * kPi, EFloatTrack::Rotation);
    // The bend: a quadratic curve whose control point lies between the ends, nearer the start's
    // height; the parabola passes through the curve's middle.
    const TPoint<float> control{from.x * 0.5f + to.x * 0.5f, from.y * 0.75f + to.y * 0.25f};
    // Example: with from (0,0) and to (100,100), control is (50,25) and middle = (0,0) + (25,12.5)
    // + (25,25) = (50,37.5).
    const TPoint<float> middle = from * 0.25f + control * 0.5f + to * 0.25f;
    CreateParabolaStrategy(*m_flight, from, middle, to);
    m_flight->Update(0.0f);
    if (field) field->AddFlyObject(m_flight);
}

// The whole hand-over advances here. The flight starts once the plate has opened, and the dish
// lands either when the flight stops or when the order leaves while open. The action finishes
// after the show time, or at once when cut short.
void CShowZacazAction::Update(const float& dt) {
    if (!m_order) {
        m_done = true;
        return;
    }
    const THolder<CGameFieldBase> field = m_order->GetField();
    const TAnimationPtr plate = field ? field->GetPlateAnimation() : TAnimationPtr();
    const int32_t kind = m_order->GetKind();
    m_timer += dt;
    // The flight starts on the first update at which the plate is missing or has finished opening;
    // m_flight then keeps it from starting again.
    if (!m_flight && (!plate || plate->IsFinished())) {
        StartDishFlight();
        if (plate) plate->Play("_closed", 0, false);
    }
    bool cutShort = false;
    if (m_flight && m_flight->IsRunning()) {
        // This runs on every update during the flight. GiveAllBonuses empties the offers, so only
        // the first call hands any over.
        if (!CZacaz::IsDuel(kind)) m_order->GiveAllBonuses();
        // A customer leaving mid-flight ends the hand-over in this same update. The recipe panel
        // shows, the dish gets an opacity track, the reward shows (not for the duel rival) and the
        // flight stops.
        if (m_order->IsLeaving() && m_open) {
            cutShort = true;
            m_open = false;
            if (field && field->GetReceptPanel()) field->GetReceptPanel()->ShowPanel(m_order);
            CreateLineFloatStrategy(*m_flight, m_dish ? m_dish->GetOpacity() : 1.0f, 1.0f);
            if (kind != CZacaz::kDuelRivalKind) m_order->ShowReward();
            m_done = true;
            m_flight->SetRunning(false);
            m_landed = true;
        }
    }
    // A flight that stopped by itself lands the dish on the list at full opacity. The show timer
    // restarts from 0 at this point.
    if (m_flight && !m_flight->IsRunning() && !m_landed) {
        m_timer = 0.0f;
        m_landed = true;
        if (m_dish) m_dish->SetOpacity(1.0f);
        m_order->PlaceDish(m_dish);
        if (kind != CZacaz::kDuelRivalKind) m_order->ShowReward();
    }
    // Until the dish has landed there is nothing more to count.
    if (!m_landed) return;
    m_timer += dt;
    // A hand-over cut short is over now: this is its last update, so a duel side's next order comes
    // at once rather than after a show time it will not wait for, and the customer it already let
    // go is not let go again.
    if (!cutShort && m_timer <= static_cast<float>(GetGameData().zacazParams.value2)) return;
    // Duel orders report their kind to the field when they end, whether or not the end was cut
    // short.
    if (field && CZacaz::IsDuel(kind)) field->OnSpecialCustomer(kind);
    if (!cutShort && field && field->GetReceptPanel()) field->GetReceptPanel()->ShowPanel(m_order);
    m_done = true;
}
