/*
 * Draws a page that curls over as it is turned. Build gives each side its own texture: BuildSide
 * makes the texture, and WriteSide renders the side's animation into a temporary target and copies
 * the colour through a mask's alpha. CollectDrawables supplies those drawables, including ones
 * hosted in containers, in layer order. SetProgress lays out a distortion mesh for a turn amount
 * t. Draw renders that mesh once per side with opposite culling, swapping the texture between
 * passes. Build must succeed before Draw shows anything. Build re-applies the stored progress, so
 * SetProgress may be called before or after it.
 */
#include "game/screens/PaperEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/scene/HgeColor.h"
#include "framework/scene/IAnimation.h"
#include "framework/scene/ISubstitutedContainer.h"

namespace {

constexpr int kCullNone = 1;
constexpr int kCullClockwise = 2;
constexpr int kCullCounterClockwise = 3;
constexpr DWORD kWhite = 0xFFFFFFFF;

void Collect(const GF::TAnimationPtr& animation, std::vector<GF::TDrawablePtr>& into, int depth) {
    if (!animation || depth > 16) return;  // hosting never nests this deep; a loop would
    const int count = animation->GetDrawableCount();
    for (int i = 0; i < count; ++i) {
        const GF::TDrawablePtr drawable = animation->GetDrawable(static_cast<unsigned>(i));
        if (!drawable) continue;
        // A container is pushed before the animations it hosts, so at an equal layer the stable
        // sort draws it first, beneath them.
        into.push_back(drawable);
        const GF::TSubstitutedContainerPtr container(drawable.Get());
        if (!container) continue;
        // Hosted animations are read by rising index until the first empty one. A gap in the
        // indices ends the walk there.
        for (int index = 0;; ++index) {
            const GF::TAnimationPtr hosted = container->GetSubstituted(index);
            if (!hosted) break;
            Collect(hosted, into, depth + 1);
        }
    }
}

}  // namespace

std::vector<GF::TDrawablePtr> CollectDrawables(const GF::TAnimationPtr& animation) {
    std::vector<GF::TDrawablePtr> drawables;
    Collect(animation, drawables, 0);
    std::stable_sort(
        drawables.begin(), drawables.end(),
        [](const GF::TDrawablePtr& a, const GF::TDrawablePtr& b) { return a->GetLayer() < b->GetLayer(); });
    return drawables;
}

// The constructor keeps sines and cosines rather than angles. SetProgress blends the two fold
// directions linearly and renormalizes them. For a start of 0 and an end of pi/2, t = 0.5 gives
// (0.5, 0.5), which normalizes to about (0.707, 0.707).
CPaperEffect::CPaperEffect(float rotation, float startAngle, float endAngle, const GF::TRect& rect)
    : m_rect(rect),
      m_rotationSin(std::sin(rotation)),
      m_rotationCos(std::cos(rotation)),
      m_startSin(std::sin(startAngle)),
      m_startCos(std::cos(startAngle)),
      m_endSin(std::sin(endAngle)),
      m_endCos(std::cos(endAngle)),
      m_mesh(std::make_unique<hgeDistortionMesh>(kColumns, kRows)) {}

// Only the side textures outlive a build; WriteSide frees its render target on every call.
CPaperEffect::~CPaperEffect() {
    if (m_front) m_hge->Texture_Free(m_front);
    if (m_back) m_hge->Texture_Free(m_back);
}

GF::THolder<CPaperEffect> CPaperEffect::Create(float rotation, float startAngle, float endAngle,
                                               const GF::TRect& rect) {
    return GF::THolder<CPaperEffect>(new CPaperEffect(rotation, startAngle, endAngle, rect));
}

bool CPaperEffect::QueryInterface(const int& id, void** out) {
    return GF::QueryDrawableOnly(this, id, out);
}

void CPaperEffect::Log(const char* text) {
    m_hge->System_Log("%s", text);
}

