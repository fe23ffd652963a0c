/*
 * Plays in-memory WAV and Ogg Vorbis sounds through SDL_mixer. Load sniffs the kind: a WAV is
 * converted at once through an SDL_AudioStream into a chunk in the mixer's own format, while an
 * Ogg keeps its bytes and becomes a chunk on its first one-shot play. A looping Ogg plays a silent
 * looping chunk whose registered channel effect writes decoded music over it. Start picks a free
 * channel and returns a handle joining the channel with its generation, which ChannelOf checks.
 * Open must run first, and Close halts every channel before freeing any chunk.
 */
#include "engine/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// One piece holds kPieceFrames frames of every channel, so a stereo piece is 4096 int16 samples,
// 8192 bytes.
constexpr size_t kPieceFrames = 2048;  // what an Ogg is decoded by
constexpr int kSilenceBytes = 4096;

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 255;  // the channel index takes the low 8 bits of a handle, plus one
// Keeps generation << 8 inside 32 bits; a full count wraps to 0.
constexpr uint32_t kGenerationMask = 0xFFFFFF;

// Rounds 0..100 to the nearest mixer step and clamps anything outside: 50 gives (50 * 128 + 50) /
// 100 = 64, 1 gives 1.
int MixerVolume(int volume) {
    return (std::clamp(volume, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

// The converted sound an SDL_AudioStream holds, as a chunk the mixer frees; null when it is empty.
Mix_Chunk* TakeChunk(SDL_AudioStream* convert) {
    // Flushing makes the stream give out what it still holds back for resampling, so Available
    // counts the whole sound.
    SDL_AudioStreamFlush(convert);
    const int bytes = SDL_AudioStreamAvailable(convert);
    if (bytes <= 0) return nullptr;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes)));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!buffer || !chunk || SDL_AudioStreamGet(convert, buffer, bytes) != bytes) {
        SDL_free(buffer);
        SDL_free(chunk);
        return nullptr;
    }
    // Marks the buffer as the chunk's own, so Mix_FreeChunk frees it with the chunk.
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

// One play of a streamed Ogg: decoded piece by piece on the mixer's thread, as the channel's effect.
struct StreamVoice {
    COggReader reader;
    SDL_AudioStream* convert = nullptr;
    std::vector<int16_t> piece;
    Uint8 silence = 0;
    bool ended = false;

    ~StreamVoice() {
        if (convert) SDL_FreeAudioStream(convert);
    }

    // Decodes only until the converter holds enough bytes for this buffer; a finished or failing
    // Ogg pads the rest with the format's silence byte, so the channel keeps sounding silence
    // until it is halted.
    void Fill(Uint8* out, int bytes) {
        while (!ended && SDL_AudioStreamAvailable(convert) < bytes) {
            const size_t frames = reader.Read(piece.data(), kPieceFrames, true);
            // No frames means the Ogg has ended; the flush lets its last converted bytes out.
            if (frames == 0) {
                ended = true;
                SDL_AudioStreamFlush(convert);
            } else if (SDL_AudioStreamPut(convert, piece.data(),
                                          static_cast<int>(frames * sizeof(int16_t)) * reader.Channels()) !=
                       0) {
                // A refused put also ends the voice, so the loop cannot spin on the same piece.
                ended = true;
            }
        }
        // SDL_AudioStreamGet gives -1 on error; the clamp keeps the padding length within the
        // buffer.
        const int got = std::max(0, SDL_AudioStreamGet(convert, out, bytes));
        std::memset(out + got, silence, static_cast<size_t>(bytes - got));
    }
};

// The effect callback, run on the mixer's thread for each buffer of the channel.
void FillVoice(int, void* stream, int bytes, void* voice) {
    static_cast<StreamVoice*>(voice)->Fill(static_cast<Uint8*>(stream), bytes);
}

// Called when the channel halts or its effect is removed; the only place a registered voice is
// deleted.
void EndVoice(int, void* voice) {
    delete static_cast<StreamVoice*>(voice);
}

// The audio device the mixer opened: the one device of this process that plays. The mixer keeps
// its id to itself; 0 when it can't be told apart, which makes the lock below do nothing.
SDL_AudioDeviceID MixerDevice() {
    constexpr SDL_AudioDeviceID kFirstOpened = 2;  // SDL keeps id 1 for its one-device interface
    constexpr SDL_AudioDeviceID kLastLooked = 16;
    SDL_AudioDeviceID found = 0;
    // Looks for exactly one playing device among the first ids; none, or a second one, gives 0.
    for (SDL_AudioDeviceID id = kFirstOpened; id <= kLastLooked; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_PLAYING) continue;
        if (found) return 0;
        found = id;
    }
    return found;
}

