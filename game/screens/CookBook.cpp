/*
 * Shows the recipe book as two-page spreads carried by page-curl leaves. m_pages builds the pages
 * from the cookbook data, the player's known recipes and the cheat state. m_spread is chosen so
 * that the left page is m_spread + 1 and the right page is m_spread + 2. The left leaf holds pages
 * m_spread and m_spread + 1 turned over, the right leaf holds m_spread + 2 and m_spread + 3 flat,
 * and the third leaf is the one that turns. A turn swaps leaves, then runs UpdateTurning through
 * m_state until it ends; if a leaf cannot be built, m_paperFailed switches to static pages with no
 * animation.
 */
#include "game/screens/CookBook.h"

#include <string>
#include <utility>

#include "framework/core/Delegate.h"
#include "framework/core/Keyset.h"
#include "framework/gui/LayoutItem.h"
#include "framework/resources/ResourceCache.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IScene.h"
#include "game/app/GameData.h"
#include "game/app/GameSounds.h"
#include "game/app/LevelsData.h"
#include "game/app/Players.h"
#include "game/app/Progress.h"
#include "game/screens/CheatClass.h"

namespace {

constexpr int kHiddenPageLayer = 50;
constexpr float kTurnedOver = 1.0f;
constexpr float kFlat = 0.0f;

}  // namespace

// The key table and the buttons may outlive the screen: nothing of it stays subscribed there.
CCookBook::~CCookBook() {
    Unsubscribe();
    if (m_nextButton) m_nextButton->m_clickEvent.Remove(GF::CreateDelegate(this, &CCookBook::OnNextClick));
    if (m_prevButton) m_prevButton->m_clickEvent.Remove(GF::CreateDelegate(this, &CCookBook::OnPrevClick));
    for (const GF::THolder<CDeliveryButton>& tab : m_tabs) {
        if (tab) tab->m_clickEvent.Remove(GF::CreateDelegate(this, &CCookBook::OnTabClick));
    }
    m_leftPage.Reset();
    m_rightPage.Reset();
    m_pages.Clear();
}

void CCookBook::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    GF::GetKeyset()->GetKeyDownEvent().Remove(GF::CreateDelegate(this, &CCookBook::OnKey));
}

void CCookBook::OnInitialize() {
    TGameMenuScreen::OnInitialize();
    // Order matters here. FillBook needs the pages filled, CreateLeaves reads the chapter spreads
    // FillBook stores, and JumpToNewestRecipe turns leaves that must already exist; UpdateButtons
    // then reflects the spread reached.
    m_pages.Init(m_scene);
    FillBook();
    CreateLeaves();

    BindControl("exit", "back", false, kFinishWhileIdle);
    m_nextButton = CreateControl(GF::HGENS::EControlKind::Button, "next", {});
    if (m_nextButton)
        m_nextButton->m_clickEvent.Add(GF::CreateDelegate(this, &CCookBook::OnNextClick));
    else
        LogMissingPart(m_name, "next");
    m_prevButton = CreateControl(GF::HGENS::EControlKind::Button, "prev", {});
    if (m_prevButton)
        m_prevButton->m_clickEvent.Add(GF::CreateDelegate(this, &CCookBook::OnPrevClick));
    else
        LogMissingPart(m_name, "prev");

    JumpToNewestRecipe();
    UpdateButtons();
    // m_subscribed is set together with the Add, so Unsubscribe removes the handler only if it was
    // added.
    GF::GetKeyset()->GetKeyDownEvent().Add(GF::CreateDelegate(this, &CCookBook::OnKey));
    m_subscribed = true;
}

// The scene may be the one of the screen under the book, which lives on: the leaves and the shown
// pages leave it with the book.
void CCookBook::OnDestroy() {
    TGameMenuScreen::OnDestroy();
    Unsubscribe();
    if (!m_scene) return;
    // Leaves are removed as drawables. Shown pages are removed, destroyed and released, while a
    // page already handed to DropShownPages is no longer held here.
    for (const GF::THolder<CPaperEffect>& leaf : {m_leftLeaf, m_rightLeaf, m_turningLeaf}) {
        if (leaf) m_scene->RemoveDrawable(GF::TDrawablePtr(leaf.Get()));
    }
    for (GF::TAnimationPtr* page : {&m_leftPage, &m_rightPage}) {
        if (!*page) continue;
        m_scene->RemoveAnimation(*page);
        (*page)->Destroy();
        page->Reset();
    }
}