bool CPaperEffect::Build(const GF::TAnimationPtr& front, const GF::TAnimationPtr& back, HTEXTURE frontMask,
                         HTEXTURE backMask) {
    // Cleared first, so a failed build leaves Draw drawing nothing. When the front fails, the back
    // is not attempted.
    m_ready = false;
    if (front && !BuildSide(front, m_front, frontMask, 1)) return false;
    if (back && !BuildSide(back, m_back, backMask, 2)) return false;
    if (!m_front && !m_back) {
        Log("CPaperEffect:[ERR]not texture loading");
        return false;
    }
    // The texture rect uses the size from SetTextureSize or the first side built. A 300 x 200 box
    // samples the top-left 300 x 200 of the 512 x 512 texture.
    m_mesh->SetTexture(m_front ? m_front : m_back);
    m_mesh->SetTextureRect(0.0f, 0.0f, static_cast<float>(m_textureWidth),
                           static_cast<float>(m_textureHeight));
    m_mesh->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE);
    // Every vertex is reset to white before SetProgress shades the curl again.
    m_mesh->Clear(kWhite, 0.5f);
    m_ready = true;
    // The mesh is laid out at the stored progress, so a rebuilt leaf reappears at the same stage
    // of its turn.
    SetProgress(m_progress);
    return true;
}

bool CPaperEffect::BuildSide(const GF::TAnimationPtr& animation, HTEXTURE& side, HTEXTURE mask, int number) {
    // The texture is created on the first build only; later builds draw over the same 512 x 512
    // texture.
    if (!side) {
        side = m_hge->Texture_Create(kSideSize, kSideSize);
        if (!side) {
            m_hge->System_Log("CPaperEffect:[ERR]texture %d not created", number);
            return false;
        }
        m_hge->System_Log("CPaperEffect:texture %d create", number);
    }
    // The size is taken only while both values are 0, so the first side built, usually the front,
    // sets it for both.
    if (m_textureWidth == 0 && m_textureHeight == 0) {
        const GF::TRect box = animation->GetBoundingBox();
        m_textureWidth = box.right - box.left;
        m_textureHeight = box.bottom - box.top;
    }
    animation->Update(0.0f);
    m_hge->System_Log("CPaperEffect:ctart writing texture %d", number);
    if (!WriteSide(animation, side, mask)) {
        Log(number == 1 ? "writing texture error" : "CPaperEffect:[ERR]writing texture error");
        return false;
    }
    m_hge->System_Log("CPaperEffect:end writing texture %d", number);
    return true;
}

