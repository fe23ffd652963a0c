/*
 * Keeps the column of customer orders (CZacaz) at the reception: arrival, selection, leaving, and
 * the slide of their signs into rows. StartSlide points m_step at UpdateLayout after each change
 * to the list or the selection. UpdateLayout eases every sign toward its row and returns m_step to
 * Update when slideTime is over, and Update ticks each customer's display and patience. Duel
 * customers are not ordinary: they open on arrival and are not closed by a change of selection,
 * and a rival's sign is never picked by a click.
 */
#include "game/kitchen/ReceptPanel.h"

#include <algorithm>

#include "engine/Hge.h"
#include "framework/core/Delegate.h"
#include "framework/core/Random.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/SoundNames.h"
#include "game/kitchen/FlyStrategies.h"
#include "game/kitchen/GameFieldBase.h"
#include "game/kitchen/HintRaise.h"

using GF::TAnimationPtr;
using GF::THolder;

namespace {

constexpr int kSelectSound = 6;
// Raised when the slide ends with two customers waiting.
constexpr int kTwoCustomersHint = 13;
// A quarter turn in radians, which a leaving sign turns through during its fall.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kThrowBeyondColumn = 100.0f;

bool IsOrdinary(const THolder<CZacaz>& customer) {
    return customer && customer->GetKind() != CZacaz::kDuelPlayerKind &&
           customer->GetKind() != CZacaz::kDuelRivalKind;
}

}  // namespace

CReceptPanel::~CReceptPanel() {
    m_customers.clear();
    m_selected.Reset();
    m_field.Reset();
}

THolder<CZacaz> CReceptPanel::OnClientCome(const COrderInfo& description) {
    PlaySoundByName(kSoundClientCome);
    const THolder<CZacaz> customer = CZacaz::Create(description, m_field);
    if (!customer) return {};
    // The duel player's customer goes to the front and takes the top row; every other customer
    // joins the end.
    if (customer->GetKind() == CZacaz::kDuelPlayerKind)
        m_customers.push_front(customer);
    else
        m_customers.push_back(customer);
    // A customer arriving while none is selected becomes the selected one.
    if (!m_selected) SelectCustomer(customer);
    // Duel customers open here and stay open, since a change of selection only closes ordinary
    // ones.
    if (!IsOrdinary(customer)) customer->Open();
    StartSlide();
    return customer;
}

void CReceptPanel::SelectCustomer(const THolder<CZacaz>& customer) {
    // Reselecting the same customer does nothing: no sound and no slide.
    if (customer == m_selected) return;
    PlayGameSound(kSelectSound);
    if (IsOrdinary(m_selected) && m_selected->IsOpen()) m_selected->Close();
    m_selected = customer;
    if (m_selected) m_selected->Open();
    if (m_field)
        if (const THolder<CDeliveryButton> button = m_field->GetDeliveryButton())
            button->SetEnabled(m_selected && m_selected->IsReadyToServe());
    // Opening and closing change row heights through openStep, so the column slides again.
    StartSlide();
}

THolder<CZacaz> CReceptPanel::FindCustomerAt(const GF::TPoint<float>& point) const {
    // Clicks at or left of clickLimitX never pick a customer, and the negated comparison also
    // rejects a NaN x.
    if (!(point.x > static_cast<float>(GetGameData().zacazParams.clickLimitX))) return {};
    for (const THolder<CZacaz>& customer : m_customers) {
        // Rival duel customers and customers without a sign are skipped; the first sign whose box
        // strictly contains the point wins.
        if (customer->GetKind() == CZacaz::kDuelRivalKind || !customer->GetSign()) continue;
        const GF::TRect box = customer->GetSign()->GetBoundingBox();
        if (static_cast<float>(box.left) < point.x && point.x < static_cast<float>(box.right) &&
            static_cast<float>(box.top) < point.y && point.y < static_cast<float>(box.bottom))
            return customer;
    }
    return {};
}

