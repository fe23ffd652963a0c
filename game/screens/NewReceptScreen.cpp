/*
 * Announces newly unlocked recipes. On initialization it binds two controls, then takes two
 * pending values from the player profile and clears both: a float count that picks the caption,
 * and a list of recipe names that builds a frame. ShowNewRecipes creates a frame animation chosen
 * by how many names there are and places it in the layout's "_place" container. It fills the
 * frame's paired slots with a picture and a title. Show and Hide carry the frame and its pictures
 * along with the screen.
 */
#include "game/screens/NewReceptScreen.h"

#include <string>
#include <vector>

#include "engine/Hge.h"
#include "framework/core/WString.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/IScene.h"
#include "framework/scene/ISubstitutedContainer.h"
#include "framework/scene/ITextSprite.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/ResourceText.h"
#include "game/app/TruncateToInt.h"

namespace {

constexpr const char* kPlace = "_place";
constexpr const char* kCaption = "_text";

}  // namespace

void CNewReceptScreen::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    BindControl("ok", "ok", false, kFinishWhileIdle);
    BindControl("cookbook", "cookbook", false, kFinishWhileIdle);
    CPlayerProfile& player = GetCurrentPlayer();
    // The count is consumed here: it is zeroed at once, so it is announced only once. A stored 3.0
    // gives "3 " followed by the plural text; 1, 0 or a negative value gives the singular text.
    const int count = TruncateToInt(player.floatVars[kNewRecipesVariable]);
    player.floatVars[kNewRecipesVariable] = 0.0f;
    const GF::WString caption = count > 1
                                    ? GF::Utf8ToUtf16(std::to_string(count)) + u" " + ResourceText("recipes")
                                    : ResourceText("recipe");
    // With no layout the caption is built but not shown; the count is still cleared.
    if (m_layout) m_layout->SetText(kCaption, caption);
    ShowNewRecipes();
}

void CNewReceptScreen::Show() {
    TGameMenuScreen::Show();
    SetFrameVisible(true);
    PlayGameSound(kShowSound);
}

void CNewReceptScreen::Hide() {
    TGameMenuScreen::Hide();
    SetFrameVisible(false);
}

// The frame and pictures are animations created in the scene rather than parts of the layout, so
// Show and Hide toggle them here.
void CNewReceptScreen::SetFrameVisible(bool visible) {
    if (m_frame) m_frame->SetVisible(visible);
    for (const GF::TAnimationPtr& picture : m_pictures) picture->SetVisible(visible);
}

void CNewReceptScreen::ShowNewRecipes() {
    CPlayerProfile& player = GetCurrentPlayer();
    // The names are copied and cleared before any check, so they are consumed even when there is
    // no scene or no frame.
    const std::vector<std::string> names = player.names;
    player.names.clear();
    if (!m_scene) return;
    // The frame is picked by name count: 3 names ask for kFramePrefix + "3". A count with no such
    // animation is logged and nothing is shown.
    m_frame = m_scene->CreateAnimation(kFramePrefix + std::to_string(names.size()));
    if (!m_frame) {
        hgeLog("%s: no frame for %zu recipes", m_name.c_str(), names.size());
        return;
    }
    const GF::TSubstitutedContainerPtr place(m_layout ? m_layout->FindDrawable(kPlace).Get() : nullptr);
    if (place)
        m_frame->SetContainer(place, true);
    else
        LogMissingPart(m_name, kPlace);
    m_frame->SetLayer(kFrameLayer);
    m_frame->Play("all", 1, false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Frame drawables alternate holder and title: for recipe i = 2 the picture goes into
        // drawable 4 and the title into drawable 5.
        const unsigned at = static_cast<unsigned>(2 * i);
        const GF::TSubstitutedContainerPtr holder(m_frame->GetDrawable(at).Get());
        const GF::TAnimationPtr picture = m_scene->CreateAnimation(names[i]);
        // Only a picture that found both an animation and a holder is kept, so SetFrameVisible
        // reaches just the placed ones.
        if (picture && holder) {
            picture->SetContainer(holder, true);
            m_pictures.push_back(picture);
        }
        const GF::TTextSpritePtr title(m_frame->GetDrawable(at + 1).Get());
        const CReceptInfo* recipe = GetLevelsData().FindRecept(names[i]);
        // A missing title slot or an unknown recipe leaves that slot's text as the frame had it.
        if (title && recipe) title->SetText(recipe->Title);
    }
}
