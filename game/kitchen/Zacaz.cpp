/*
 * Runs one customer's order on the kitchen screen, from its sign to its reward. Create looks up
 * the order's recipe, and the constructor builds the sign with its list, reward text, mood bar or
 * frame, portrait, bonus offers and delivery button. Each frame, UpdateDisplay and UpdatePatience
 * lower the mood, move the shown points and scroll the item tabs. The kitchen reports progress
 * through SetItemWorking, SetItemDone and PutItem. Once every item is put, CompleteIfAllPut either
 * enables delivery or has the field serve a bonus customer at once. Open builds the item tabs on
 * first showing, and Detach, also run on destruction, takes the order's own objects off the scene.
 */
#include "game/kitchen/Zacaz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Hge.h"
#include "framework/core/Random.h"
#include "framework/gui/LayoutItem.h"
#include "framework/scene/IScene.h"
#include "framework/scene/ISprite.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "framework/scene/ITextSprite.h"
#include "game/app/FilterSpriteManager.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/ResourceText.h"
#include "game/app/TruncateToInt.h"
#include "game/kitchen/GameFieldBase.h"
#include "game/kitchen/GameScene.h"

using GF::TAnimationPtr;
using GF::THolder;
using GF::HGENS::HostedAnimation;

namespace {

// Below this mood only the low-mood step lowers it (and only while the panel lets patience run).
constexpr float kLowMood = 0.225f;
constexpr float kAngryMood = 0.2f;
// Mood levels at which the background and portrait move to their second and third pictures.
constexpr float kSecondPicture = 0.625f;
constexpr float kThirdPicture = 0.275f;
// An offer needs this much level time left, and its icon starts hiding this long before it expires.
constexpr float kOfferTimeLeftMs = 10000.0f;
constexpr float kOfferHideSeconds = 5.0f;
constexpr int kOrderCompleteSound = 15;
// The player's float variable that holds the level's outcome; a duel is over once it is set.
constexpr int32_t kOutcomeVariable = 5;
constexpr float kTabX = 35.0f;
constexpr float kFirstTabY = -15.0f;
constexpr uint32_t kLabelColour = 0xFF880000;
constexpr uint32_t kDimLabelColour = 0xFF999999;
constexpr uint32_t kBonusTabColour = 0xFF00BB00;
constexpr float kFinishedStrokeSpeed = 3.0f;
constexpr float kRewardShowStep = 10.0f;
constexpr int kSignLayerAboveOverlay = 100;
constexpr int kOfferIconLayer = 1000;

// Returns a null container for a null animation or one without the named drawable.
GF::TSubstitutedContainerPtr Place(const TAnimationPtr& animation, const char* name) {
    return GF::TSubstitutedContainerPtr(animation ? animation->FindDrawable(name).Get() : nullptr);
}

// The object follows the place, standing where the place is plus its present offset.
void AttachTo(const TAnimationPtr& object, const GF::TSubstitutedContainerPtr& place) {
    if (object && place) object->SetContainer(place, true);
}

// Formats one decimal, for example 9.96 as "10.0".
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void SetTextColour(const TAnimationPtr& animation, const char* name, uint32_t colour) {
    const GF::TTextSpritePtr text(animation ? animation->FindDrawable(name).Get() : nullptr);
    if (text) text->SetColor(colour);
}

// Returns null for a bonus id the levels data does not list.
const CBonusInfo* FindBonus(int32_t id) {
    const auto& table = GetLevelsData().Bonuses;
    const auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// Returns null without a field or for an unknown recipe. The order keeps a pointer into the levels
// data's recipe table, so that table must outlive it.
THolder<CZacaz> CZacaz::Create(const COrderInfo& order, const THolder<CGameFieldBase>& field) {
    if (!field) {
        hgeLog("CZacaz::Create: no field for the order of \"%s\"", order.Recept.c_str());
        return {};
    }
    const auto& recipes = GetLevelsData().Recepts;
    const auto recipe = recipes.find(order.Recept);
    if (recipe == recipes.end()) {
        hgeLog("CZacaz::Create: no recipe \"%s\"; the customer stays away", order.Recept.c_str());
        return {};
    }
    return THolder<CZacaz>(new CZacaz(order, recipe->second, field));
}

// The sign is made first because the list, reward text, status, portrait and delivery button are
// all found on it. The patience values are set before CreateStatus, which places offer icons by
// them.
CZacaz::CZacaz(const COrderInfo& order, const CReceptInfo& recipe, const THolder<CGameFieldBase>& field)
    : m_order(order), m_kind(order.Kind), m_field(field), m_recipe(&recipe) {
    const CGameData& data = GetGameData();
    m_tabOffset = data.zacazParams.tabOffset;
    CreateSign();
    m_orderPatience = order.PatienceSeconds;
    m_waitingPatience = order.WaitSeconds;
    m_portraitNumber = order.Portrait;
    if (m_sign) {
        m_sign->SetLayer(data.overlayLayer + kSignLayerAboveOverlay);
        m_sign->SetRotation(0.0f);
        m_sign->SetPosition(data.zacazParams.signX, data.zacazParams.signY);
        m_sign->SetVisible(true);
        m_sign->Play("_idle", 0, false);
        m_sign->Update(0.0f);
    }
    m_list = HostedAnimation(m_sign, "_list");
    ShowRecipeTitle();
    if (m_list) {
        m_list->ShowTime(0.0f);
        m_list->SetVisible(false);
    }
    m_rewardText = HostedAnimation(m_sign, "_many");
    if (m_rewardText) m_rewardText->SetVisible(false);
    m_itemCount = static_cast<int>(recipe.Items.size());
    // One done flag per recipe item, all unset.
    m_doneFlags.assign(recipe.Items.size(), false);
    CreateStatus();
    CreatePortrait();
    // Moves the mood picture one stage on before any mood is lost.
    AdvanceMoodPicture();
    if (const TAnimationPtr delivery = HostedAnimation(m_sign, "_item_delivery")) {
        m_deliveryButton = CDeliveryButton::Create(delivery, true);
        if (m_deliveryButton) m_deliveryButton->SetEnabled(false);
        delivery->Stop();
    }
    SetRingState(0);
    float tips = 0.0f;
    // The shown points start at the reward for the current mood, so UpdateDisplay does not have to
    // climb to it.
    ComputeReward(m_pointsShown, tips);
    if (m_sign) m_sign->SetText("_points", GF::Utf8ToUtf16(OneDecimal(m_pointsShown)));
}

CZacaz::~CZacaz() {
    Detach();
}

// --- The customer and the order ---

void CZacaz::UpdateDisplay(const float& dt) {
    if (m_portrait && m_portrait->IsFinished()) {
        if (m_blinkTimer <= 0.0f) {
            m_blinkTimer = static_cast<float>(GF::Rand() % 4000) + 3000.0f;
            m_portrait->Play(m_blinkPhase.c_str(), 0, false);
        } else {
            m_blinkTimer -= dt;
        }
    }
    if (m_sign) {
        if (m_kind == kBonusKind) {
            // The hand-over counts one more done than the items: the card never goes below none.
            m_sign->SetTextNumber("_points", std::max(0, m_itemCount - m_itemsDone));
        } else {
            float target = 0.0f, tips = 0.0f;
            ComputeReward(target, tips);
            // Truncated to tenths, so 9.87 becomes 9.8 and 9.9 becomes 9.9 before the snap below.
            target = std::trunc(target * 10.0f) / 10.0f;
            if (target != m_pointsShown && dt != 0.0f) {
                if (target > 9.88f && target < 10.0f) target = 10.0f;
                const float d = target - m_pointsShown;
                // The shown points move at most dt × 0.01 toward the target per update. With dt
                // 100 a gap of 2.5 shrinks by 1 per update; smaller gaps close at once.
                if (d != 0.0f) m_pointsShown += std::copysign(std::min(std::fabs(d), dt * 0.01f), d);
                m_sign->SetText("_points", GF::Utf8ToUtf16(OneDecimal(m_pointsShown)));
            }
        }
    }
    // The mood bar only falls while the customer waits for its order, using the order patience
    // when the sign is open and the waiting patience otherwise. Below kLowMood, UpdatePatience
    // takes over.
    if (m_moodBar && m_itemsDone < m_itemCount + 1) {
        if (m_mood > kLowMood) LowerMood(dt, m_open ? m_orderPatience : m_waitingPatience);
        // The bar shows the mood lost. Example: mood 0.75 with a bar length of 2 shows time 0.5.
        m_moodBar->ShowTime((1.0f - m_mood) * m_moodBarLength);
        UpdateOffers();
    }
    // Each call advances one stage, so a mood that drops past both thresholds moves its picture
    // over two updates.
    if ((m_mood <= kSecondPicture && m_pictureStage <= 1) || (m_mood <= kThirdPicture && m_pictureStage <= 2))
        AdvanceMoodPicture();
    if (!m_angry && m_mood < kAngryMood) m_angry = true;
    if (m_deliveryButton && m_deliveryButton->IsEnabled()) {
        m_deliveryButton->Update(dt);
        if (m_busy || m_detached) m_deliveryButton->SetEnabled(false);
    }
    // Tabs scroll only on an open sign whose own animation has finished.
    if (m_scrollTime > 0.0f && m_open && m_sign && m_sign->IsFinished()) UpdateScroll(dt);
}

// Only the mood bar's fall brings a customer down to the low mood: a customer without a bar (the
// bonus customer, the duel's, any other kind without one) keeps its mood and never leaves by
// impatience; the level waits for it to be served.
bool CZacaz::UpdatePatience(const float& dt) {
    if (m_mood <= kLowMood && m_itemsDone < m_itemCount + 1) {
        LowerMood(dt, m_orderPatience);
        if (!m_lowMood) {
            m_lowMood = true;
            // The first fall into low mood switches the rings to "_bed", because SetRingState(0)
            // reads m_lowMood.
            SetRingState(0);
        }
    }
    return m_mood <= 0.0f;
}

// Patience of 0 or less empties the mood at once rather than dividing by it; a held patience factor
// holds every mood.
void CZacaz::LowerMood(const float& dt, int32_t patience) {
    const float factor = GetGameData().bonusParams.patienceFactor;
    if (factor == 0.0f || std::isnan(factor)) return;
    if (patience <= 0)
        m_mood = 0.0f;
    else
        m_mood -= dt * factor / (static_cast<float>(patience) * 1000.0f);
    // Clamps to 0 to 1; the negated test also turns a NaN mood into 0.
    if (!(m_mood > 0.0f)) m_mood = 0.0f;
    if (m_mood > 1.0f) m_mood = 1.0f;
}

// Requires a reserve, an idle, open order and every item done. When the current item is the last,
// every item must also be put.
bool CZacaz::IsReadyToServe() const {
    return m_readyReserve > 0.0f && !m_busy && m_open && m_itemsDone == m_itemCount &&
           (m_currentItem != m_itemCount - 1 || m_itemsPut == m_itemCount);
}

// Returns null outside 0 to m_itemCount − 1, so callers may pass kNoItem or -1.
const CReceptItemInfo* CZacaz::GetItemRecord(int item) const {
    if (item < 0 || item >= m_itemCount) return nullptr;
    return &m_recipe->Items[static_cast<std::size_t>(item)];
}

const CIngridientInfo* CZacaz::Ingredient(int item) const {
    const CReceptItemInfo* record = GetItemRecord(item);
    return record ? GetLibData().FindIngridient(record->Name) : nullptr;
}

bool CZacaz::IconVisible(int item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= m_itemIcons.size()) return false;
    const TAnimationPtr& icon = m_itemIcons[static_cast<std::size_t>(item)];
    return icon && icon->IsVisible();
}

// A non-zero Value marks an item that must be cooked; SetItemWorking turns it into a work time
// through cookFactor.
bool CZacaz::ItemNeedsWork(int item) const {
    const CReceptItemInfo* record = GetItemRecord(item);
    return record && record->Value != 0;
}

// The current item needs this ingredient now, counting the items by `count` (done or put).
bool CZacaz::MatchesCurrent(const CIngridientInfo& info, int count) const {
    const CReceptItemInfo* item = GetItemRecord(m_currentItem);
    return item && info.Kind != 0 && m_currentItem == count && !m_busy &&
           MatchesReceptItem(info, *item, GetLibData()) && IconVisible(m_currentItem) &&
           !m_doneFlags[static_cast<std::size_t>(m_currentItem)];
}

bool CZacaz::CanUseIngredient(const CIngridientInfo& info) const {
    const CReceptItemInfo* item = GetItemRecord(m_currentItem);
    return item && info.Kind != 0 && MatchesReceptItem(info, *item, GetLibData()) &&
           IconVisible(m_currentItem) && !m_doneFlags[static_cast<std::size_t>(m_currentItem)];
}

int CZacaz::FindCurrentItem(const std::string& name) const {
    const CIngridientInfo* info = GetLibData().FindIngridient(name);
    return info && MatchesCurrent(*info, m_itemsDone) ? m_currentItem : -1;
}

// Tries the current item first, counted by puts. Ingredients of Kind 0 may also go to an earlier
// item that is not done, is visible and has exactly this name.
int CZacaz::FindItemToPut(const std::string& name) const {
    const CIngridientInfo* info = GetLibData().FindIngridient(name);
    if (!info) return -1;
    if (MatchesCurrent(*info, m_itemsPut)) return m_currentItem;
    if (info->Kind != 0) return -1;
    for (int i = 0; i < std::min(m_currentItem, m_itemCount); ++i)
        if (!m_doneFlags[static_cast<std::size_t>(i)] && GetItemRecord(i)->Name == name && IconVisible(i))
            return i;
    return -1;
}

// kNoItem only counts. In duels, each count may pay the offer tied to that item number.
void CZacaz::SetItemDone(int item) {
    if (item >= 0 && static_cast<std::size_t>(item) < m_doneFlags.size())
        m_doneFlags[static_cast<std::size_t>(item)] = true;
    ++m_itemsDone;
    if (IsDuel(m_kind)) PayItemOffer();
}

void CZacaz::PutItem(int item) {
    if (item < 0 || item >= m_itemCount) return;
    m_doneFlags[static_cast<std::size_t>(item)] = true;
    ++m_itemsPut;
    if (static_cast<std::size_t>(item) < m_itemTabs.size())
        RemoveTab(m_itemTabs[static_cast<std::size_t>(item)]);
    // A cooked item strikes its label and moves on to the next item to cook. A ready item lights
    // the current item's icon once the puts have reached it.
    if (ItemNeedsWork(item)) {
        StrikeLabel();
        SelectNextItem(item);
    } else if (m_itemsPut == m_currentItem && m_currentItem < m_itemCount) {
        ShowItemIcon(m_currentItem, *GetItemRecord(m_currentItem), ItemNeedsWork(m_currentItem), true, false);
    }
    // Serving a bonus customer may let it go at once: keep it alive until the end of this call.
    const THolder<CZacaz> self(this);
    CompleteIfAllPut();
    StrokeItem(item);
}

// Acts only when the last item has just been put.
void CZacaz::CompleteIfAllPut() {
    if (m_itemsPut != m_itemCount) return;
    PlayGameSound(kOrderCompleteSound);
    SetRingState(1);
    if (m_kind == kBonusKind) {
        // The bonus customer needs no delivery; the field serves it at once, which is why PutItem
        // holds a reference.
        if (m_field) m_field->ServeCustomer(THolder<CZacaz>(this));
        return;
    }
    // A player's duel order whose outcome is already set gets no delivery button.
    if (!(m_kind == kDuelPlayerKind && GetCurrentPlayer().floatVars[kOutcomeVariable] != 0.0f)) {
        if (m_deliveryButton) m_deliveryButton->SetEnabled(true);
        if (m_open && !m_busy && m_kind != kDuelRivalKind && m_field)
            if (const THolder<CDeliveryButton> button = m_field->GetDeliveryButton())
                button->SetEnabled(true);
    }
    StrikeLabel();
}

// Ready items after the finished one have their icons shown active, and the first item needing
// work becomes current. It is lit only if it directly follows the finished item. With none left,
// m_currentItem is m_itemCount. Example: after item 0, with item 1 ready and item 2 needing work,
// item 1 is shown and item 2 becomes current unlit.
void CZacaz::SelectNextItem(int finished) {
    m_currentItem = m_itemCount;
    for (int i = std::max(finished + 1, 0); i < m_itemCount; ++i) {
        const CReceptItemInfo& item = *GetItemRecord(i);
        if (item.Value == 0) {
            ShowItemIcon(i, item, false, true, false);
            continue;
        }
        m_currentItem = i;
        if (i == finished + 1) ShowItemIcon(i, item, true, true, false);
        break;
    }
}

// --- Bonus offers ---

void CZacaz::AddOffer(const CLevelBonusEntry& entry) {
    const CBonusInfo* bonus = FindBonus(entry.BonusId);
    if (!bonus) {
        hgeLog("CZacaz: no bonus %d to offer", entry.BonusId);
        return;
    }
    const THolder<GF::IScene> scene = GetGameScene();
    const TAnimationPtr icon = scene ? scene->CreateAnimation(bonus->AnimationName) : TAnimationPtr();
    if (!icon) {
        hgeLog("CZacaz: no icon \"%s\" for bonus %d; not offered", bonus->AnimationName.c_str(),
               entry.BonusId);
        return;
    }
    m_offers.push_back(entry);
    icon->SetLayer(kOfferIconLayer);
    icon->Play("_show", 0, false);
    if (IsDuel(m_kind)) {
        // Paid by item and shown only then; until then it has no place on the sign.
        icon->SetVisible(false);
    } else {
        // With no patience the offer is as good as expired: its icon stands at the bar's left end.
        const float position = m_orderPatience > 0 ? entry.Time / static_cast<float>(m_orderPatience) : 0.0f;
        // Example: Time 15 with patience 30 puts the icon halfway along the bar.
        PlaceOnStatus(icon, position);
    }
    m_offerIcons.push_back(icon);
    int32_t& counter = m_field->OfferCounter();
    const float left = m_field->GetLevel()->Duration - m_field->GetElapsed();
    // The field's open offer counter rises by one, but in the last kOfferTimeLeftMs of the level
    // it is set to 2.
    counter = (left < kOfferTimeLeftMs ? 1 : counter) + 1;
}

void CZacaz::EndOffer() {
    if (!m_field) return;
    const CLevelInfo* level = m_field->GetLevel();
    const float left = level ? level->Duration - m_field->GetElapsed() : 0.0f;
    int32_t& counter = m_field->OfferCounter();
    // This mirrors AddOffer: the counter is decremented, or set to 0 near the level's end.
    counter = (left < kOfferTimeLeftMs ? 1 : counter) - 1;
}

void CZacaz::RemoveOffer(std::size_t k) {
    if (k < m_offerIcons.size()) m_offerIcons.erase(m_offerIcons.begin() + static_cast<std::ptrdiff_t>(k));
    if (k < m_offers.size()) m_offers.erase(m_offers.begin() + static_cast<std::ptrdiff_t>(k));
}

// Only the newest offer is checked. waited = (1 − mood) × patience, so mood 0.5 with patience 30
// gives 15. The icon starts hiding when Time < waited + 5, and the offer expires when Time <
// waited.
void CZacaz::UpdateOffers() {
    if (m_offers.empty()) return;
    const float waited = (1.0f - m_mood) * static_cast<float>(m_orderPatience);
    const CLevelBonusEntry& last = m_offers.back();
    const TAnimationPtr icon = m_offerIcons.back();
    if (last.Time < waited + kOfferHideSeconds && icon && icon->IsFinished()) icon->Play("_hide", -1, false);
    if (last.Time < waited) {
        EndOffer();
        if (icon) icon->Reset();
        RemoveOffer(m_offers.size() - 1);
    }
}

void CZacaz::GiveAllBonuses() {
    // Copies are taken and the lists emptied first, so repeated calls during the hand-over give
    // each bonus only once.
    const std::vector<CLevelBonusEntry> offers = m_offers;
    const std::vector<TAnimationPtr> icons = m_offerIcons;
    m_offers.clear();
    m_offerIcons.clear();
    for (std::size_t k = 0; k < offers.size(); ++k) {
        EndOffer();
        const CBonusInfo* bonus = FindBonus(offers[k].BonusId);
        if (!bonus || !m_field) continue;
        if (icons[k]) icons[k]->SetContainer({}, false);  // off the sign, where it stands
        m_field->AddBonus(*bonus, icons[k], THolder<CZacaz>(this));
    }
}

// Pays the offer whose Time equals the index of the item just done. For example, the third item
// done pays Time 2. The oldest bonus tab is dropped whether or not the bonus is still known.
void CZacaz::PayItemOffer() {
    const float item = static_cast<float>(m_itemsDone - 1);
    const auto offer = std::find_if(m_offers.begin(), m_offers.end(),
                                    [item](const CLevelBonusEntry& entry) { return entry.Time == item; });
    if (offer == m_offers.end()) return;
    const std::size_t k = static_cast<std::size_t>(offer - m_offers.begin());
    EndOffer();
    const CBonusInfo* bonus = FindBonus(offer->BonusId);
    const TAnimationPtr icon = m_offerIcons[k];
    DropOldestBonusTab();
    RemoveOffer(k);
    if (!bonus || !m_field) return;
    if (icon) icon->SetVisible(true);
    m_field->AddBonus(*bonus, icon, THolder<CZacaz>(this));
}

void CZacaz::DropOldestBonusTab() {
    if (m_bonusTabs.empty()) return;
    const TAnimationPtr tab = m_bonusTabs.front();
    if (tab) tab->SetOpacity(0.0f);
    RemoveTab(tab);
    m_bonusTabs.pop_front();
}

// Drops the oldest bonus tab and withdraws the newest offer, taking its icon off the scene.
void CZacaz::DropBonus() {
    DropOldestBonusTab();
    if (m_offers.empty()) return;
    EndOffer();
    if (const TAnimationPtr icon = m_offerIcons.back()) icon->Reset();
    RemoveOffer(m_offers.size() - 1);
}

// --- Reward ---

void CZacaz::ComputeReward(float& points, float& tips) const {
    points = m_mood * 7.0f + 3.0f;
    tips = 0.0f;
    if (m_recipe)
        tips =
            m_recipe->Tips != 0 ? static_cast<float>(m_recipe->Tips) : static_cast<float>(m_itemCount) * 0.5f;
    points *= GetGameData().bonusParams.qualityFactor;
}

// Adds points plus tips to the field's score on every call. The reward text only becomes visible
// on an open sign.
void CZacaz::ShowReward() {
    float points = 0.0f, tips = 0.0f;
    ComputeReward(points, tips);
    m_rewardShown = true;
    if (m_rewardText) {
        m_rewardText->SetText("_many", ResourceText("bals") + u" " + GF::Utf8ToUtf16(OneDecimal(points)));
        m_rewardText->SetText(
            "_tips",
            tips != 0.0f ? ResourceText("tips_many") + u" " + GF::Utf8ToUtf16(OneDecimal(tips)) : u" ");
        if (m_open) m_rewardText->SetVisible(true);
        m_rewardText->Play("_show", 0, false);
        // Steps the show animation kRewardShowStep ahead at once.
        m_rewardText->Update(kRewardShowStep);
    }
    if (m_field) m_field->AddScore(points + tips);
}

// Every object the order placed on its sign leaves the scene with it, so that a sign thrown away or
// a level ended leaves nothing behind; the objects of others riding on the mood bar are only let go.
void CZacaz::Detach() {
    m_detached = true;
    const auto unlink = [](TAnimationPtr& animation) {
        if (animation) animation->Reset();
        animation.Reset();
    };
    // The list, item tabs, icons, labels, reward text and delivery button are only let go. The
    // portrait, dish, tabs, progress, bar, frame and offer icons are also taken off the scene.
    m_list.Reset();
    unlink(m_portrait);
    unlink(m_dish);
    for (TAnimationPtr& tab : m_tabs) unlink(tab);
    for (TAnimationPtr& tab : m_itemTabs) tab.Reset();
    for (TAnimationPtr& icon : m_itemIcons) icon.Reset();
    for (TAnimationPtr& label : m_labels) label.Reset();
    m_bonusTabs.clear();
    unlink(m_workProgress);
    m_field.Reset();
    unlink(m_moodBar);
    unlink(m_frame);
    for (TAnimationPtr& icon : m_offerIcons) unlink(icon);
    m_statusObjects.clear();
    m_rewardText.Reset();
    m_itemPlace.Reset();
    m_deliveryButton.Reset();
}

// --- The order sign ---

TAnimationPtr CZacaz::MakeOnSignScene(const std::string& name) {
    // Objects are made in the sign's own scene, so they fail quietly when there is no sign.
    const THolder<GF::IScene> scene = m_sign ? m_sign->GetScene() : THolder<GF::IScene>();
    const TAnimationPtr made = scene ? scene->CreateAnimation(name) : TAnimationPtr();
    if (!made) hgeLog("CZacaz: no \"%s\" for the order sign", name.c_str());
    return made;
}

void CZacaz::CreateSign() {
    const char* name = m_kind == kBonusKind        ? "bonus.zakaz_bonus"
                       : m_kind == kDuelPlayerKind ? "interfaces.zakaz_2"
                       : m_kind == kDuelRivalKind  ? "interfaces.zakaz_3"
                                                   : "interfaces.zakaz";
    const THolder<GF::IScene> scene = GetGameScene();
    m_sign = scene ? scene->CreateAnimation(name) : TAnimationPtr();
    if (!m_sign) hgeLog("CZacaz: no order sign \"%s\"", name);
    // The bonus sign uses its own tab offset, which limits how far down tabs show.
    if (m_kind == kBonusKind) m_tabOffset = GetGameData().zacazParams.bonusTabOffset;
}

void CZacaz::CreateStatus() {
    // The mood bar exists for kinds 0, 3 and 4, and the frame for kinds 3 and 4 and duels. A kind
    // without a bar never loses mood.
    const bool bar = m_kind == 0 || m_kind == 3 || m_kind == 4;
    const bool frame = m_kind == 3 || m_kind == 4 || IsDuel(m_kind);
    if (bar) m_moodBar = MakeOnSignScene("interfaces.progress_new");
    if (frame) {
        const THolder<GF::IScene> scene = GetGameScene();
        m_frame = scene ? scene->CreateAnimation("interfaces.ramka_1") : TAnimationPtr();
    }
    if (m_moodBar) {
        AttachTo(m_moodBar, Place(m_sign, "_status"));
        m_moodBar->Play("all", 0, false);
        m_moodBarLength = m_moodBar->GetEndTime();
        m_moodBar->Update(0.0f);
        m_moodBar->ShowTime(0.0f);
    }
    if (m_field && m_field->GetLevel()) {
        const CLevelInfo& level = *m_field->GetLevel();
        const float left = level.Duration - m_field->GetElapsed();
        std::size_t count = 0;
        // A duel offers every level bonus. Other kinds offer one only with at least
        // kOfferTimeLeftMs left, no open offers and a bonus to pick.
        if (IsDuel(m_kind))
            count = level.Bonuses.size();
        else if (left >= kOfferTimeLeftMs && m_field->OfferCounter() <= 0 && !level.Bonuses.empty())
            count = 1;
        for (std::size_t i = 0; i < count; ++i)
            if (const CLevelBonusEntry* entry = m_field->PickLevelBonus()) AddOffer(*entry);
    }
    if (m_frame) {
        AttachTo(m_frame, Place(m_sign, "_pers_place"));
        // The frame takes the portrait's place, and the sign's header is hidden.
        if (m_sign) m_sign->SetChildVisible("_header", false);
    }
}

void CZacaz::AttachToStatus(const TAnimationPtr& object, float position) {
    // Duel signs keep nothing on the bar; accepted objects are kept in m_statusObjects until
    // Detach.
    if (IsDuel(m_kind) || !object) return;
    PlaceOnStatus(object, position);
    m_statusObjects.push_back(object);
}

void CZacaz::PlaceOnStatus(const TAnimationPtr& object, float position) {
    AttachTo(object, Place(m_sign, "_status"));
    if (!m_moodBar) return;
    m_moodBar->ApplyTransform();
    const GF::TDrawablePtr bar = m_moodBar->GetDrawable(0);
    if (!bar) return;
    const GF::TRect box = bar->GetBoundingBox();
    const float width = static_cast<float>(box.right) - static_cast<float>(box.left);
    // x = left + position × width, truncated. Example: left 10, width 200 and position 0.5 give
    // 110.
    object->SetX(static_cast<float>(TruncateToInt(static_cast<float>(box.left) + position * width)));
}

void CZacaz::CreatePortrait() {
    if (m_kind == kBonusKind || !m_sign) return;
    const THolder<GF::IScene> scene = m_sign->GetScene();
    if (!scene) return;
    m_portrait = scene->CreateAnimation("interfaces.judge_" + std::to_string(m_portraitNumber));
    // A portrait number with no animation falls back to "interfaces.pers_1".
    if (!m_portrait) m_portrait = scene->CreateAnimation("interfaces.pers_1");
    AttachTo(m_portrait, Place(m_sign, "_pers_place"));
}

// Stage n plays "_part_n" on the background. The portrait and its blink phase follow only through
// stage 3.
void CZacaz::AdvanceMoodPicture() {
    const TAnimationPtr fon = HostedAnimation(m_sign, "_fon");
    if (!fon) return;
    ++m_pictureStage;
    const std::string phase = "_part_" + std::to_string(m_pictureStage);
    fon->Play(phase.c_str(), 0, false);
    if (m_pictureStage <= 3 && m_portrait) {
        m_blinkPhase = phase;
        m_portrait->Play(phase.c_str(), 0, false);
    }
}

void CZacaz::SetRingState(int state) {
    // State 0 shows idle, or bed in low mood; state 1 shows "_work_end_2" and state 3 "_work_end".
    // Any other state, such as 2, leaves the rings as they are.
    const char* phase = state == 0   ? (m_lowMood ? "_bed" : "_idle")
                        : state == 1 ? "_work_end_2"
                        : state == 3 ? "_work_end"
                                     : nullptr;
    if (!phase) return;
    for (const char* ring : {"_ring_3", "_ring_2"})
        if (const TAnimationPtr part = HostedAnimation(m_sign, ring)) part->Play(phase, 0, false);
}

void CZacaz::ShowRecipeTitle() {
    if (m_sign) m_sign->SetText("_recept", m_recipe->Title);
}

// The dish is placed at the origin of the list's "_recept_place", so it moves with the list.
void CZacaz::PlaceDish(const TAnimationPtr& dish) {
    m_dish = dish;
    if (!dish) return;
    dish->SetLayer(0);
    dish->SetPosition(0.0f, 0.0f);
    AttachTo(dish, Place(m_list, "_recept_place"));
}

void CZacaz::Close() {
    m_open = false;
    if (m_sign) m_sign->Play("_hide", 0, false);
}

void CZacaz::Open() {
    if (m_open) return;
    if (!m_deliveryButton || !m_deliveryButton->IsEnabled()) SetRingState(0);
    if (m_sign) m_sign->Play("_show", 0, false);
    // A scroll started while the sign was closed is finished at once, including every queued one.
    // The sign and tabs are first stopped so the jump is not animated.
    if (m_scrollTime > 0.0f) {
        if (m_sign) {
            m_sign->Stop();
            m_sign->Update(0.0f);
        }
        for (const TAnimationPtr& tab : m_tabs)
            if (tab) {
                tab->Stop();
                tab->Update(0.0f);
            }
        while (m_scrollTime > 0.0f) {
            const float left = m_scrollTime;
            UpdateScrollBy(left, true);
        }
        if (m_sign) {
            m_sign->Update(0.0f);
            m_sign->Play("_show", 0, false);
        }
    }
    if (m_sign) m_sign->Update(0.0f);
    m_open = true;
    // Tabs are built on the first open only, since m_itemIcons is then filled.
    if (m_itemIcons.empty()) {
        if (m_list) m_list->SetVisible(true);
        CreateTabs();
    }
    if (m_rewardText) m_rewardText->SetVisible(m_rewardShown);
    if (m_workProgress && !m_busy) {
        m_workProgress->Play("_hide_2", 1, true);
        m_workProgress.Reset();
    }
}

// Makes one tab per item, plus a numbered label for each item that needs work (not on the bonus
// sign). Duel signs also get a bonus tab after each item with an offer. All are stacked downward
// from kFirstTabY by LayOutTab, and the first item needing work becomes current.
void CZacaz::CreateTabs() {
    const CZacazParams& params = GetGameData().zacazParams;
    m_currentItem = m_itemCount;
    m_itemIcons.assign(static_cast<std::size_t>(m_itemCount), TAnimationPtr());
    m_itemTabs.assign(static_cast<std::size_t>(m_itemCount), TAnimationPtr());
    m_itemPlace = Place(m_list, "_item_place");
    if (m_list) m_list->Update(0.0f);
    float y = kFirstTabY;
    int labelNumber = 1;
    const float iconSize = static_cast<float>(params.iconSize);
    for (int i = 0; i < m_itemCount; ++i) {
        const CReceptItemInfo& item = *GetItemRecord(i);
        const TAnimationPtr tab = MakeOnSignScene("interfaces.item");
        const CIngridientInfo* info = Ingredient(i);
        const GF::TSubstitutedContainerPtr place = Place(tab, "_icon_place");
        TAnimationPtr icon;
        if (!info || info->IconName.empty()) {
            hgeLog("CZacaz: no icon for the item \"%s\"", item.Name.c_str());
        } else if (place) {
            // In the tab, so that the icon shows and hides with it; its shadow under it.
            place->Substitute("interfaces.icon_shadow");
            icon = place->Substitute(info->IconName);
            if (!icon) hgeLog("CZacaz: no icon \"%s\"", info->IconName.c_str());
        }
        if (icon) {
            icon->Play("_idle", 0, false);
            icon->Update(0.0f);
            const GF::TRect box = icon->GetBoundingBox();
            const float width = static_cast<float>(box.right - box.left);
            const float height = static_cast<float>(box.bottom - box.top);
            // The icon fits iconSize across with 2 spare. It is shrunk further if that would make
            // it over 1.3 × iconSize tall. Example: iconSize 40, width 38 and height 60 give scale
            // 1, then 52 ÷ 60 ≈ 0.87.
            float scale = iconSize / (width + 2.0f);
            if (height * scale > iconSize * 1.3f && height > 0.0f) scale = iconSize * 1.3f / height;
            icon->SetScale(scale, scale);
        }
        const bool needsWork = item.Value != 0;
        if (needsWork) m_currentItem = std::min(m_currentItem, i);
        // Items up to and including the current one are active; later ones are drawn grey.
        const bool active = i <= m_currentItem;
        m_itemIcons[static_cast<std::size_t>(i)] = icon;
        ShowItemIcon(i, item, needsWork, active, false);
        if (tab) {
            tab->Play("_idle", 0, false);
            m_itemTabs[static_cast<std::size_t>(i)] = tab;
            LayOutTab(tab, y);
        }
        if (needsWork && m_kind != kBonusKind) {
            if (const TAnimationPtr label = MakeOnSignScene("interfaces.zakladka")) {
                label->Play("_idle", 0, false);
                label->SetTextNumber("_text", labelNumber++);
                SetTextColour(label, "_text",
                              active && m_kind != kDuelRivalKind ? kLabelColour : kDimLabelColour);
                m_labels.push_back(label);
                LayOutTab(label, y);
            }
        }
        if (!IsDuel(m_kind)) continue;
        // Bonus tabs for the same item are stacked newest offer first.
        for (auto offer = m_offers.rbegin(); offer != m_offers.rend(); ++offer) {
            if (offer->Time != static_cast<float>(i)) continue;
            const TAnimationPtr bonusTab = MakeOnSignScene("interfaces.zakladka");
            if (!bonusTab) continue;
            bonusTab->Play("_idle", 0, false);
            bonusTab->SetText("_text", ResourceText("bonus_name_" + std::to_string(offer->BonusId)));
            SetTextColour(bonusTab, "_text", kBonusTabColour);
            m_bonusTabs.push_back(bonusTab);
            LayOutTab(bonusTab, y);
        }
    }
}

// The tab is measured at the origin and then hung on the item place, with its top at y. y then
// grows by its height. A tab ending past m_tabOffset is hidden until scrolling brings it up.
// Example: offset 100 with 40-high tabs from −15 ends them at 25, 65 and 105, so the third is
// hidden.
void CZacaz::LayOutTab(const TAnimationPtr& tab, float& y) {
    tab->SetPosition(0.0f, 0.0f);
    tab->Update(0.0f);
    const GF::TRect box = tab->GetBoundingBox();
    AttachTo(tab, m_itemPlace);
    const float placeX = m_itemPlace ? m_itemPlace->GetTransform().x : 0.0f;
    const float placeY = m_itemPlace ? m_itemPlace->GetTransform().y : 0.0f;
    tab->SetPosition(placeX + kTabX, placeY + y - static_cast<float>(box.top));
    tab->Update(0.0f);
    const float height = static_cast<float>(box.bottom - box.top);
    m_tabs.push_back(tab);
    m_scrollDistances.push_back(height);
    y += height;
    if (y > m_tabOffset) {
        tab->Play("_stroke", 0, false);
        tab->Stop();
        tab->SetVisible(false);
    } else {
        m_lastVisibleTab = static_cast<int>(m_tabs.size()) - 1;
    }
}

void CZacaz::ShowItemIcon(int index, const CReceptItemInfo& item, bool needsWork, bool active, bool working) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_itemIcons.size()) return;
    const TAnimationPtr& icon = m_itemIcons[static_cast<std::size_t>(index)];
    if (!icon) return;
    (void)item;
    const CZacazParams& params = GetGameData().zacazParams;
    // Order of precedence: inactive or duel rival, then ready, then working, then waiting for
    // work.
    const int32_t colour = !active || m_kind == kDuelRivalKind ? params.inactiveColour
                           : !needsWork                        ? params.readyColour
                           : working                           ? params.workingColour
                                                               : params.iconColour;
    const GF::TSpritePtr sprite(icon->GetDrawable(0).Get());
    if (!sprite) return;
    sprite->SetColorAndBlend(static_cast<uint32_t>(colour), BLEND_DEFAULT);
    if (working) return;
    icon->Update(0.0f);
    sprite->ShowSprite({});
    if (active) return;
    // The grey sheet mirrors the icon sheet: the grey cell is where the icon's own picture lies.
    const THolder<GF::HGENS::CHGESprite> own = sprite->GetShownSprite();
    const CFrameGridInfo* grid = GetLibData().FindFrameGrid("gray");
    if (!own || !grid || grid->CellWidth <= 0 || grid->CellHeight <= 0) return;
    // Example: a shown cell at tx 64 and ty 32 with 32 × 32 cells is column 2, row 1, grey index
    // Columns + 2.
    const int column = TruncateToInt(own->tx) / grid->CellWidth;
    const int row = TruncateToInt(own->ty) / grid->CellHeight;
    const THolder<GF::HGENS::CHGESprite> grey =
        CFilterSpriteManager::GetInstance()->GetSprite("gray", row * grid->Columns() + column);
    if (grey) sprite->ShowSprite(grey);
}

