/*
 * Lets the player pick, add or remove a saved player from a list box. Any command except "back2"
 * makes the selected name the current player before the screen ends. "remove" also remembers who
 * was current, so on the next activation an answer of "yes" in string variable 26 deletes the now
 * current player, and any other answer restores the remembered one. Each activation refills the
 * list, selects the current player, and enables the buttons and Enter/Escape shortcuts only while
 * the list has items.
 */
#include "game/screens/CookChangePlayerScreen.h"

#include <list>

#include "framework/core/Keyset.h"
#include "game/app/Players.h"

namespace {

constexpr int kRemovalAnswer = 26;

}  // namespace

CCookChangePlayerScreen::~CCookChangePlayerScreen() {
    m_previousPlayer.clear();
    m_okButton.Reset();
    m_removeButton.Reset();
    m_list.Reset();
}

void CCookChangePlayerScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    CreateControls();
}

void CCookChangePlayerScreen::CreateControls() {
    BindControl("new", "new_player", false, kFinishWhileIdle);
    BindControl("ok", "back", false, kFinishWhileIdle);
    m_okButton = FindControl("ok");
    BindControl("remove", "remove", false, kFinishWhileIdle);
    m_removeButton = FindControl("remove");
    m_list = CreateListBox("listbox", true);
    if (m_list)
        m_list->SetEnabled(true);
    else
        LogMissingPart(m_name, "listbox");
}

void CCookChangePlayerScreen::OnActivate() {
    // A reference into the profile: clearing it consumes the answer, so a later activation does
    // not delete a second player.
    std::string& answer = GetCurrentPlayer().stringVars[kRemovalAnswer];
    if (answer == "yes") {
        answer.clear();
        DeleteCurrentPlayer();
        // The remembered player may be the one just deleted, and must not come back later over a
        // player chosen or made since.
        m_previousPlayer.clear();
    } else if (!m_previousPlayer.empty()) {
        SetCurrentPlayer(m_previousPlayer);
        m_previousPlayer.clear();
    }
    FillList();
    UpdateButtons();
    TGameMenuScreen::OnActivate();
}

void CCookChangePlayerScreen::DeleteCurrentPlayer() {
    // The name is copied out first, so the argument does not refer into the player record that the
    // call removes.
    const GF::WString name = GetCurrentPlayer().name;
    DeletePlayer(name);
}

void CCookChangePlayerScreen::FillList() {
    if (!m_list) return;
    std::list<GF::WString> names;
    ListPlayerNames(names);
    // The list is rebuilt only when the number of saved players differs from its item count; for
    // example, 3 players and 2 items clears it and adds all three.
    if (static_cast<int>(names.size()) != m_list->GetItemCount()) {
        m_list->Clear();
        for (const GF::WString& name : names) m_list->AddItem(name);
    }
    m_list->SelectItem(m_list->FindItem(GetCurrentPlayer().name));
}

void CCookChangePlayerScreen::UpdateButtons() {
    const bool any = m_list && m_list->GetItemCount() > 0;
    // One shortcut each, however often the screen comes back.
    RemovePhaseTask(GF::CKeyset::kKeyEnter);
    RemovePhaseTask(GF::CKeyset::kKeyEscape);
    // Escape sends "back2", which ends the screen without taking the list's selection.
    if (any) {
        AddPhaseTask(GF::CKeyset::kKeyEnter, "back", false, kFinishWhileIdle);
        AddPhaseTask(GF::CKeyset::kKeyEscape, "back2", false, kFinishWhileIdle);
    }
    if (m_okButton) m_okButton->SetEnabled(any);
    if (m_removeButton) m_removeButton->SetEnabled(any);
}

void CCookChangePlayerScreen::OnCommand(const std::string& command) {
    if (command == "show_manual") {
        StartEffect(kModeOpen);
        m_noEffect = false;
    }
    // Handled before the selection is read, so Escape leaves the current player as it was.
    if (command == "back2") {
        m_result = "back";
        m_pendingResult = m_result;
        return;
    }
    if (!m_list) return;
    const int selected = m_list->GetSelectedItem();
    // With nothing valid selected (for example -1), no player changes.
    if (selected < 0 || selected >= m_list->GetItemCount()) return;
    const GF::WString name = m_list->GetItem(selected);
    if (name.empty()) return;
    // Taken before the switch, so OnActivate can restore this player if the removal is not
    // confirmed.
    if (command == "remove") m_previousPlayer = GetCurrentPlayer().name;
    SetCurrentPlayer(name);
}

void CCookChangePlayerScreen::OnDeactivate() {
    // Only a "back" result applies the chosen player's settings.
    if (m_result == "back") ApplyPlayerSettings();
    TGameMenuScreen::OnDeactivate();
}
