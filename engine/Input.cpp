/*
 * Turns SDL events into the engine's queued input events, key table and mouse position, and holds
 * some events over to the next frame. HandleEvent sends keys to Press and Release, buttons to
 * Button and motion to Motion. Button records the mouse position, then calls Press or Release.
 * Each path ends in Push or PushAt onto m_queue, unless the event goes into m_carried instead: a
 * release of a key pressed in the same frame, or mouse motion after a button went down or up.
 * EndFrame clears the frame's state and replays m_carried through the same methods.
 */
#include "engine/Input.h"

#include <cstring>

#include "engine/EngineKeys.h"

namespace Engine {

namespace {

// A frame whose events nobody reads must not grow the queue without end.
constexpr size_t kMaxQueuedEvents = 1024;

// Decodes one UTF-8 sequence at text[i], advancing i; answers U+FFFD for a malformed one.
uint32_t DecodeUtf8(const unsigned char* text, size_t length, size_t& i) {
    // An ASCII byte stands for itself; otherwise the lead's top bits give the count of
    // continuation bytes and its payload bits, and least is the smallest code that needs that
    // length.
    const unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    int extra = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte met as a lead, or a lead of 0xF8 and up, gives U+FFFD with only that
        // byte consumed.
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // A missing or wrong continuation byte is not consumed, so it is decoded next as a lead of
        // its own.
        if (i >= length || (text[i] & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (text[i++] & 0x3F);
    }
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9; overlong C0 80 gives 0, below 0x80, and is refused like
    // surrogates and codes past U+10FFFF.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    return code;
}

bool IsMouseButton(int key) {
    return key == HGEK_LBUTTON || key == HGEK_RBUTTON || key == HGEK_MBUTTON;
}

}  // namespace

void CInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const int key = KeyFromSdl(event.key.keysym.sym);
            // A key with no engine code (0) is dropped; a key event takes the mouse position as it
            // stands.
            if (key) Press(key, event.key.repeat != 0, m_mouseX, m_mouseY);
            break;
        }
        case SDL_KEYUP: {
            const int key = KeyFromSdl(event.key.keysym.sym);
            if (key) Release(key, m_mouseX, m_mouseY);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Button(KeyFromSdlButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                   static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            Motion(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int wheel = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) wheel = -wheel;
            if (wheel) Push(INPUT_MOUSEWHEEL, 0, Flags(), 0, wheel);
            break;
        }
        case SDL_TEXTINPUT:
            AddText(event.text.text);
            break;
        default:
            break;
    }
}

void CInput::Button(int key, bool down, float x, float y) {
    // Once a mouse event waits, every later button event waits behind it, keeping their order.
    if (m_mouseCarried) {
        m_carried.push_back({down ? tagCarried::kPress : tagCarried::kRelease, key, x, y});
        return;
    }
    m_mouseX = x;
    m_mouseY = y;
    // An unmapped button still moves the mouse but makes no event and does not pin the mouse.
    if (!key) return;
    m_mouseStays = true;
    if (down) {
        Press(key, false, x, y);
    } else {
        Release(key, x, y);
    }
}

void CInput::Motion(float x, float y) {
    if (m_mouseStays || m_mouseCarried) {
        m_mouseCarried = true;
        m_carried.push_back({tagCarried::kMotion, 0, x, y});
        return;
    }
    m_mouseX = x;
    m_mouseY = y;
    Push(INPUT_MOUSEMOVE, 0, Flags());
}

void CInput::Press(int key, bool repeat, float x, float y) {
    // Presses after a held-over release of the key wait behind it, in order.
    if (m_carrying[key]) {
        m_carried.push_back({tagCarried::kPress, key, x, y});
        return;
    }
    const bool mouse = IsMouseButton(key);
    m_down[key] = true;
    m_pressed[key] = true;
    m_key = key;
    PushAt(mouse ? INPUT_MBUTTONDOWN : INPUT_KEYDOWN, key, Flags() | (repeat ? HGEINP_REPEAT : 0), x, y);
}

void CInput::Release(int key, float x, float y) {
    const bool mouse = IsMouseButton(key);
    // A release in the frame of its press is held over, so m_down stays true this frame;
    // EndFrame's replay then lets the key go.
    if (m_carrying[key] || m_pressed[key]) {
        m_carrying[key] = true;
        m_mouseCarried = m_mouseCarried || mouse;
        m_carried.push_back({tagCarried::kRelease, key, x, y});
        return;
    }
    m_down[key] = false;
    PushAt(mouse ? INPUT_MBUTTONUP : INPUT_KEYUP, key, Flags(), x, y);
}

void CInput::AddText(const char* utf8) {
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    // strnlen keeps the scan inside SDL's fixed text array even without a terminator.
    const size_t length = strnlen(utf8, sizeof(SDL_TextInputEvent::text));
    size_t i = 0;
    while (i < length) {
        const uint32_t code = DecodeUtf8(text, length, i);
        if (code < 0x10000) {
            Push(INPUT_CHAR, 0, Flags(), static_cast<int>(code));
        } else {
            const uint32_t rest = code - 0x10000;
            // U+1F600 gives rest 0xF600, so 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
            Push(INPUT_CHAR, 0, Flags(), static_cast<int>(0xD800 + (rest >> 10)));
            Push(INPUT_CHAR, 0, Flags(), static_cast<int>(0xDC00 + (rest & 0x3FF)));
        }
    }
}

int CInput::Flags() const {
    return (m_down[HGEK_SHIFT] ? HGEINP_SHIFT : 0) | (m_down[HGEK_CTRL] ? HGEINP_CTRL : 0) |
           (m_down[HGEK_ALT] ? HGEINP_ALT : 0);
}

void CInput::Push(int type, int key, int flags, int chr, int wheel) {
    // At the bound the oldest event goes, so the newest are kept.
    if (m_queue.size() >= kMaxQueuedEvents) m_queue.pop_front();
    hgeInputEvent event{};
    event.type = type;
    event.key = key;
    event.flags = flags;
    event.chr = chr;
    event.wheel = wheel;
    event.x = m_mouseX;
    event.y = m_mouseY;
    m_queue.push_back(event);
}

void CInput::PushAt(int type, int key, int flags, float x, float y) {
    Push(type, key, flags);
    // A replayed event keeps where it happened, not where the mouse is now.
    m_queue.back().x = x;
    m_queue.back().y = y;
}

bool CInput::GetEvent(hgeInputEvent* event) {
    if (m_queue.empty()) return false;
    if (event) *event = m_queue.front();
    m_queue.pop_front();
    return true;
}

void CInput::EndFrame() {
    m_queue.clear();
    std::memset(m_pressed, 0, sizeof m_pressed);
    m_key = 0;
    // What was held over goes first into the next frame, each key by the same rule again.
    std::vector<tagCarried> carried;
    // Taken out before the replay, with the carrying flags cleared, so the replayed events can be
    // held over again by the same rule.
    carried.swap(m_carried);
    std::memset(m_carrying, 0, sizeof m_carrying);
    m_mouseStays = m_mouseCarried = false;
    for (const tagCarried& event : carried) {
        if (event.kind == tagCarried::kMotion)
            Motion(event.x, event.y);
        else if (IsMouseButton(event.key))
            Button(event.key, event.kind == tagCarried::kPress, event.x, event.y);
        else if (event.kind == tagCarried::kPress)
            Press(event.key, false, event.x, event.y);
        else
            Release(event.key, event.x, event.y);
    }
}

void CInput::SetMouse(float x, float y) {
    m_mouseX = x;
    m_mouseY = y;
}

}  // namespace Engine
