/*
 * Lays taken items out in a row on a bar, starting at the bar's "_item_place" part. AddItem parks
 * a new item below the screen. Relayout, called by RemoveItem, restarts a slide and decides which
 * items fit. Update then moves each item toward its slot and fades in the bar and newly shown
 * items over half of slideTime.
 */
#include "game/kitchen/ItemPanel.h"

#include <algorithm>

#include "engine/Hge.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "game/app/GameData.h"

namespace {

// Items wait here, below the screen, until the first slide brings them up.
constexpr GF::TPoint<float> kWaitingAt{400.0f, 700.0f};
constexpr int kBarLayerAbove = 100;
constexpr float kBarMargin = 10.0f;

int Width(const GF::TAnimationPtr& animation) {
    const GF::TRect box = animation->GetBoundingBox();
    return box.right - box.left;
}

}  // namespace

void CItemPanel::SetAnimation(const GF::TAnimationPtr& bar) {
    m_bar = bar;
    if (!m_bar) return;
    // Stepped first so the part's transform is current when the anchor is read. Without the part,
    // the anchor keeps its earlier value.
    m_bar->Update(0.0f);
    const GF::TSubstitutedContainerPtr place(m_bar->FindDrawable("_item_place").Get());
    if (!place) {
        hgeLog("item panel: the bar has no part \"_item_place\"");
        return;
    }
    m_anchor = {place->GetTransform().x, place->GetTransform().y};
    // An empty tray says nothing while the level opens: the bar fades in with its first items.
    m_bar->SetOpacity(0.0f);
}

void CItemPanel::AddItem(const GF::THolder<CCookObject>& item) {
    m_items.push_back(item);
    if (!item->GetAnimation()) return;
    // Items draw 100 layers above the overlay and wait off-screen. AddItem does not relayout, so
    // they stay there until a Relayout.
    item->GetAnimation()->SetLayer(GetGameData().overlayLayer + kBarLayerAbove);
    item->GetAnimation()->SetPosition(kWaitingAt);
}

void CItemPanel::RemoveItem(const GF::THolder<CCookObject>& item) {
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end()) return;
    m_items.remove(item);
    Relayout();
}

void CItemPanel::Relayout() {
    m_slideTime = 0.0f;
    float x = m_anchor.x;
    // Without a bar the limit is 0.
    const float limit = m_bar ? static_cast<float>(m_bar->GetBoundingBox().right) - kBarMargin : 0.0f;
    m_fading.clear();
    for (const GF::THolder<CCookObject>& item : m_items) {
        const GF::TAnimationPtr& animation = item->GetAnimation();
        if (!animation) continue;
        const float w = static_cast<float>(Width(animation));
        // An item that overflows is hidden, but x still advances past it, so with non-negative
        // widths every later item overflows too.
        if (x + w > limit) {
            item->SetShown(false);
        } else if (!animation->IsVisible()) {
            item->SetShown(true);
            animation->SetOpacity(0.0f);
            m_fading.push_back(animation);
        }
        x += w;
    }
}

void CItemPanel::Update(const float& dt) {
    const float total = static_cast<float>(GetGameData().fieldParams.slideTime) * 0.5f;
    if (m_slideTime >= total) return;
    m_slideTime += dt;
    if (m_slideTime > total) m_slideTime = total;
    // Each frame covers dt divided by the time then left of the remaining distance, and the last
    // frame snaps with k = 1. With total 250 and dt 50, the first frame moves 50/200 = 0.25 of the
    // way.
    float k = m_slideTime == total ? 1.0f : dt / (total - m_slideTime);
    if (k > 1.0f) k = 1.0f;
    for (const GF::TAnimationPtr& animation : m_fading) animation->SetOpacity(m_slideTime / total);
    // The bar's opacity only rises, so a bar already shown does not fade again on a new slide.
    if (m_bar && m_bar->GetOpacity() < m_slideTime / total) m_bar->SetOpacity(m_slideTime / total);
    float x = m_anchor.x;
    const float y = m_anchor.y;
    for (const GF::THolder<CCookObject>& item : m_items) {
        const GF::TAnimationPtr& animation = item->GetAnimation();
        if (!animation) continue;
        const GF::TRect box = animation->GetBoundingBox();
        // Each slot is centred at the running x plus half the item's width. For example, widths 40
        // and 60 from an anchor at 100 give targets 120 and 170.
        const GF::TPoint<float> target{x + static_cast<float>((box.right - box.left) / 2), y};
        const GF::TPoint<float> p = animation->GetPosition();
        animation->SetPosition(p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k);
        animation->Update(0.0f);
        x += static_cast<float>(box.right - box.left);
    }
}