bool CCookBook::UpdateIdle(const float& dt) {
    // When the base update reports false, the state method is skipped for that frame. The shown
    // code sets m_state only to UpdateIdleState or UpdateTurning.
    if (!TGameMenuScreen::UpdateIdle(dt)) return false;
    (this->*m_state)(dt);
    return true;
}

// A tab per chapter; a tab the layout lacks leaves a gap, so that tab i stays chapter i.
void CCookBook::FillBook() {
    const CCookBookPages::tagOutline outline =
        m_pages.Fill(GetLevelsData().CookBook, GetCurrentPlayer().flags2, GetCheatListener().IsUnlocked());
    m_chapterSpreads = outline.chapterSpreads;
    m_newestRecipePage = outline.newestRecipePage;
    for (std::size_t chapter = 0; chapter < m_chapterSpreads.size(); ++chapter) {
        // Tab names count from 1, so chapter 0 looks for kTabPrefix followed by "1".
        const std::string name = kTabPrefix + std::to_string(chapter + 1);
        const GF::TAnimationPtr item = GF::HGENS::FindLayoutItem(m_layout, name);
        GF::THolder<CDeliveryButton> tab =
            item ? CDeliveryButton::Create(item, true) : GF::THolder<CDeliveryButton>();
        if (tab) {
            tab->m_clickEvent.Add(GF::CreateDelegate(this, &CCookBook::OnTabClick));
            AttachControlSounds(GF::THolder<GF::HGENS::CBaseControl>(tab.Get()));
        } else {
            LogMissingPart(m_name, "_item_" + name);
        }
        m_tabs.push_back(tab);
    }
}

void CCookBook::CreateLeaves() {
    const int width = static_cast<int>(m_pages.GetPageWidth());
    const int height = static_cast<int>(m_pages.GetPageHeight());
    const GF::TRect rect{kLeafLeft, kLeafTop, kLeafLeft + width, kLeafTop + height};
    const GF::THolder<GF::HGENS::CResourceCache> cache = GF::HGENS::GetResourceCache();
    // Front and back use the same kMask texture.
    m_frontMask = cache->GetTexture(kMask);
    m_backMask = cache->GetTexture(kMask);
    for (GF::THolder<CPaperEffect>* leaf : {&m_leftLeaf, &m_rightLeaf, &m_turningLeaf}) {
        *leaf = CPaperEffect::Create(0.0f, kStartAngle, kEndAngle, rect);
        if (m_scene) m_scene->AddDrawable(GF::TDrawablePtr(leaf->Get()));
    }

    const int stage = GetStageNumber(GetCurrentPlayer().stageName);
    const int chapters = static_cast<int>(m_chapterSpreads.size());
    // Only a stage whose chapter is not the last opens at that chapter's spread. With three
    // chapters, stage 2 opens at m_chapterSpreads[1], while stage 3 or any number outside 1 to 2
    // opens at spread -1, the first spread.
    m_spread = stage - 1 >= 0 && stage - 1 < chapters - 1
                   ? m_chapterSpreads[static_cast<std::size_t>(stage - 1)]
                   : -1;
    // At spread -1 the left leaf has no front and page 0 as its back, and the right leaf holds
    // pages 1 and 2, so pages 0 and 1 are seen.
    SetupLeaf(m_leftLeaf, m_spread, m_spread + 1, kTurnedOver);
    SetupLeaf(m_rightLeaf, m_spread + 2, m_spread + 3, kFlat);
    SetLeafLayer(m_leftLeaf, kLeafLayer);
    SetLeafLayer(m_rightLeaf, kLeafLayer);
    m_turningLeaf->SetVisible(false);
    SetLeafLayer(m_turningLeaf, kTurningLayer);
}