void CZacaz::SetItemWorking(bool working, int item) {
    // Only a change of state acts; repeated calls with the same value do nothing.
    if (m_busy == working) return;
    m_busy = working;
    if (item == kNoItem && m_deliveryButton) m_deliveryButton->SetEnabled(false);
    const CReceptItemInfo* record = GetItemRecord(item);
    if (working && record) {
        const TAnimationPtr& icon = m_itemIcons.size() > static_cast<std::size_t>(item)
                                        ? m_itemIcons[static_cast<std::size_t>(item)]
                                        : TAnimationPtr();
        if (icon) {
            icon->Play("_work", 0, false);
            icon->Update(0.0f);
        }
        m_workProgress = MakeOnSignScene("interfaces.icon_fon");
        if (!m_workProgress) return;
        const CIngridientInfo* info = Ingredient(item);
        if (const GF::TSubstitutedContainerPtr inside = Place(m_workProgress, "_icon_place"); inside && info)
            if (const TAnimationPtr visual = inside->Substitute(info->IconName))
                visual->Play("_work", 0, false);
        m_workProgress->Play("_show", 0, false);
        m_workGaugeLength = m_workProgress->GetEndTime();
        const float workMs = static_cast<float>(record->Value) * GetGameData().bonusParams.cookFactor;
        // Work that takes no time fills the gauge at once.
        m_workGaugeRate = workMs > 0.0f ? m_workGaugeLength / workMs : 0.0f;
        m_workGaugeTime = workMs > 0.0f ? 0.0f : m_workGaugeLength;
        AttachTo(m_workProgress, Place(m_sign, "_icon_place"));
        m_workProgress->ShowTime(m_workGaugeTime);
        SetRingState(2);
        ShowItemIcon(item, *record, true, true, true);
        return;
    }
    if (working) return;
    // Finished work hides the gauge on an open sign. On a closed one the rings show "_work_end"
    // and the gauge blinks until Open hides it.
    if (m_open && m_workProgress) {
        SetRingState(0);
        m_workProgress->Play("_hide_2", 1, true);
        m_workProgress.Reset();
    } else {
        SetRingState(3);
        if (m_workProgress) m_workProgress->Play("_blink", 1, false);
    }
}

