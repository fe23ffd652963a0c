/*
 * Plays a run of start-up pictures, one after another, as a black-to-picture-to-black fade. Init
 * builds the candidate names and extensions, then LoadNext loads the first file that exists.
 * Update moves a three-state machine (fading in, holding, fading out) and writes the fade level
 * into the sprite colour. When a fade-out reaches black, Update calls LoadNext for the next
 * picture. Render clears the screen and draws the current sprite centred.
 */
#include "framework/gui/SplashDrawable.h"

namespace GF {
namespace HGENS {

namespace {

constexpr int kPictureCount = 9;
// The fade level runs from 0 to 1, so each fade takes 1000 ms; at 16 ms a frame that is 0.016 a
// frame, or about 63 frames.
constexpr float kFadePerMillisecond = 0.001f;
constexpr float kHoldMilliseconds = 1000.0f;
// The pictures are centred on the game's 800 x 600 picture whatever the display mode.
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

}  // namespace

CSpalshDrawable::~CSpalshDrawable() {
    FreePicture();
}

bool CSpalshDrawable::QueryInterface(const int& id, void** out) {
    return QueryDrawableOnly(this, id, out);
}

void CSpalshDrawable::Init() {
    m_names.clear();
    // Names run "splash_1" to "splash_9" in order, and that order is the order they are shown.
    for (int i = 1; i <= kPictureCount; ++i) m_names.push_back("splash_" + std::to_string(i));
    m_extensions = {".jpg", ".png", ".bmp", ".jpeg"};
    m_next = 0;
    LoadNext();
}

void CSpalshDrawable::FreePicture() {
    m_sprite.reset();
    if (m_texture) m_hge->Texture_Free(m_texture);
    m_texture = 0;
}

void CSpalshDrawable::LoadNext() {
    if (m_next >= m_names.size()) return;  // the last picture stays, black
    // The previous picture is released only when names remain, so after the last one its sprite
    // stays, drawn at level 0.
    FreePicture();
    // Each name is tried with every extension until one loads; a name with no loadable file is
    // passed over by the outer loop.
    while (!m_texture && m_next < m_names.size()) {
        for (const std::string& extension : m_extensions) {
            const std::string file = m_names[m_next] + extension;
            m_texture = m_hge->Texture_Load(file.c_str(), 0);
            if (!m_texture) continue;
            const float width = static_cast<float>(m_hge->Texture_GetWidth(m_texture, true));
            const float height = static_cast<float>(m_hge->Texture_GetHeight(m_texture, true));
            m_sprite = std::make_unique<hgeSprite>(m_texture, 0.0f, 0.0f, width, height);
            m_state = kFadingIn;
            m_currentName = m_names[m_next];
            break;
        }
        // This advances past the loaded name as well as past a failed one, so m_next always points
        // at the next untried name.
        ++m_next;
    }
    // Every new picture starts black. When no file loaded, the state stays as it was (fading out),
    // so IsFinished turns true.
    m_color = hgeColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CSpalshDrawable::Update(float dt) {
    // Red, green and blue always hold the same value, so red alone carries the current level.
    float level = m_color.r;
    switch (m_state) {
        case kFadingIn:
            level += dt * kFadePerMillisecond;
            // The level is clamped at 1, and the hold timer is armed only on the frame that
            // crosses it.
            if (level > 1.0f) {
                level = 1.0f;
                m_state = kHolding;
                m_holdTime = kHoldMilliseconds;
            }
            m_color.r = m_color.g = m_color.b = level;
            break;
        case kHolding:
            if (m_holdTime > 0.0f) m_holdTime -= dt;
            // This is written as a negation so that a timer at exactly zero, or below it after a
            // long frame, also ends the hold.
            if (!(m_holdTime > 0.0f)) m_state = kFadingOut;
            break;
        case kFadingOut:
            level -= dt * kFadePerMillisecond;
            if (level < 0.0f) {
                level = 0.0f;
                // On reaching black, the next picture is loaded and its fade-in starts at 0. If
                // none is left, the state stays fading out at level 0.
                LoadNext();
            }
            m_color.r = m_color.g = m_color.b = level;
            break;
        default:
            break;
    }
    // The level is pushed to the sprite every frame, even while holding.
    if (m_sprite) m_sprite->SetColor(m_color.GetHWColor());
}

bool CSpalshDrawable::IsFinished() const {
    // This holds only after the last name has been tried and the fade has reached black. With no
    // picture at all it is true straight after Init.
    return m_next >= m_names.size() && m_state == kFadingOut && m_color.r == 0.0f;
}

void CSpalshDrawable::Render() {
    if (!m_sprite) return;
    // The clear gives the black border around pictures smaller than the 800 x 600 area.
    m_hge->Gfx_Clear(0);
    // A 640 x 480 picture is drawn at (80, 60); a picture larger than the area gets negative
    // offsets and is cropped evenly.
    m_sprite->Render((kScreenWidth - m_sprite->width) * 0.5f, (kScreenHeight - m_sprite->height) * 0.5f);
}

}  // namespace HGENS
}  // namespace GF