// The spread is taken from the page the recipe is on: rounding the pages before the recipe down
// to a multiple of four opens a spread that lies before it.
std::optional<int> CCookBook::NewestRecipeSpread(int page) {
    if (page < 0) return std::nullopt;
    // Even pages land on the left and odd pages on the right: page 6 gives spread 5 (pages 6 and
    // 7), and page 7 also gives 5. Pages 0 to 3 give a spread below 3 and no jump.
    const int target = page % 2 == 0 ? page - 1 : page - 2;
    if (target < 3) return std::nullopt;
    return target;
}

// The newest recipe the player knows, when the flow asks for it.
void CCookBook::JumpToNewestRecipe() {
    if (GetCurrentPlayer().stringVars[kReplayVariable] != kNewRecipe) return;
    // GoToSpread ignores a target equal to the current spread, so nothing turns if the book
    // already opens there.
    if (const std::optional<int> target = NewestRecipeSpread(m_newestRecipePage)) GoToSpread(*target);
}

void CCookBook::SetLeafLayer(const GF::THolder<CPaperEffect>& leaf, int layer) {
    leaf->SetLayer(layer);
    // The scene is asked to re-sort after each layer change, so the new draw order applies.
    if (m_scene) m_scene->RequestSort();
}

void CCookBook::SetupLeaf(const GF::THolder<CPaperEffect>& leaf, int front, int back, float progress) {
    PrepareLeaf(leaf, front, back);
    leaf->SetProgress(progress);
    // Once paper has failed, leaves are never shown again, though their progress is still set.
    if (!m_paperFailed) leaf->SetVisible(true);
}

// The front lies on the right and is seen as it is drawn; the back is seen turned over, on the
// left, so it is drawn mirrored and reads the right way round once turned.
void CCookBook::PrepareLeaf(const GF::THolder<CPaperEffect>& leaf, int front, int back) {
    if (m_paperFailed) return;
    // The leaf texture is two pixels smaller than the page each way, so a page of 2 pixels or less
    // in either direction counts as a failed build.
    const int width = static_cast<int>(m_pages.GetPageWidth()) - 2;
    const int height = static_cast<int>(m_pages.GetPageHeight()) - 2;
    bool built = false;
    if (width > 0 && height > 0) {
        leaf->SetTextureSize(width, height);
        const GF::TAnimationPtr frontSide =
            front != -1 ? m_pages.BuildRightPage(front, 1.0f, false) : GF::TAnimationPtr();
        const GF::TAnimationPtr backSide =
            back != -1 ? m_pages.BuildLeftPage(back, -1.0f, false) : GF::TAnimationPtr();
        built = leaf->Build(frontSide, backSide, m_frontMask, m_backMask);
        // The sides are cleared from m_pages after Build, whether it succeeded or not.
        m_pages.ClearSides();
    }
    if (built) return;
    m_paperFailed = true;
    // The fallback shows the current spread's pages. When a turn triggers it, m_spread already
    // holds the new spread.
    ShowPages(m_spread + 1, m_spread + 2);
}

void CCookBook::DropShownPages() {
    for (GF::TAnimationPtr* page : {&m_leftPage, &m_rightPage}) {
        if (!*page) continue;
        (*page)->SetLayer(kHiddenPageLayer);
        (*page)->Play("_hide", 0, true);
        page->Reset();
    }
}