// The side is drawn into a render target of its own, read back and copied into the side's texture
// with the mask's alpha. The copy keeps to what lies inside all three pictures, each stepped by its
// own row length.
bool CPaperEffect::WriteSide(const GF::TAnimationPtr& animation, HTEXTURE side, HTEXTURE mask) {
    const int sideWidth = m_hge->Texture_GetWidth(side, false);
    const int sideHeight = m_hge->Texture_GetHeight(side, false);
    const int maskWidth = mask ? m_hge->Texture_GetWidth(mask, false) : 0;
    const int maskHeight = mask ? m_hge->Texture_GetHeight(mask, false) : 0;
    // A null mask reads as 0 x 0. It passes this check but fails the one below, so every side
    // needs a mask.
    if (maskWidth > sideWidth || maskHeight > sideHeight) {
        Log("CPaperEffect:[ERR]mask size is wrong");
        return false;
    }
    if (sideWidth <= 0 || sideHeight <= 0) {
        Log("CPaperEffect:[ERR]texture is null size");
        return false;
    }
    if (maskWidth <= 0 || maskHeight <= 0) {
        Log("CPaperEffect:[ERR]texture or(and) not mask Texture_Lock");
        return false;
    }
    // A fresh target is made for each side and freed at the end whatever happened.
    const HTARGET target = m_hge->Target_Create(kSideSize, kSideSize, false);
    if (!target) {
        Log("CPaperEffect:[ERR]render target not created");
        return false;
    }
    Log("render target create");
    bool written = false;
    if (!m_hge->Gfx_BeginScene(target)) {
        Log("CPaperEffect:[ERR]render target not drawn");
    } else {
        // The clear colour's alpha is replaced by the mask's anyway, so only the colour of
        // uncovered pixels depends on it.
        m_hge->Gfx_Clear(0);
        for (const GF::TDrawablePtr& drawable : CollectDrawables(animation)) {
            if (drawable->IsVisible()) drawable->Render();
        }
        m_hge->Gfx_EndScene();
        written = true;
    }
    const HTEXTURE picture = written ? m_hge->Target_GetTexture(target) : 0;
    if (written && !picture) {
        Log("CPaperEffect:[ERR]render target texture not created");
        written = false;
    }
    // Zero width and height lock the whole picture for reading.
    const DWORD* source = picture ? m_hge->Texture_Lock(picture, true, 0, 0, 0, 0) : nullptr;
    if (picture && !source) {
        Log("CPaperEffect:[ERR]pDestSurface not LockRect");
        written = false;
    }
    if (source) {
        const DWORD* alpha = m_hge->Texture_Lock(mask, true, 0, 0, maskWidth, maskHeight);
        DWORD* destination = alpha ? m_hge->Texture_Lock(side, false, 0, 0, sideWidth, sideHeight) : nullptr;
        if (!alpha || !destination) {
            Log("CPaperEffect:[ERR]texture or(and) not mask Texture_Lock");
            written = false;
        } else {
            const auto sourceRow = static_cast<size_t>(m_hge->Texture_GetWidth(picture, false));
            const auto maskRow =
                static_cast<size_t>(maskWidth > 0 ? m_hge->Texture_GetWidth(mask, false) : 0);
            const auto sideRow = static_cast<size_t>(sideWidth);
            // The copy covers the smallest of the three sizes. A 400 x 300 mask on a 512 x 512
            // side and picture copies 400 x 300, and the rest of the side keeps its earlier
            // pixels.
            const int width = std::min({maskWidth, sideWidth, static_cast<int>(sourceRow)});
            const int height = std::min({maskHeight, sideHeight, m_hge->Texture_GetHeight(picture, false)});
            for (int y = 0; y < height; ++y) {
                const auto row = static_cast<size_t>(y);
                for (int x = 0; x < width; ++x) {
                    const auto column = static_cast<size_t>(x);
                    // The colour bits come from the rendered picture and the top byte, the alpha,
                    // from the mask.
                    destination[row * sideRow + column] = (source[row * sourceRow + column] & 0x00FFFFFFu) |
                                                          (alpha[row * maskRow + column] & 0xFF000000u);
                }
            }
        }
        if (destination) m_hge->Texture_Unlock(side);
        if (alpha) m_hge->Texture_Unlock(mask);
        // The picture was locked whenever this block runs, so it is always unlocked; the other two
        // are unlocked only if they were locked.
        m_hge->Texture_Unlock(picture);
    }
    m_hge->Target_Free(target);
    return written;
}