// The gauge stops at its full length however long the update runs.
void CZacaz::UpdateWorkProgress(const float& dt) {
    if (!m_workProgress) return;
    m_workGaugeTime = std::min(m_workGaugeTime + m_workGaugeRate * dt, m_workGaugeLength);
    m_workProgress->ShowTime(m_workGaugeTime);
}

void CZacaz::StrokeItem(int item) {
    if (item < 0 || static_cast<std::size_t>(item) >= m_itemIcons.size()) return;
    const TAnimationPtr& icon = m_itemIcons[static_cast<std::size_t>(item)];
    if (!icon) return;
    icon->Play("_stroke", 0, false);
    // Once every item is put, the stroke plays kFinishedStrokeSpeed times faster.
    if (m_itemsPut == m_itemCount) icon->SetSpeed(kFinishedStrokeSpeed);
}

// Labels are struck in order through m_strokeIndex, and each struck label scrolls out of the tab
// stack.
void CZacaz::StrikeLabel() {
    if (m_strokeIndex < 0 || static_cast<std::size_t>(m_strokeIndex) >= m_labels.size()) return;
    const TAnimationPtr label = m_labels[static_cast<std::size_t>(m_strokeIndex)];
    if (label) {
        label->Play("_stroke", 0, false);
        if (m_itemsPut == m_itemCount) label->SetSpeed(kFinishedStrokeSpeed);
    }
    RemoveTab(label);
    ++m_strokeIndex;
}