void CReceptPanel::ShowPanel(THolder<CZacaz> customer) {
    if (!customer) return;
    // Removed first, so a replacement selection comes from the remaining customers: the front one,
    // or none when the list is empty.
    m_customers.remove(customer);
    if (customer == m_selected)
        SelectCustomer(m_customers.empty() ? THolder<CZacaz>() : m_customers.front());
    else if (IsOrdinary(customer) && customer->IsOpen())
        customer->Close();
    customer->SetLeaving();

    const TAnimationPtr sign = customer->GetSign();
    if (sign) {
        const CGameData& data = GetGameData();
        const THolder<CFlyObject> flight = CFlyObject::Create();
        flight->AddAnimation(sign);
        flight->SetDuration(static_cast<float>(data.fieldParams.slideTime));
        CreateLineFloatStrategy(*flight, 0.0f, kQuarterTurn, EFloatTrack::Rotation);
        // The fall acceleration, 0.0005 or 0.0006, is picked at random for each sign.
        const float fall = static_cast<float>(GF::Rand() % 2 + 5) / 10000.0f;
        CreateFreeFallStrategy(*flight, sign->GetPosition(),
                               {data.zacazParams.columnX + kThrowBeyondColumn, 0.0f}, {0.0f, fall});
        // When the flight lands, OnIconLanded releases the sign's animation.
        flight->GetLandingEvent().Add(GF::CreateDelegate(this, &CReceptPanel::OnIconLanded));
        flight->Update(0.0f);
        if (m_field) m_field->AddFlyObject(flight);
    }
    // Only an ordinary customer's leaving slides the column again.
    if (IsOrdinary(customer)) StartSlide();
}

void CReceptPanel::OnIconLanded(THolder<CFlyObject> flight) {
    if (flight && flight->GetAnimation()) flight->ClearAnimations(true);
}

void CReceptPanel::StartSlide() {
    m_layoutTimer = 0.0f;
    m_step = &CReceptPanel::UpdateLayout;
}

void CReceptPanel::Update(const float& dt) {
    for (auto it = m_customers.begin(); it != m_customers.end();) {
        // The iterator moves on before the body runs, because ShowPanel may remove this customer
        // from the list and would invalidate an iterator still on it.
        const THolder<CZacaz> customer = *it++;
        customer->UpdateDisplay(dt);
        // Patience only runs while m_patienceRunning; a customer whose patience ends counts as
        // lost and leaves.
        if (m_patienceRunning && customer->UpdatePatience(dt)) {
            if (m_field) m_field->OnCustomerLost(customer->GetRecipe());
            ShowPanel(customer);
        }
    }
}

void CReceptPanel::UpdateLayout(const float& dt) {
    const CGameData& data = GetGameData();
    const float slide = static_cast<float>(data.fieldParams.slideTime);
    m_layoutTimer += dt;
    // The timer is clamped to slideTime, which ends the slide and hands m_step back to Update.
    if (slide < m_layoutTimer) {
        m_layoutTimer = slide;
        m_step = &CReceptPanel::Update;
        if (m_customers.size() == 2) RaiseHint(kTwoCustomersHint);
    }
    float k = 1.0f;
    // k is the share of the remaining gap closed this frame: with slide 500, a timer at 300 after
    // a dt of 100 gives k = 100/200 = 0.5. On the last frame the timer equals slide, k = 1, and
    // the signs land on their rows.
    if (m_layoutTimer != slide) k = std::min(dt / (slide - m_layoutTimer), 1.0f);
    GF::TPoint<float> target{data.zacazParams.columnX, data.zacazParams.firstRowY};
    for (const THolder<CZacaz>& customer : m_customers) {
        if (const TAnimationPtr sign = customer->GetSign()) {
            const GF::TPoint<float> p = sign->GetPosition();
            sign->SetPosition(p.x + k * (target.x - p.x), p.y + k * (target.y - p.y));
        }
        // Each customer takes one row, and an open customer takes openStep more.
        target.y += data.zacazParams.rowStep;
        if (customer->IsOpen()) target.y += data.zacazParams.openStep;
    }
}

void CReceptPanel::Clear() {
    // Customers are detached before the list lets go of them.
    for (const THolder<CZacaz>& customer : m_customers) customer->Detach();
    m_customers.clear();
    m_selected.Reset();
}

void CReceptPanel::Shutdown() {
    // Signs leave the scene and the field link is dropped before the customers detach; the list
    // itself is kept.
    for (const THolder<CZacaz>& customer : m_customers)
        if (const TAnimationPtr sign = customer->GetSign()) sign->Reset();
    m_field.Reset();
    for (const THolder<CZacaz>& customer : m_customers) customer->Detach();
}