bool CPaperEffect::SetProgress(float t) {
    m_progress = t;
    const float width = static_cast<float>(m_rect.right - m_rect.left);
    const float height = static_cast<float>(m_rect.bottom - m_rect.top);
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;

    const float dx = m_startSin * (1.0f - t) + m_endSin * t;
    const float dy = m_startCos * (1.0f - t) + m_endCos * t;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float nx = length > 0.0f ? dx / length : 1.0f;
    const float ny = length > 0.0f ? dy / length : 0.0f;

    const float cx = nx < 0.0f ? -hw : hw;
    const float cy = ny < 0.0f ? -hh : hh;
    // The fold point starts at the corner the direction points to and travels width * t back along
    // it. Take width 400 and direction (1, 0): t = 0 puts it at x = 200, t = 0.5 at 0 and t = 1 at
    // -200.
    const float px = cx - width * t * nx;
    const float py = cy - width * t * ny;
    // The curl radius is the fold point's distance from the left edge, capped at kMaxCurl. At t =
    // 0.5 in that example it is 200; at t = 1 it is 0, so the whole leaf lies folded flat.
    const float curl = std::min(hw + px, kMaxCurl);
    // At t = 1 this factor is 0, so the curl also flattens as the turn ends.
    const float flattening = std::sqrt(std::max(0.0f, 1.0f - t));
    const float fold = px * nx + py * ny;
    constexpr float pi = std::numbers::pi_v<float>;

    for (int i = 0; i < m_columns; ++i) {
        for (int j = 0; j < m_rows; ++j) {
            const float u = static_cast<float>(i) / static_cast<float>(m_columns - 1) * width - hw;
            const float v = static_cast<float>(j) / static_cast<float>(m_rows - 1) * height - hh;
            // d is how far a vertex lies past the fold line along the direction. Vertices with d <
            // 0 stay where they are.
            const float d = u * nx + v * ny - fold;
            float x = u;
            float y = v;
            DWORD colour = kWhite;
            if (d >= 0.0f) {
                const float e = nx * (v - py) - ny * (u - px);
                const float footX = px - e * ny;
                const float footY = py + e * nx;
                // Beyond the curl a vertex is mirrored across the fold line. At t = 1 with
                // direction (1, 0), u maps to -2 * hw - u, which lays the leaf to the left of its
                // rectangle. The mirroring reverses the triangles' winding.
                if (d >= curl) {
                    x = footX - (d - curl) * nx;
                    y = footY - (d - curl) * ny;
                } else {
                    // Inside the curl the vertex is pulled back to the fold line and lifted
                    // forward by up to curl / pi, peaking halfway. It is darkened by h squared: h
                    // = 1 gives shade 0.01, and t = 0.75 caps h at 0.5, giving about 0.75.
                    const float h = std::sin(pi * d / curl) * flattening;
                    const float shade = 1.0f - 0.99f * h * h;
                    colour = hgeColor(shade, shade, shade, 1.0f).GetHWColor();
                    x = footX + curl * h / pi * nx;
                    y = footY + curl * h / pi * ny;
                }
            }
            // The whole leaf is rotated about its centre last, after the fold.
            const float turnedX = x * m_rotationCos - y * m_rotationSin;
            const float turnedY = x * m_rotationSin + y * m_rotationCos;
            m_mesh->SetColor(i, j, colour);
            // Vertex positions are centred on the leaf. Draw places the mesh's top-left at the
            // rect's centre, so the leaf lands centred on m_rect. The positions are floored to
            // whole pixels.
            m_mesh->SetDisplacement(i, j, std::floor(turnedX), std::floor(turnedY),
                                    hgeDistortionMesh::HGEDISP_TOPLEFT);
        }
    }
    return true;
}

// The mesh's quads wind clockwise on screen where the paper shows its front and the other way where
// it is turned over, so each side is drawn with the other winding culled. A side never built is
// left out rather than drawn as blank paper.
void CPaperEffect::Draw() {
    if (!m_visible || !m_ready) return;
    const float x = static_cast<float>((m_rect.left + m_rect.right) / 2);
    const float y = static_cast<float>((m_rect.top + m_rect.bottom) / 2);
    // At progress exactly 0 only the front pass runs, and at exactly 1 only the back pass.
    if (m_progress != 1.0f && m_front) {
        m_hge->Gfx_SetCullMode(kCullCounterClockwise);
        m_mesh->SetTexture(m_front);
        m_mesh->Render(x, y);
    }
    if (m_progress != 0.0f && m_back) {
        m_hge->Gfx_SetCullMode(kCullClockwise);
        m_mesh->SetTexture(m_back);
        m_mesh->Render(x, y);
    }
    // The cull mode is restored so later drawing is not culled; the mesh keeps the last texture it
    // was given.
    m_hge->Gfx_SetCullMode(kCullNone);
}