int CZacaz::TabIndex(const TAnimationPtr& tab) const {
    if (!tab) return -1;
    const auto it = std::find(m_tabs.begin(), m_tabs.end(), tab);
    return it == m_tabs.end() ? -1 : static_cast<int>(it - m_tabs.begin());
}

void CZacaz::RemoveTab(const TAnimationPtr& tab) {
    const int index = TabIndex(tab);
    if (index >= 0) StartScroll(index);
}

// One scroll runs at a time; tabs removed while one runs wait in a queue, in order.
void CZacaz::StartScroll(int tab) {
    if (tab < 0 || static_cast<std::size_t>(tab) >= m_tabs.size()) return;
    if (m_scrollTime > 0.0f) {
        m_scrollQueue.push_back(tab);
        return;
    }
    m_scrollDistance = 0.0f;
    m_scrollIndex = tab;
    m_scrollTime = GetGameData().zacazParams.scrollTime;
}

void CZacaz::UpdateScroll(const float& dt) {
    if (m_scrollIndex < 0 || static_cast<std::size_t>(m_scrollIndex) >= m_tabs.size()) {
        m_scrollTime = 0.0f;
        return;
    }
    const TAnimationPtr& tab = m_tabs[static_cast<std::size_t>(m_scrollIndex)];
    // Waits for the removed tab's stroke animation before moving anything.
    if (tab && !tab->IsFinished()) return;
    UpdateScrollBy(dt, false);
}