// Holds the mixer's device lock: the mixer's channel reads and writes that don't take it
// themselves (Mix_Playing, Mix_Volume, Mix_Pause) must not meet its thread mixing the channels.
// SDL's lock is recursive, so the calls that do take it may run inside.
class CDeviceLock {
public:
    explicit CDeviceLock(SDL_AudioDeviceID device) : m_device(device) {
        if (m_device) SDL_LockAudioDevice(m_device);
    }
    ~CDeviceLock() {
        if (m_device) SDL_UnlockAudioDevice(m_device);
    }
    CDeviceLock(const CDeviceLock&) = delete;
    CDeviceLock& operator=(const CDeviceLock&) = delete;

private:
    SDL_AudioDeviceID m_device;
};

}  // namespace

CAudio::~CAudio() {
    Close();
}

void CAudio::Open() {
    if (m_open) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_log.Write("Sound is off: can't start SDL audio: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        m_log.Write("Sound is off: can't open the audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The mixer may grant a different spec from the one asked for; every later conversion targets
    // what it really opened.
    Mix_QuerySpec(&m_rate, &m_format, &m_channels);
    m_device = MixerDevice();
    if (!m_device)
        m_log.Write("Sound: the mixer's audio device can't be told apart; its channels are read unlocked");
    // Silence is 0 for signed samples and the midpoint 0x80 for unsigned ones.
    m_silenceBytes.assign(kSilenceBytes, SDL_AUDIO_ISSIGNED(m_format) ? 0 : 0x80);
    // Mix_QuickLoad_RAW uses these bytes without copying them, so m_silenceBytes must stay
    // unchanged while m_silence lives.
    m_silence = Mix_QuickLoad_RAW(m_silenceBytes.data(), kSilenceBytes);
    // The vectors are sized to the count the mixer actually allocated, not the count asked for.
    const auto channels = static_cast<size_t>(Mix_AllocateChannels(kStartChannels));
    m_generations.assign(channels, 0);
    m_channelStreams.assign(channels, 0);
    m_open = true;
}

void CAudio::Close() {
    if (!m_open) return;
    // Halting first means no channel is still reading a chunk when it is freed below.
    Mix_HaltChannel(-1);  // ends the streaming channels' effects too
    for (auto& [handle, sound] : m_streams)
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    m_streams.clear();
    if (m_silence) Mix_FreeChunk(m_silence);
    m_silence = nullptr;
    m_generations.clear();
    m_channelStreams.clear();
    m_device = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

void CAudio::SayTooLong(const std::string& name) {
    m_log.Write("Sound %s is longer than %.0f s, the longest a sound effect may be: left out", name.c_str(),
                kLongestEffectSeconds);
}

uintptr_t CAudio::Load(const void* data, size_t size, const char* name) {
    // SDL_RWFromConstMem takes an int size, hence the bound; 0 is never a handle, since handles
    // start at 1.
    if (!m_open || !data || size == 0 || size > INT32_MAX) return 0;
    Sound sound;
    sound.name = name;
    switch (SoundKindOf(data, size)) {
        case SoundKind::Other:
            m_log.Write("Can't decode sound %s: it is neither a WAV nor an Ogg Vorbis sound", name);
            return 0;
        case SoundKind::Ogg: {
            const auto* bytes = static_cast<const unsigned char*>(data);
            static_assert(kMostOggLinks == 1, "the message names the bound");
            if (TooManyOggLinks(data, size)) {
                m_log.Write("Can't decode sound %s: an Ogg chained of more than one link", name);
                return 0;
            }
            // The bytes are held once here and shared by every reader opened on them later.
            sound.ogg = std::make_shared<const std::vector<unsigned char>>(bytes, bytes + size);
            // A reader used only to check the stream opens; decoding waits until the sound is
            // played.
            if (!COggReader().Open(sound.ogg)) {
                m_log.Write(
                    "Can't decode sound %s: not an Ogg Vorbis sound of 1 to %d channels at %d to %d Hz", name,
                    kMostSoundChannels, kLowestSoundRate, kHighestSoundRate);
                return 0;
            }
            break;
        }
        case SoundKind::Wav: {
            // The header's length refuses a long file before anything is decoded; the decoded length
            // holds whatever the header says.
            bool cutShort = false;
            if (WavSeconds(data, size, &cutShort) > kLongestEffectSeconds) {
                SayTooLong(name);
                return 0;
            }
            if (cutShort) {
                m_log.Write("Can't decode sound %s: its data is cut short of the length its header gives",
                            name);
                return 0;
            }
            SDL_AudioSpec wave{};
            Uint8* samples = nullptr;
            Uint32 length = 0;
            SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
            if (!rw || !SDL_LoadWAV_RW(rw, 1, &wave, &samples, &length)) {
                m_log.Write("Can't decode sound %s: %s", name, SDL_GetError());
                return 0;
            }
            // Bytes per frame, e.g. 16-bit stereo gives 4, so 441000 bytes at 44100 Hz last 2.5 s.
            const double frameBytes = SDL_AUDIO_BITSIZE(wave.format) / 8.0 * wave.channels;
            SDL_AudioStream* convert = nullptr;
            // A refused rate, channel count or length leaves the chunk null, and the sound is
            // dropped after the cleanup below.
            if (wave.freq < kLowestSoundRate || wave.freq > kHighestSoundRate || wave.channels < 1 ||
                wave.channels > kMostSoundChannels) {
                m_log.Write("Can't decode sound %s: %d channels at %d Hz", name, wave.channels, wave.freq);
            } else if (length / frameBytes / wave.freq > kLongestEffectSeconds) {
                SayTooLong(name);
            } else if ((convert = SDL_NewAudioStream(wave.format, wave.channels, wave.freq, m_format,
                                                     static_cast<Uint8>(m_channels), m_rate)) &&
                       SDL_AudioStreamPut(convert, samples, static_cast<int>(length)) == 0) {
                sound.chunk = TakeChunk(convert);
            }
            // Reached on every decoded path, so the stream and the WAV samples are freed whichever
            // branch ran.
            if (convert) SDL_FreeAudioStream(convert);
            SDL_FreeWAV(samples);
            if (!sound.chunk) return 0;
            break;
        }
    }
    // Post-increment keeps each handle unique for the object's lifetime.
    const uintptr_t handle = m_nextStream++;
    m_streams.emplace(handle, std::move(sound));
    return handle;
}

Mix_Chunk* CAudio::DecodeOgg(const Sound& sound) {
    COggReader reader;
    if (!reader.Open(sound.ogg)) return nullptr;
    // The bound in frames, since the loop below counts frames: seconds times the Ogg's rate.
    const double longest = kLongestEffectSeconds * reader.Rate();
    if (reader.Seconds() > kLongestEffectSeconds) {
        SayTooLong(sound.name);
        return nullptr;
    }
    SDL_AudioStream* convert =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(reader.Channels()), reader.Rate(), m_format,
                           static_cast<Uint8>(m_channels), m_rate);
    if (!convert) return nullptr;
    // Decoded in pieces with a stop, since the last page may say less than the stream holds.
    std::vector<int16_t> piece(kPieceFrames * static_cast<size_t>(reader.Channels()));
    double frames = 0;
    bool tooLong = false;
    while (const size_t got = reader.Read(piece.data(), kPieceFrames, false)) {
        frames += static_cast<double>(got);
        // Stops as soon as the running count passes the bound, so no more than about one piece
        // over it is decoded.
        if ((tooLong = frames > longest)) break;
        if (SDL_AudioStreamPut(convert, piece.data(),
                               static_cast<int>(got * sizeof(int16_t)) * reader.Channels()))
            break;
    }
    // A refused put also ends the loop; what was converted up to then still becomes the chunk.
    Mix_Chunk* chunk = tooLong ? nullptr : TakeChunk(convert);
    SDL_FreeAudioStream(convert);
    if (tooLong)
        SayTooLong(sound.name);
    else if (!chunk)
        m_log.Write("Can't decode sound %s: it holds no sound", sound.name.c_str());
    return chunk;
}

void CAudio::Free(uintptr_t stream) {
    auto found = m_streams.find(stream);
    if (found == m_streams.end()) return;
    // The mixer halts the channels still playing the chunk before freeing it; a streaming channel
    // is halted here, which ends its effect.
    if (found->second.chunk) Mix_FreeChunk(found->second.chunk);
    // Clears every channel that last started this stream; halting a streaming channel runs
    // EndVoice, which deletes its voice.
    for (size_t channel = 0; channel < m_channelStreams.size(); ++channel)
        if (m_channelStreams[channel] == stream) {
            Mix_HaltChannel(static_cast<int>(channel));
            m_channelStreams[channel] = 0;
        }
    m_streams.erase(found);
}

// Returns the first channel not playing; when all are busy the count doubles, 32 to 64 to 128,
// then stops at 255, and the first new channel is returned.
int CAudio::FreeChannel() {
    const int count = static_cast<int>(m_generations.size());
    {
        const CDeviceLock lock(m_device);
        for (int channel = 0; channel < count; ++channel) {
            if (!Mix_Playing(channel)) return channel;
        }
    }
    if (count >= kMaxChannels) return -1;
    const int grown = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    // The vectors grow with the mixer so a channel index always has a generation; new ones start
    // at 0.
    m_generations.resize(static_cast<size_t>(grown), 0);
    m_channelStreams.resize(static_cast<size_t>(grown), 0);
    return grown > count ? count : -1;
}

// After a one-shot play has decoded an Ogg, later looping plays of it loop that chunk instead of
// streaming.
uintptr_t CAudio::Play(uintptr_t stream, bool loop, int volume) {
    if (!m_open) return 0;
    auto found = m_streams.find(stream);
    if (found == m_streams.end()) return 0;
    Sound& sound = found->second;
    if (!sound.chunk && loop) return PlayStreamed(stream, sound, volume);
    if (!sound.chunk) {
        // A failed decode is remembered, so it is neither retried nor logged again on each play.
        if (sound.refused) return 0;
        sound.chunk = DecodeOgg(sound);
        sound.refused = !sound.chunk;
        if (!sound.chunk) return 0;
    }
    return Start(sound.chunk, loop, volume, stream);
}

uintptr_t CAudio::PlayStreamed(uintptr_t stream, const Sound& sound, int volume) {
    auto voice = std::make_unique<StreamVoice>();
    if (!voice->reader.Open(sound.ogg)) return 0;
    voice->convert =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(voice->reader.Channels()), voice->reader.Rate(),
                           m_format, static_cast<Uint8>(m_channels), m_rate);
    if (!voice->convert) {
        m_log.Write("Can't play sound %s: %s", sound.name.c_str(), SDL_GetError());
        return 0;
    }
    voice->piece.resize(kPieceFrames * static_cast<size_t>(voice->reader.Channels()));
    // Takes the silence byte from the silent chunk's bytes, so the padding matches the mixer's
    // format.
    voice->silence = m_silenceBytes.front();
    // The silent chunk loops forever; the effect registered next overwrites its samples with the
    // music.
    const uintptr_t handle = Start(m_silence, true, volume, stream);
    if (!handle) return 0;
    const int channel = ChannelOf(handle);
    // From here the mixer owns the voice: it ends it when the channel halts.
    if (!Mix_RegisterEffect(channel, FillVoice, EndVoice, voice.get())) {
        m_log.Write("Can't play sound %s: %s", sound.name.c_str(), Mix_GetError());
        Mix_HaltChannel(channel);
        return 0;
    }
    // Ownership passes to the mixer only after registration succeeds; on failure the unique_ptr
    // still deletes the voice.
    voice.release();
    return handle;
}

