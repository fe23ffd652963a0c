/*
 * Turns the check boxes named "<group>_radio_1", "_radio_2" and onward in the screen's layout into
 * one choice of at most one item. Initialize makes each box through the screen, tags it with its
 * zero-based binding index and subscribes OnItemClick. The group's hit area is the union of
 * theirs. SetSelected, which the factory's setup also uses, and item clicks keep a single item
 * checked, or none for -1, and raise the selection-changed event. Visibility and the enabled state
 * are passed down to the items.
 */
#include "framework/gui/RadioGroupControl.h"

#include "engine/Hge.h"
#include "framework/app/Screen.h"
#include "framework/gui/CheckBoxControl.h"
#include "framework/gui/LayoutItem.h"
#include "framework/gui/Screen.h"
#include "framework/scene/IAnimation.h"

namespace GF {
namespace HGENS {

CRadioGroupControl::~CRadioGroupControl() {
    // The items live on in the screen's controls; they must not call back into a group gone.
    for (const THolder<CCheckBoxControl>& item : m_items) item->m_clickEvent.Remove(m_itemClick);
    m_selectionChangedEvent.Clear();
}

void CRadioGroupControl::Initialize(const std::string& name, THolder<IScreen> screen) {
    CBaseControl::Initialize(name, screen);
    m_selected = -1;
    const TAnimationPtr layout = screen ? screen->GetAnimation() : TAnimationPtr();
    if (!layout) return;
    TRect hit;
    m_itemClick = CreateDelegate(this, &CRadioGroupControl::OnItemClick);
    // The numbering must run on from 1 without a gap: with items 1, 2 and 4 in the layout, only
    // two items are made and 4 is never reached.
    for (int i = 1;; ++i) {
        const std::string itemName = name + "_radio_" + std::to_string(i);
        if (!FindLayoutItem(layout, itemName)) break;
        const THolder<CCheckBoxControl> item = screen->CreateCheckBox(itemName, false);
        if (!item) break;
        // OnItemClick finds the item's slot by this index, so it equals the item's position in
        // m_items.
        item->SetBindingIndex(i - 1);
        item->m_clickEvent.Add(m_itemClick);
        UnionRect(hit, item->GetHitRect(), hit);
        m_items.push_back(item);
    }
    SetHitRect(hit);
}

THolder<CCheckBoxControl> CRadioGroupControl::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return {};
    return m_items[static_cast<std::size_t>(index)];
}

void CRadioGroupControl::OnVisibleChanged(THolder<CBaseControl> sender) {
    for (const THolder<CCheckBoxControl>& item : m_items) item->SetVisible(IsVisible());
    CBaseControl::OnVisibleChanged(sender);
}

void CRadioGroupControl::OnEnabledChanged(THolder<CBaseControl> sender) {
    for (const THolder<CCheckBoxControl>& item : m_items) item->SetEnabled(IsEnabled());
    CBaseControl::OnEnabledChanged(sender);
}

void CRadioGroupControl::UpdateHitRect() {
    TRect hit;
    for (const THolder<CCheckBoxControl>& item : m_items) {
        item->UpdateHitRect();
        UnionRect(hit, item->GetHitRect(), hit);
    }
    SetHitRect(hit);
}

void CRadioGroupControl::OnSelectionChanged(THolder<CBaseControl> sender) {
    m_selectionChangedEvent.Raise(sender);
}

bool CRadioGroupControl::SetSelected(int index) {
    // -1 clears the selection. An index below -1 or past the last item is refused with false,
    // which the setup step logs.
    if (index < -1 || index >= GetItemCount()) return false;
    // Choosing the current item again changes nothing and raises no event.
    if (index == m_selected) return true;
    const THolder<CBaseControl> self = Self();
    if (m_selected != -1) m_items[static_cast<std::size_t>(m_selected)]->SetChecked(false);
    if (index != -1) m_items[static_cast<std::size_t>(index)]->SetChecked(true);
    m_selected = index;
    OnSelectionChanged(self);
    return true;
}

void CRadioGroupControl::OnItemClick(THolder<CBaseControl> sender, const TPoint<int>&, int) {
    const int k = sender ? sender->GetBindingIndex() : -1;
    const THolder<CCheckBoxControl> item = GetItem(k);
    // The sender must be the very item stored at its own binding index. A click from another
    // control carrying the same index is ignored.
    if (!item || THolder<CBaseControl>(item) != sender) return;
    const THolder<CBaseControl> self = Self();
    if (k == m_selected) {
        // The selected item has just unchecked itself: a radio item stays checked.
        item->SetChecked(true);
        return;
    }
    // The clicked item is not checked here, since its own click has already checked it. Only the
    // old one is unchecked.
    if (m_selected != -1) m_items[static_cast<std::size_t>(m_selected)]->SetChecked(false);
    m_selected = k;
    OnSelectionChanged(self);
}

namespace {

THolder<CBaseControl> MakeRadioGroup() {
    return THolder<CBaseControl>(new CRadioGroupControl);
}

void SetUpRadioGroup(CBaseControl& control, const THolder<IScreen>&, const tagControlArgs& args) {
    auto& group = static_cast<CRadioGroupControl&>(control);
    // A refused index leaves the selection at -1 and is only logged.
    if (group.SetSelected(args.selectedIndex)) return;
    hgeLog("Radio group \"%s\" has no item %d to select", group.GetName().c_str(), args.selectedIndex);
}

}  // namespace

void RegisterRadioGroupControl() {
    RegisterControlFactory(EControlKind::RadioGroup, {&MakeRadioGroup, &SetUpRadioGroup});
}

}  // namespace HGENS
}  // namespace GF
