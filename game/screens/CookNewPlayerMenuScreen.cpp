/*
 * Builds the new-player screen. The edit field reports each change, which plays a sound and keeps
 * "ok" and a single Enter shortcut only while the text has a character other than a space. On "ok"
 * the trimmed text goes to AddPlayer. If that fails, a non-empty name that is not already saved
 * means the store is full: a warning box is shown and the screen ends with "back". Other non-empty
 * text ends with "error". On success the screen ends with "back" unless string variable 28 of the
 * current player holds a request.
 */
#include "game/screens/CookNewPlayerMenuScreen.h"

#include "framework/app/Application.h"
#include "framework/core/Delegate.h"
#include "framework/core/Keyset.h"
#include "game/app/GameSounds.h"
#include "game/app/Players.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kNameChangedSound = 1;
constexpr int kReplayRequest = 28;

}  // namespace

GF::WString TrimSpaces(const GF::WString& text) {
    GF::WString trimmed = text;
    while (!trimmed.empty() && trimmed.front() == u' ') trimmed.erase(0, 1);
    while (trimmed.size() > 1 && trimmed.back() == u' ') trimmed.pop_back();
    return trimmed;
}

CCookNewPlayerMenuScreen::~CCookNewPlayerMenuScreen() {
    // The field may outlive the screen in other holders: it must not call back into it.
    if (m_edit)
        m_edit->m_textChangedEvent.Remove(GF::CreateDelegate(this, &CCookNewPlayerMenuScreen::OnNameChanged));
}

void CCookNewPlayerMenuScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    BindControl("ok", "ok", false, kFinishWhileIdle);
    BindControl("cancel", "back", false, kFinishWhileIdle);
    m_okButton = FindControl("ok");
    m_edit = CreateEdit("edit", -1);
    if (m_edit) {
        m_edit->m_keepFocus = true;
        m_edit->m_maxLength = kMaxNameLength;
        m_edit->m_textChangedEvent.Add(GF::CreateDelegate(this, &CCookNewPlayerMenuScreen::OnNameChanged));
    } else {
        LogMissingPart(m_name, "edit");
    }
    // Called once by hand, so "ok" and Enter start out matching the field's initial text. With no
    // field, the name counts as empty and "ok" is disabled.
    OnNameChanged(m_edit);
}

void CCookNewPlayerMenuScreen::OnNameChanged(GF::THolder<GF::HGENS::CBaseControl>) {
    PlayGameSound(kNameChangedSound);
    const GF::WString name = m_edit ? m_edit->GetString() : GF::WString();
    // For example, "   " has no such character and disables "ok".
    const bool named = name.find_first_not_of(u' ') != GF::WString::npos;
    if (m_okButton) m_okButton->SetEnabled(named);
    // The flag keeps exactly one Enter shortcut, added or removed only when the state flips.
    if (named && !m_enterTask) {
        AddPhaseTask(GF::CKeyset::kKeyEnter, "ok", false, kFinishWhileIdle);
        m_enterTask = true;
    } else if (!named && m_enterTask) {
        RemovePhaseTask(GF::CKeyset::kKeyEnter);
        m_enterTask = false;
    }
}

void CCookNewPlayerMenuScreen::OnCommand(const std::string& command) {
    if (command == "ok") CreatePlayer();
}

void CCookNewPlayerMenuScreen::CreatePlayer() {
    const GF::WString text = m_edit ? m_edit->GetString() : GF::WString();
    const GF::WString name = TrimSpaces(text);
    if (!AddPlayer(name)) {
        // A failed add of a non-empty name that is not already saved is taken as the store being
        // full.
        if (!name.empty() && !FindPlayer(name)) {
            Platform::ShowMessageBox(
                GF::HGENS::kWindowTitle,
                "There is no room for another player:\nthe saved players take nearly all "
                "the room\nthe game keeps for them.\nRemove a player you no longer need "
                "to make room.",
                Platform::kMessageWarning);
            m_result = "back";
            m_pendingResult = m_result;
        } else if (!text.empty()) {
            m_result = "error";
            m_pendingResult = m_result;
        }
        return;
    }
    // While a replay is requested, no result is set here and the screen stays open.
    if (GetCurrentPlayer().stringVars[kReplayRequest].empty()) {
        m_result = "back";
        m_pendingResult = m_result;
    }
}