void CCookBook::ShowPages(int left, int right) {
    DropShownPages();
    const float width = m_pages.GetPageWidth();
    m_leftPage = m_pages.BuildLeftPage(left, 1.0f, true);
    m_rightPage = m_pages.BuildRightPage(right, 1.0f, true);
    const std::pair<GF::TAnimationPtr*, float> places[] = {
        {&m_leftPage, static_cast<float>(kLeafLeft) - width}, {&m_rightPage, static_cast<float>(kLeafLeft)}};
    for (const auto& [page, x] : places) {
        if (!*page) continue;
        // Each page is moved so its bounding box's top-left corner lands on its place. If the
        // box's left edge is 20 right of the position, the position goes to the place's x minus
        // 20; the left page ends one page width left of kLeafLeft and the right page at kLeafLeft.
        const GF::TRect box = (*page)->GetBoundingBox();
        const GF::TPoint<float> at = (*page)->GetPosition();
        (*page)->SetPosition(at.x + x - static_cast<float>(box.left),
                             at.y + static_cast<float>(kLeafTop) - static_cast<float>(box.top));
        (*page)->SetLayer(kPageLayer);
        (*page)->SetVisible(true);
        (*page)->Play("_show", 0, false);
        (*page)->Update(0.0f);
    }
    // Static pages replace all three leaves, so no leaf stays visible over them.
    for (const GF::THolder<CPaperEffect>& leaf : {m_leftLeaf, m_rightLeaf, m_turningLeaf}) {
        if (leaf) leaf->SetVisible(false);
    }
    if (m_scene) m_scene->RequestSort();
}

void CCookBook::NextPage() {
    // The last spread is PageCount() - 3. With 10 pages, spread 7 shows pages 8 and 9, and a
    // further call returns.
    if (IsTurning() || m_spread >= PageCount() - 3) return;
    PlayGameSound(kTurnSound);
    m_spread += 2;
    if (!m_paperFailed) {
        SetLeafLayer(m_turningLeaf, kLeafLayer);
        // The hidden third leaf becomes the new right leaf, holding the next pages underneath. The
        // old right leaf, whose back is the new left page, turns on the upper layer.
        std::swap(m_rightLeaf, m_turningLeaf);
        SetLeafLayer(m_turningLeaf, kTurningLayer);
        SetupLeaf(m_rightLeaf, m_spread + 2, m_spread + 3, kFlat);
    }
    // This is a second test rather than an else because SetupLeaf above can set m_paperFailed; the
    // turn then falls back to static pages.
    if (m_paperFailed) {
        ShowPages(m_spread + 1, m_spread + 2);
        UpdateButtons();
        return;
    }
    m_direction = 1.0f;
    m_turnTime = 0.0f;
    m_state = &CCookBook::UpdateTurning;
}

void CCookBook::PrevPage() {
    if (IsTurning() || m_spread <= -1) return;
    PlayGameSound(kTurnSound);
    m_spread -= 2;
    if (!m_paperFailed) {
        // After GoToSpread the left leaf is the old right leaf, which has no front page. It is
        // rebuilt with the page it will show on the right after turning back as its front.
        if (m_jumped) {
            m_jumped = false;
            SetupLeaf(m_leftLeaf, m_spread + 2, -1, kTurnedOver);
        }
    }
    if (!m_paperFailed) {
        SetLeafLayer(m_turningLeaf, kLeafLayer);
        // The old left leaf turns back on the upper layer, while the hidden leaf becomes the left
        // leaf with the previous spread's pages turned over.
        std::swap(m_leftLeaf, m_turningLeaf);
        SetLeafLayer(m_turningLeaf, kTurningLayer);
        SetupLeaf(m_leftLeaf, m_spread, m_spread + 1, kTurnedOver);
    }
    if (m_paperFailed) {
        ShowPages(m_spread + 1, m_spread + 2);
        UpdateButtons();
        return;
    }
    m_direction = -1.0f;
    m_turnTime = 0.0f;
    m_state = &CCookBook::UpdateTurning;
}

void CCookBook::GoToChapter(int index) {
    if (IsTurning() || index < 0 || index >= static_cast<int>(m_chapterSpreads.size())) return;
    GoToSpread(m_chapterSpreads[static_cast<std::size_t>(index)]);
}