uintptr_t CAudio::Start(Mix_Chunk* chunk, bool loop, int volume, uintptr_t stream) {
    const int channel = FreeChannel();
    if (channel < 0) {
        m_log.Write("Can't play a sound: all %d channels are busy", kMaxChannels);
        return 0;
    }
    {
        const CDeviceLock lock(m_device);
        // Volume is set before the play so the first samples already have it.
        Mix_Volume(channel, MixerVolume(volume));
    }
    // A loop count of -1 plays forever, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        m_log.Write("Can't play a sound: %s", Mix_GetError());
        return 0;
    }
    m_channelStreams[static_cast<size_t>(channel)] = stream;
    uint32_t& generation = m_generations[static_cast<size_t>(channel)];
    // Each start makes older handles for this channel stale: channel 3 at generation 5 gives (5 <<
    // 8) | 4 = 0x504.
    generation = (generation + 1) & kGenerationMask;
    return static_cast<uintptr_t>(generation) << 8 | static_cast<uintptr_t>(channel + 1);
}

int CAudio::ChannelOf(uintptr_t handle) const {
    if (!m_open) return -1;
    // Low byte minus one, so a low byte of 0, handle 0 included, names no channel.
    const int channel = static_cast<int>(handle & 0xFF) - 1;
    if (channel < 0 || channel >= static_cast<int>(m_generations.size())) return -1;
    // A handle from an earlier start on a reused channel fails here, so it never reaches the newer
    // sound.
    if (m_generations[static_cast<size_t>(channel)] != (handle >> 8)) return -1;
    return channel;
}

void CAudio::SetVolume(uintptr_t handle, int volume) {
    const CDeviceLock lock(m_device);
    if (int channel = ChannelOf(handle); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void CAudio::Pause(uintptr_t handle) {
    const CDeviceLock lock(m_device);
    if (int channel = ChannelOf(handle); channel >= 0) Mix_Pause(channel);
}

void CAudio::Resume(uintptr_t handle) {
    const CDeviceLock lock(m_device);
    if (int channel = ChannelOf(handle); channel >= 0) Mix_Resume(channel);
}

void CAudio::Stop(uintptr_t handle) {
    if (int channel = ChannelOf(handle); channel >= 0) Mix_HaltChannel(channel);
}

void CAudio::StopAll() {
    if (m_open) Mix_HaltChannel(-1);
}

// False for a stale handle even when its channel is busy with a later sound.
bool CAudio::IsPlaying(uintptr_t handle) {
    const CDeviceLock lock(m_device);
    const int channel = ChannelOf(handle);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace Engine