// One step of the running scroll: `dt` of its time, or (toEnd) the whole remaining way.
void CZacaz::UpdateScrollBy(const float& dt, bool toEnd) {
    if (m_scrollIndex < 0 || static_cast<std::size_t>(m_scrollIndex) >= m_tabs.size()) {
        m_scrollTime = 0.0f;
        return;
    }
    if (m_scrollDistance == 0.0f)
        m_scrollDistance = m_scrollDistances[static_cast<std::size_t>(m_scrollIndex)];
    const int from = m_scrollIndex;
    float step = 0.0f;
    if (!toEnd) {
        // step = remaining distance ÷ remaining time × dt. Example: 40 over 400 with dt 100 moves
        // 10. The last step takes whatever distance remains and starts the next queued scroll.
        step = m_scrollDistance / m_scrollTime * dt;
        m_scrollTime -= dt;
    }
    if (!toEnd && m_scrollTime > 0.0f) {
        m_scrollDistance -= step;
    } else {
        step = m_scrollDistance;
        m_scrollDistance = 0.0f;
        m_scrollTime = 0.0f;
        if (!m_scrollQueue.empty()) {
            const int next = m_scrollQueue.front();
            m_scrollQueue.pop_front();
            StartScroll(next);
        }
    }
    const float limit = (m_itemPlace ? m_itemPlace->GetTransform().y : 0.0f) + m_tabOffset;
    // The removed tab and every tab after it move up together. Hidden tabs that rise to the limit
    // are shown.
    for (std::size_t j = static_cast<std::size_t>(from); j < m_tabs.size(); ++j) {
        const TAnimationPtr& moving = m_tabs[j];
        if (!moving) continue;
        moving->SetY(moving->GetPosition().y - step);
        moving->Update(0.0f);
        if (moving->GetPosition().y <= limit && !moving->IsVisible()) {
            moving->SetVisible(true);
            moving->Play("_show", 0, false);
        }
    }
}

// Looks among items before the current one, plus the current one when asked, for one not done and
// with a visible icon. Ready items qualify; the current one qualifies only when idle and the puts
// have reached it. A random start is taken modulo n, so a draw of n starts at 0.
int CZacaz::FindNeededItem(bool includeCurrent, bool randomStart) const {
    const int n = std::min(m_currentItem + (includeCurrent ? 1 : 0), m_itemCount);
    if (n <= 0) return -1;
    const int start = randomStart ? GF::Rand() % (n + 1) : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (m_doneFlags[static_cast<std::size_t>(i)] || !IconVisible(i)) continue;
        if (!ItemNeedsWork(i)) return i;
        if (includeCurrent && !m_busy && m_itemsPut == m_currentItem && i == m_currentItem) return i;
    }
    return -1;
}
