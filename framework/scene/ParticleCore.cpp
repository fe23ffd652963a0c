/*
 * Runs one particle emitter from a fixed pool. Load decodes a file's header and its spawn, deflect
 * and path tables. Update births particles from an emission accumulator, then ages, drifts, moves
 * and recolours the live ones, writing a point vertex for each. Render copies those vertices into
 * one engine batch. Spawn and SpawnOffset give a new particle its life, velocity, size, place and
 * colour, while Drift and Move change it over time. The vertex array and m_liveCount are rebuilt
 * by each Update, so Render draws the state of the last update.
 */
#include "framework/scene/ParticleCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/app/GameManager.h"
#include "framework/core/DataStreams.h"
#include "framework/core/Random.h"

namespace GF {
namespace HGENS {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kDriftPeriod = 0.1f;  // seconds between drifts

// Fills `count` four-byte words from little-endian bytes (the caller has checked the length).
void DecodeWords(const unsigned char* bytes, std::size_t count, uint32_t* words) {
    // Builds each word from its four bytes explicitly, so the result does not depend on the host's
    // byte order.
    for (std::size_t i = 0; i < count; ++i, bytes += 4)
        words[i] = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24;
}

// Copies `count` records of `T` (all four-byte fields) from little-endian bytes.
template <class T>
const unsigned char* DecodeRecords(const unsigned char* bytes, int count, T* records) {
    // Each record is decoded as a run of words and then copied bitwise, so float fields keep their
    // exact bit patterns.
    static_assert(sizeof(T) % 4 == 0);
    for (int i = 0; i < count; ++i, bytes += sizeof(T)) {
        uint32_t words[sizeof(T) / 4];
        DecodeWords(bytes, sizeof(T) / 4, words);
        std::memcpy(&records[i], words, sizeof(T));
    }
    return bytes;
}

// One colour channel as a byte: held to 0..255 first, so that a value outside the scale (from the
// file, or run past the end colour) cannot spill into its neighbour; a NaN counts as 0.
uint32_t ChannelByte(float v) {
    // Example: 127.6 becomes 128, -3 becomes 0 and 300 becomes 255.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint32_t>(v + 0.5f);
}

}  // namespace

CFGParticleImpl::CFGParticleImpl() {
    // Key 0 follows the emitter; its duration is never used.
    m_pathKeys[0].duration = 0.1f;
    // Zeroed so the vertex array holds defined bytes before the first Update fills it.
    std::memset(static_cast<void*>(m_vertices), 0, sizeof(m_vertices));
}

bool CFGParticleImpl::Load(const char* name) {
    CBlobReader file;
    if (!file.Open(name)) return false;
    const unsigned char* bytes = file.Data();
    const uint64_t size = file.Size();
    // A file too short for the header is refused before anything is decoded.
    if (size < kHeaderSize) {
        m_hge->System_Log("Particle file \"%s\": %u bytes, shorter than its header", name,
                          static_cast<unsigned>(size));
        return false;
    }
    CParticleFileHeader loaded;
    uint32_t words[kHeaderSize / 4];
    DecodeWords(bytes, kHeaderSize / 4, words);
    std::memcpy(&loaded, words, kHeaderSize);

    // The tables follow one another at the lengths the file claims; only the first records of an
    // overlong table are kept.
    const int64_t spawnCount = std::max<int32_t>(loaded.spawnLineCount, 0);
    const int64_t deflectCount = std::max<int32_t>(loaded.deflectLineCount, 0);
    const int64_t pathCount = std::max<int32_t>(loaded.pathKeyCount, 0);
    // Summed in 64 bits from the unclamped counts, so a file must hold every record it claims and
    // a huge count cannot wrap the sum. Counts of 2, 1 and 3 need 160 + 48 + 24 + 60 = 292 bytes.
    const uint64_t needed = kHeaderSize + uint64_t(spawnCount) * sizeof(tagSpawnLine) +
                            uint64_t(deflectCount) * sizeof(tagDeflectLine) +
                            uint64_t(pathCount) * sizeof(tagPathKey);
    if (size < needed) {
        m_hge->System_Log("Particle file \"%s\": %u bytes, its tables need %llu", name,
                          static_cast<unsigned>(size), static_cast<unsigned long long>(needed));
        return false;
    }
    // Clamping comes after the size check, so the check covers the full tables while at most 40
    // records of each are stored.
    loaded.spawnLineCount = ClampCount(loaded.spawnLineCount);
    loaded.deflectLineCount = ClampCount(loaded.deflectLineCount);
    loaded.pathKeyCount = ClampCount(loaded.pathKeyCount);

    const unsigned char* at = bytes + kHeaderSize;
    DecodeRecords(at, loaded.spawnLineCount, m_spawnLines);
    // The cursor skips the whole claimed table, kept or not, so the next table starts where the
    // file puts it.
    at += spawnCount * sizeof(tagSpawnLine);
    DecodeRecords(at, loaded.deflectLineCount, m_deflectLines);
    at += deflectCount * sizeof(tagDeflectLine);
    DecodeRecords(at, loaded.pathKeyCount, m_pathKeys);
    // The header is replaced last, after every check has passed, so a refused file leaves the
    // previous parameters in force.
    header = loaded;
    return true;
}

void CFGParticleImpl::SpawnOffset(float& x, float& y) {
    // Offsets are relative to the emitter; Spawn adds emitterX and emitterY afterwards.
    x = y = 0.0f;
    const float hw = header.areaHalfWidth, hh = header.areaHalfHeight;
    auto boxJitter = [&] {
        if (hw != 0.0f) x += m_hge->Random_Float(-hw, hw);
        if (hh != 0.0f) y += m_hge->Random_Float(-hh, hh);
    };
    switch (header.spawnShape) {
        case 0:
            boxJitter();
            break;
        case 1: {
            const float a = m_hge->Random_Float(0.0f, kTwoPi);
            // The radius fraction is uniform rather than the area, so points gather towards the
            // centre.
            const float r = m_hge->Random_Float(0.0f, 1.0f);
            x = std::sin(a) * hw * r;
            y = std::cos(a) * hh * r;
            break;
        }
        case 2: {
            const float a = m_hge->Random_Float(0.0f, kTwoPi);
            x = std::sin(a) * hw;
            y = std::cos(a) * hh;
            break;
        }
        case 3: {
            // With no spawn lines the offset stays at 0 and no box jitter is added.
            const int lines = GetSpawnLineCount();
            if (lines == 0) break;
            const float t = m_hge->Random_Float(0.0f, 1.0f);
            const tagSpawnLine& line = m_spawnLines[Rand() % lines];
            // t weights the start point: t = 0.25 puts the particle three quarters of the way from
            // (x0, y0) to (x1, y1).
            x = line.x0 * t + line.x1 * (1.0f - t);
            y = line.y0 * t + line.y1 * (1.0f - t);
            boxJitter();
            break;
        }
        default:
            break;
    }
    // The turn applies to every shape, including the box jitter added to line spawns.
    if (header.spawnAngle != 0.0f) {
        const float c = std::cos(header.spawnAngle), s = std::sin(header.spawnAngle);
        const float rx = x * c - y * s;
        y = y * c + x * s;
        x = rx;
    }
}

void CFGParticleImpl::Spawn(tagParticle& p) {
    p.alive = 1;
    p.life = m_hge->Random_Float(header.lifeMin, header.lifeMax);

    p.vx = header.startVelocityX;
    p.vy = header.startVelocityY;
    switch (header.spreadShape) {
        case 0:
            p.vx += m_hge->Random_Float(-header.spreadX, header.spreadX);
            p.vy += m_hge->Random_Float(-header.spreadY, header.spreadY);
            break;
        case 1: {
            const float a = m_hge->Random_Float(0.0f, kTwoPi);
            const float r = m_hge->Random_Float(0.0f, 1.0f);
            p.vx += std::sin(a) * header.spreadX * r;
            p.vy += std::cos(a) * header.spreadY * r;
            break;
        }
        case 2: {
            const float a = m_hge->Random_Float(0.0f, kTwoPi);
            p.vx += std::sin(a) * header.spreadX;
            p.vy += std::cos(a) * header.spreadY;
            break;
        }
        default:
            break;
    }

    // A life of 0 (or less) has no time to change over: the particle keeps its start values for the
    // one frame it is drawn.
    const bool hasLife = p.life > 0.0f;
    p.size = m_hge->Random_Float(header.startSizeMin, header.startSizeMax);
    // Example: a start size of 32, an end size of 0 and a life of 2 s give a sizeDelta of -16 per
    // second. Drift jitter can still move the size away from that line.
    p.sizeDelta = hasLife ? (header.endSize - p.size) / p.life : 0.0f;

    float ox = 0.0f, oy = 0.0f;
    SpawnOffset(ox, oy);
    p.x = ox + emitterX;
    p.y = oy + emitterY;

    for (int c = 0; c < 4; ++c) p.color[c] = header.startColor[c];
    // Only red, green and blue get jitter and are clamped; alpha keeps its start value.
    if (header.colorJitter != 0.0f) {
        for (int c = 0; c < 3; ++c) {
            p.color[c] += m_hge->Random_Float(-header.colorJitter, header.colorJitter);
            p.color[c] = std::clamp(p.color[c], 0.0f, 255.0f);
        }
    }
    // The deltas start from the jittered colour, so a normally fading particle heads toward
    // endColor over its life.
    for (int c = 0; c < 4; ++c) p.colorDelta[c] = hasLife ? (header.endColor[c] - p.color[c]) / p.life : 0.0f;
    p.age = 0.0f;
}

void CFGParticleImpl::Drift(tagParticle& p) {
    // An affine map of the velocity: the identity default leaves it unchanged, and m2 and m5 add a
    // constant push on each drift.
    const float* m = header.velocityMatrix;
    const float vx = m[0] * p.vx + m[1] * p.vy + m[2];
    const float vy = m[3] * p.vx + m[4] * p.vy + m[5];
    p.vx = vx;
    p.vy = vy;
    if (header.velocityJitterX != 0.0f)
        p.vx += m_hge->Random_Float(-header.velocityJitterX, header.velocityJitterX);
    if (header.velocityJitterY != 0.0f)
        p.vy += m_hge->Random_Float(-header.velocityJitterY, header.velocityJitterY);
    // Size jitter accumulates on the current size and leaves sizeDelta as it was.
    if (header.sizeJitter != 0.0f) p.size += m_hge->Random_Float(-header.sizeJitter, header.sizeJitter);
}

void CFGParticleImpl::Move(tagParticle& p, float dt) {
    float vx = p.vx, vy = p.vy;
    const int keys = GetPathKeyCount();
    if (keys > 1) {
        // remaining is the age minus the running sum of durations from key 1 on, and the first key
        // that uses it up is in force. With durations 1 and 2 and an age of 1.5, key 1 leaves 0.5
        // and key 2 leaves -1.5, so key 2 applies. Past the last key there is no pull.
        float remaining = p.age;
        for (int i = 1; i < keys; ++i) {
            const tagPathKey& key = m_pathKeys[i];
            remaining -= key.duration;
            if (remaining <= 0.0f) {
                // A key without duration pulls the velocity onto its target at once.
                const float t = key.duration > 0.0f ? std::sqrt(dt / key.duration) : 1.0f;
                vx = vx * (1.0f - t) + key.vx * t;
                vy = vy * (1.0f - t) + key.vy * t;
                break;
            }
        }
    }

    const float oldX = p.x, oldY = p.y;
    float newX = oldX + dt * vx, newY = oldY + dt * vy;
    const int lines = GetDeflectLineCount();
    for (int i = 0; i < lines; ++i) {
        const tagDeflectLine& l = m_deflectLines[i];
        // Intersects this frame's step from the old to the new position with the line. ua is the
        // fraction along the step and ub the fraction along the line, and both must lie in 0..1. A
        // d of 0 means the two are parallel, which counts as no hit.
        const float d = (l.y1 - l.y0) * (newX - oldX) - (l.x1 - l.x0) * (newY - oldY);
        if (d == 0.0f) continue;
        const float ua = ((oldY - l.y0) * (l.x1 - l.x0) - (l.y1 - l.y0) * (oldX - l.x0)) / d;
        const float ub = ((oldY - l.y0) * (newX - oldX) - (oldX - l.x0) * (newY - oldY)) / d;
        if (ua < 0.0f || ua > 1.0f || ub < 0.0f || ub > 1.0f) continue;
        // A hit keeps the particle at its old position for this frame and reflects p.vx and p.vy,
        // which drops this frame's path pull; only the first line hit is handled.
        newX = oldX;
        newY = oldY;
        const float dot = l.nx * p.vx + l.ny * p.vy;
        vx = p.vx - header.bounce * dot * l.nx;
        vy = p.vy - header.bounce * dot * l.ny;
        break;
    }
    p.vx = vx;
    p.vy = vy;
    p.x = newX;
    p.y = newY;

    // With flickerRate set, red, green and blue keep their start values while alpha swings between
    // 0 and 240. The swing is offset by each particle's life, so particles flicker out of step.
    if (header.flickerRate == 0.0f) {
        for (int c = 0; c < 4; ++c) p.color[c] += p.colorDelta[c] * dt;
    } else {
        p.color[3] = (std::sin(p.life * 10.0f + header.flickerRate * p.age) + 1.0f) * 120.0f;
    }
    p.size += p.sizeDelta * dt;
}

hgePointVertex CFGParticleImpl::Record(const tagParticle& p) {
    hgePointVertex v{};
    v.x = p.x;
    v.y = p.y;
    v.z = 0.0f;
    v.size = p.size;
    // Packed alpha, red, green, blue from high byte to low: (255, 128, 0, 255) gives 0xFFFF8000.
    v.col = ChannelByte(p.color[3]) << 24 | ChannelByte(p.color[0]) << 16 | ChannelByte(p.color[1]) << 8 |
            ChannelByte(p.color[2]);
    v.unused = 0.0f;
    return v;
}

void CFGParticleImpl::Update(float dt) {
    if (!active) return;

    int births = 0;
    if (emitting) {
        // Whole particles owed are born and the fraction carries over: at 10 per second and a dt
        // of 0.016, seven frames build 1.12, giving one birth and leaving 0.12.
        m_emission += header.emissionRate * dt;
        if (m_emission >= 1.0f) {
            // More than the pool holds would be dropped anyway; the bound keeps the count an int.
            const float whole = std::floor(m_emission);
            births = whole >= float(kMaxParticles) ? kMaxParticles : static_cast<int>(whole);
            m_emission -= whole;
        }
    }

    m_tick += dt;
    // Once the timer passes 0.1 s, every live particle drifts this frame and the timer restarts
    // from 0, dropping the overshoot.
    const bool drift = m_tick > kDriftPeriod;
    if (drift) m_tick = 0.0f;

    const int liveAtStart = m_liveCount;
    int visited = 0;
    int records = 0;
    // The walk stops once all particles live at the start have been visited and all births are
    // placed; births that find no free slot before the end of the pool are dropped.
    for (int slot = 0; slot < kMaxParticles && (visited < liveAtStart || births != 0); ++slot) {
        tagParticle& p = m_pool[slot];
        if (!p.alive) {
            if (births > 0) {
                // A newborn is recorded with its spawn values and is neither aged nor moved until
                // the next update.
                Spawn(p);
                --births;
                m_vertices[records++] = Record(p);
            }
            continue;
        }
        ++visited;
        p.age += dt;
        // A particle whose age reaches its life is freed without a vertex; the walk has already
        // passed its slot, so it is not refilled before the next update.
        if (p.age >= p.life) {
            p.alive = 0;
            continue;
        }
        if (drift) Drift(p);
        Move(p, dt);
        m_vertices[records++] = Record(p);
    }
    // Only recorded particles are alive now, so this count equals the alive slots and bounds the
    // next walk.
    m_liveCount = records;
}

void CFGParticleImpl::Render() {
    // Nothing is drawn while the application or the core is inactive, no particle is live, no
    // texture is set or no engine is available.
    if (!IsApplicationActive() || !active || m_liveCount == 0 || texture == 0 || !m_hge.Get()) return;
    int capacity = 0;
    hgeVertex* buffer = m_hge->Gfx_StartBatch(HGEPRIM_POINTS, texture, header.blendMode, &capacity);
    if (!buffer) return;
    // The batch capacity limits how many vertices are copied; the rest are not drawn this frame.
    const int count = std::min(m_liveCount, capacity);
    if (count > 0) std::memcpy(static_cast<void*>(buffer), m_vertices, sizeof(hgePointVertex) * count);
    m_hge->Gfx_FinishBatch(count > 0 ? count : 0);
}

void CFGParticleImpl::MoveTo(const float& x, const float& y) {
    // Deflect lines move by the truncated difference: moving the emitter from 10 to 13.7 shifts
    // them by 3.
    const float dx = std::trunc(x - emitterX), dy = std::trunc(y - emitterY);
    if (moveDeflectLines && (dx != 0.0f || dy != 0.0f)) {
        for (int i = 0; i < GetDeflectLineCount(); ++i) {
            tagDeflectLine& l = m_deflectLines[i];
            l.x0 += dx;
            l.x1 += dx;
            l.y0 += dy;
            l.y1 += dy;
        }
    }
    emitterX = x;
    emitterY = y;
    // Path key 0 tracks the emitter position.
    m_pathKeys[0].x = x;
    m_pathKeys[0].y = y;
}

void CFGParticleImpl::ShiftParticles(const TTransform& t) {
    for (int i = 0; i < GetSpawnLineCount(); ++i) {
        tagSpawnLine& l = m_spawnLines[i];
        // Each endpoint is scaled, rotated by the transform's cos and sin, then translated by its
        // x and y.
        auto apply = [&t](float& x, float& y) {
            const float nx = t.x + (x * t.scaleX * t.cos - y * t.scaleY * t.sin);
            const float ny = t.y + (x * t.scaleX * t.sin + y * t.scaleY * t.cos);
            x = nx;
            y = ny;
        };
        apply(l.x0, l.y0);
        apply(l.x1, l.y1);
    }
}

}  // namespace HGENS
}  // namespace GF