// The right leaf gets the chapter's left page as its back, and the turn that follows lifts it over.
void CCookBook::GoToSpread(int target) {
    // The bound matches the one NextPage tests with target - 2. Checking it here leaves m_spread
    // and the right leaf untouched for a jump NextPage would refuse.
    if (IsTurning() || target == m_spread || target - 2 >= PageCount() - 3) return;
    m_jumped = true;
    m_spread = target;
    if (!m_paperFailed) {
        // The right leaf keeps only the target's left page, as its back, which the turn brings
        // over to the left side.
        SetupLeaf(m_rightLeaf, -1, target + 1, kFlat);
        SetLeafLayer(m_rightLeaf, kLeafLayer);
    }
    // m_spread is stepped back so that NextPage, adding 2, ends on target. For example, target 9
    // from spread -1 turns one leaf straight to pages 10 and 11.
    m_spread -= 2;
    NextPage();
}

void CCookBook::OnKey(int key) {
    if (m_finishing) return;
    if (key == GF::CKeyset::kKeyLeft) PrevPage();
    if (key == GF::CKeyset::kKeyRight) NextPage();
}

void CCookBook::OnTabClick(GF::THolder<GF::HGENS::CBaseControl> control, const GF::TPoint<int>&, int) {
    for (std::size_t index = 0; index < m_tabs.size(); ++index) {
        // Tabs are matched by pointer, and null gaps are skipped, so the index found is the
        // chapter number.
        if (m_tabs[index] && m_tabs[index].Get() == control.Get()) {
            GoToChapter(static_cast<int>(index));
            return;
        }
    }
}

void CCookBook::OnNextClick(GF::THolder<GF::HGENS::CBaseControl>, const GF::TPoint<int>&, int) {
    NextPage();
}

void CCookBook::OnPrevClick(GF::THolder<GF::HGENS::CBaseControl>, const GF::TPoint<int>&, int) {
    PrevPage();
}

void CCookBook::UpdateButtons() {
    const int left = m_spread + 1;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (!m_tabs[i]) continue;
        // A tab is disabled only while its own chapter is shown. With chapter spreads -1 and 5,
        // spread -1 (left page 0) disables tab 0, and spread 5 (left page 6) disables tab 1, since
        // 6 is not below 5 and tab 1 has no next chapter.
        const bool before = left < m_chapterSpreads[i];
        const bool after = i + 1 < m_tabs.size() && left >= m_chapterSpreads[i + 1];
        m_tabs[i]->SetEnabled(before || after);
    }
    // Prev stops at spread -1 and next at PageCount() - 3, the same bounds PrevPage and NextPage
    // test.
    if (m_prevButton) m_prevButton->SetEnabled(m_spread > -1);
    if (m_nextButton) m_nextButton->SetEnabled(m_spread < PageCount() - 3);
}

void CCookBook::UpdateIdleState(const float& dt) {
    for (const GF::THolder<CDeliveryButton>& tab : m_tabs) {
        if (tab) tab->Update(dt);
    }
}

// A turn lasts the game data's page-turn time; none (0 or less) ends it in its first frame.
// Backward turns ease out.
void CCookBook::UpdateTurning(const float& dt) {
    m_turnTime += dt;
    const float duration = GetGameData().bookPageTime;
    float p = duration > 0.0f ? m_turnTime / duration : 1.0f;
    const bool ended = duration <= 0.0f || p >= 1.0f;
    if (ended) {
        m_state = &CCookBook::UpdateIdleState;
        p = 1.0f;
    }
    // With bookPageTime 0.5 and 0.25 s elapsed, p is 0.5 and becomes 0.375, so the backward leaf's
    // progress is 0.625.
    if (m_direction < 0.0f) p = p * p * (2.0f - p);
    m_turningLeaf->SetProgress(m_direction > 0.0f ? p : 1.0f - p);
    if (!ended) return;
    // The turning leaf returns to the leaf layer and takes the place of the leaf it covered: the
    // left one after a forward turn, the right one after a backward turn. That covered leaf is
    // hidden and becomes the next turning leaf.
    SetLeafLayer(m_turningLeaf, kLeafLayer);
    std::swap(m_turningLeaf, m_direction > 0.0f ? m_leftLeaf : m_rightLeaf);
    m_turningLeaf->SetVisible(false);
    UpdateButtons();
}
