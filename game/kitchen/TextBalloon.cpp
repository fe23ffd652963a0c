/*
 * Builds a speech balloon sized to fit a given text. Assign stores the balloon and text animation
 * names and the scene to create them in. SetText first measures the text in a throwaway copy of
 * the text animation and pads that box. It then creates the balloon, stretches it to the box and
 * counter-scales the text animation hosted inside, so the words keep their size. The returned
 * balloon goes to the caller.
 */
#include "game/kitchen/TextBalloon.h"

#include "engine/Hge.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/IDrawable.h"
#include "framework/scene/ISubstitutedContainer.h"

using GF::TAnimationPtr;
using GF::TRect;

namespace {

constexpr int kSideMargin = 15;  // added left and right besides the margin
constexpr int kTextLayer = 10;

// How much the picture's size must stretch to reach the wanted one; 1 for a picture without size.
float Stretch(int64_t wanted, int64_t picture) {
    // Example: a wanted width of 200 over a picture width of 100 gives 2.
    return picture > 0 ? static_cast<float>(wanted) / static_cast<float>(picture) : 1.0f;
}

// The name an animation of the resource "module.name" goes by.
std::string BareName(const std::string& resourceName) {
    const std::size_t dot = resourceName.rfind('.');
    // Example: "ui.text" gives "text", and a name without a dot is returned whole.
    return dot == std::string::npos ? resourceName : resourceName.substr(dot + 1);
}

}  // namespace

CTextBalloon::~CTextBalloon() {
    m_scene.Reset();
}

void CTextBalloon::Assign(const std::string& balloonName, const std::string& textName,
                          const GF::THolder<GF::IScene>& scene) {
    m_balloonName = balloonName;
    m_textName = textName;
    m_scene = scene;
}

// Returns an empty pointer when the scene, the text animation or the balloon animation is missing.
// Each such case is logged.
TAnimationPtr CTextBalloon::SetText(const GF::WString& text) {
    if (!m_scene) {
        hgeLog("CTextBalloon: no scene for \"%s\"", m_balloonName.c_str());
        return {};
    }
    TRect box;
    {
        // Measured once, then taken off the scene again: it is only a ruler.
        const TAnimationPtr ruler = m_scene->CreateAnimation(m_textName);
        if (!ruler) {
            hgeLog("CTextBalloon: no text animation \"%s\"", m_textName.c_str());
            return {};
        }
        ruler->SetText("_text", text);
        ruler->Update(0.0f);
        box = ruler->GetBoundingBox();
        ruler->Reset();
    }
    // With a margin of 5, a 100-wide text box becomes 100 + 2 × 20 = 140 wide and 10 taller.
    box.left -= m_margin + kSideMargin;
    box.right += m_margin + kSideMargin;
    box.top -= m_margin;
    box.bottom += m_margin;

    const TAnimationPtr balloon = m_scene->CreateAnimation(m_balloonName);
    if (!balloon) {
        hgeLog("CTextBalloon: no balloon animation \"%s\"", m_balloonName.c_str());
        return {};
    }
    balloon->Update(0.0f);
    const TRect picture = balloon->GetBoundingBox();
    // The widths are taken in 64 bits so that subtracting extreme rectangle edges cannot overflow.
    const float sx = Stretch(int64_t{box.right} - box.left, int64_t{picture.right} - picture.left);
    const float sy = Stretch(int64_t{box.bottom} - box.top, int64_t{picture.bottom} - picture.top);
    balloon->SetScale(sx, sy);

    const GF::TSubstitutedContainerPtr host(balloon->GetDrawable(0).Get());
    // The text is found among the balloon's first drawable's substitutes by the text resource's
    // bare name.
    const TAnimationPtr words = host ? host->FindSubstituted(BareName(m_textName)) : TAnimationPtr();
    if (words) {
        words->SetLayer(kTextLayer);
        words->SetText("_text", text);
        // The inverse of the balloon's stretch cancels it for the words. For example, sx 2 gives
        // the text a scale of 0.5. A non-positive stretch leaves the text at scale 1.
        words->SetScale(sx > 0.0f ? 1.0f / sx : 1.0f, sy > 0.0f ? 1.0f / sy : 1.0f);
    } else {
        hgeLog("CTextBalloon: \"%s\" hosts no \"%s\"", m_balloonName.c_str(), m_textName.c_str());
    }
    return balloon;
}
