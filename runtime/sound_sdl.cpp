// The SDL_mixer player. SDL_mixer reports finished channels on its audio
// thread; we only queue them there and act on them in update(), on the game
// thread.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>

#include "runtime/sound.h"

namespace bv {

namespace {

constexpr int kFirstMixChannels = 16;
constexpr int kMaxMixChannels = 256;

// SDL_mixer has one device and one finished-callback for the whole process,
// so this queue is process-wide too. Each start of a mix channel gets a
// serial, so a report about an earlier use of the channel is recognised.
struct FinishQueue {
    std::mutex mutex;
    std::vector<std::pair<int, uint64_t>> done;  // (mix channel, serial)
    std::array<std::atomic<uint64_t>, kMaxMixChannels> serial{};
};

FinishQueue& finishQueue() {
    static FinishQueue queue;
    return queue;
}

// May run on the audio thread, or inside Mix_HaltChannel on ours. It must
// not call back into SDL_mixer.
void onMixChannelFinished(int mix) {
    if (mix < 0 || mix >= kMaxMixChannels) return;
    FinishQueue& q = finishQueue();
    uint64_t serial = q.serial[mix].load();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.done.emplace_back(mix, serial);
}

std::atomic<bool> deviceInUse{false};

}  // namespace

struct SdlSoundSystem::Device {
    struct Voice {
        int mix = -1;
        uint64_t serial = 0;
        std::shared_ptr<std::vector<Uint8>> audio;  // the sound in device format
        std::vector<Uint8> rotated;                 // a loop that starts part way
        Mix_Chunk* chunk = nullptr;
        size_t tailOffset = 0;  // bytes: after the rotated loops, play from here to the end
        bool tailPending = false;
    };

    bool open = false;
    std::string error;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    size_t frameBytes = 0;
    std::map<std::string, std::shared_ptr<std::vector<Uint8>>> audio;
    std::map<ChannelId, Voice> voices;
    std::vector<ChannelId> mixOwner;  // per mix channel; 0 when free
    uint64_t nextSerial = 1;

    bool openDevice() {
        bool expected = false;
        if (!deviceInUse.compare_exchange_strong(expected, true)) {
            error = "the audio device is in use by another player";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("audio: ") + SDL_GetError();
            deviceInUse = false;
            return false;
        }
        // No changes allowed: SDL converts to whatever the hardware wants.
        if (Mix_OpenAudioDevice(kSynthRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            error = std::string("audio: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            deviceInUse = false;
            return false;
        }
        int count = 0;
        Mix_QuerySpec(&rate, &format, &count);
        channels = count;
        frameBytes = size_t(SDL_AUDIO_BITSIZE(format) / 8) * size_t(channels);
        if (frameBytes == 0) {
            error = "audio: the device reports no usable format";
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            deviceInUse = false;
            return false;
        }
        mixOwner.assign(size_t(Mix_AllocateChannels(kFirstMixChannels)), 0);
        Mix_ChannelFinished(onMixChannelFinished);
        open = true;
        return true;
    }

    void close() {
        if (!open) return;
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& [id, v] : voices)
            if (v.chunk) Mix_FreeChunk(v.chunk);
        voices.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        {
            std::lock_guard<std::mutex> lock(finishQueue().mutex);
            finishQueue().done.clear();
        }
        open = false;
        deviceInUse = false;
    }

    // The sound in the device's format, converted once when defined.
    std::shared_ptr<std::vector<Uint8>> convert(const Pcm& pcm) const {
        if (pcm.channels > 8 || pcm.samples.empty()) return nullptr;
        size_t bytes = pcm.samples.size() * sizeof(int16_t);
        SDL_AudioCVT cvt;
        int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(pcm.channels), pcm.rate, format,
                                     Uint8(channels), rate);
        if (need < 0) return nullptr;
        auto out = std::make_shared<std::vector<Uint8>>();
        if (need == 0) {
            out->resize(bytes);
            std::memcpy(out->data(), pcm.samples.data(), bytes);
            return out;
        }
        if (bytes > size_t(INT_MAX) / size_t(std::max(cvt.len_mult, 1))) return nullptr;
        out->resize(bytes * size_t(cvt.len_mult));
        std::memcpy(out->data(), pcm.samples.data(), bytes);
        cvt.len = int(bytes);
        cvt.buf = out->data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        out->resize(size_t(cvt.len_cvt));
        return out;
    }

    int freeMixChannel() {
        for (size_t i = 0; i < mixOwner.size(); ++i)
            if (mixOwner[i] == 0) return int(i);
        if (mixOwner.size() >= size_t(kMaxMixChannels)) return -1;
        size_t first = mixOwner.size();
        int now = Mix_AllocateChannels(int(std::min<size_t>(first * 2, kMaxMixChannels)));
        mixOwner.resize(size_t(std::max(now, int(first))), 0);
        return mixOwner.size() > first ? int(first) : -1;
    }

    // Starts `chunk` on the voice's mix channel; false if SDL_mixer refuses.
    bool start(Voice& v, Mix_Chunk* chunk, int loops, double volume) {
        if (!chunk) return false;
        v.chunk = chunk;
        v.serial = nextSerial++;
        finishQueue().serial[size_t(v.mix)].store(v.serial);
        Mix_Volume(v.mix, int(std::lround(volume * MIX_MAX_VOLUME)));
        return Mix_PlayChannel(v.mix, chunk, loops) != -1;
    }

    static Mix_Chunk* chunkOf(Uint8* data, size_t bytes) {
        if (bytes == 0 || bytes > UINT32_MAX) return nullptr;
        return Mix_QuickLoad_RAW(data, Uint32(bytes));
    }

    void release(ChannelId id) {
        auto it = voices.find(id);
        if (it == voices.end()) return;
        Voice& v = it->second;
        if (v.mix >= 0) {
            Mix_HaltChannel(v.mix);
            mixOwner[size_t(v.mix)] = 0;
        }
        if (v.chunk) Mix_FreeChunk(v.chunk);
        voices.erase(it);
    }
};

SdlSoundSystem::SdlSoundSystem(SdlSoundOptions options)
    : device_(std::make_unique<Device>()), clockMs_(std::move(options.clockMs)) {
    if (options.openDevice) {
        tried_ = true;
        device_->openDevice();
    } else {
        device_->error = "audio: not opened (silent)";
    }
}

void SdlSoundSystem::openDevice() {
    if (tried_ || device_->open) return;
    tried_ = true;
    device_->error.clear();
    if (!device_->openDevice()) return;
    forEachMade([this](const std::string& name, const std::shared_ptr<const Pcm>& pcm) {
        defined(name, pcm);
    });
    // What plays already goes on from where it is now; a finite repeat
    // past its first pass is left silent to its end.
    int64_t now = nowMs();
    for (ChannelId id : activeIds()) {
        Channel* c = activeChannel(id);
        if (!c || (!c->forever() && c->loops != 0)) continue;
        if (!c->forever() && double(now - c->startedAt) >= c->totalMs) continue;
        Channel from = *c;
        from.startMs = c->positionAt(now);
        started(from);
    }
}

SdlSoundSystem::~SdlSoundSystem() {
    device_->close();
}

bool SdlSoundSystem::audible() const {
    return device_->open;
}

const std::string& SdlSoundSystem::deviceError() const {
    return device_->error;
}

int64_t SdlSoundSystem::nowMs() const {
    return clockMs_ ? clockMs_() : int64_t(SDL_GetTicks64());
}

void SdlSoundSystem::defined(const std::string& name, const std::shared_ptr<const Pcm>& pcm) {
    if (!device_->open) return;
    if (auto audio = device_->convert(*pcm)) {
        device_->audio[name] = std::move(audio);
    } else {
        device_->audio.erase(name);  // plays silently, by time
    }
}

void SdlSoundSystem::undefined(const std::string& name) {
    device_->audio.erase(name);
}

// A channel without a voice is silent: update() ends it by time.
void SdlSoundSystem::started(Channel& c) {
    Device& d = *device_;
    if (!d.open) return;
    auto found = d.audio.find(c.name);
    if (found == d.audio.end()) return;
    std::shared_ptr<std::vector<Uint8>> audio = found->second;
    size_t frames = audio->size() / d.frameBytes;
    size_t startFrame = std::min(frames, size_t(std::llround(c.startMs * double(d.rate) / 1000.0)));
    size_t offset = startFrame * d.frameBytes;
    size_t bytes = frames * d.frameBytes;
    if (offset >= bytes) return;  // nothing left to hear

    int mix = d.freeMixChannel();
    if (mix < 0) return;  // every mix channel busy: this one plays silently
    Device::Voice& v = d.voices[c.id];
    v.mix = mix;
    v.audio = audio;
    Mix_Chunk* chunk = nullptr;
    int loops = 0;
    if (offset == 0) {
        chunk = Device::chunkOf(audio->data(), bytes);
        loops = c.loops;
    } else if (c.loops == 0) {
        chunk = Device::chunkOf(audio->data() + offset, bytes - offset);
    } else {
        // The sound turned to begin at the offset loops seamlessly from there.
        v.rotated.reserve(bytes);
        v.rotated.insert(v.rotated.end(), audio->begin() + long(offset),
                         audio->begin() + long(bytes));
        v.rotated.insert(v.rotated.end(), audio->begin(), audio->begin() + long(offset));
        chunk = Device::chunkOf(v.rotated.data(), bytes);
        if (c.forever()) {
            loops = -1;
        } else {
            // N turned passes end at the offset; the rest of that pass follows.
            loops = c.loops - 1;
            v.tailPending = true;
            v.tailOffset = offset;
        }
    }
    d.mixOwner[size_t(mix)] = c.id;
    if (!d.start(v, chunk, loops, c.volume)) {
        d.mixOwner[size_t(mix)] = 0;
        if (v.chunk) Mix_FreeChunk(v.chunk);
        d.voices.erase(c.id);
    }
}

void SdlSoundSystem::stopped(Channel& c) {
    device_->release(c.id);
}

void SdlSoundSystem::volumeChanged(Channel& c) {
    auto it = device_->voices.find(c.id);
    if (it != device_->voices.end() && it->second.mix >= 0)
        Mix_Volume(it->second.mix, int(std::lround(c.volume * MIX_MAX_VOLUME)));
}

void SdlSoundSystem::update() {
    Device& d = *device_;
    std::vector<std::pair<int, uint64_t>> done;
    {
        std::lock_guard<std::mutex> lock(finishQueue().mutex);
        done.swap(finishQueue().done);
    }
    for (auto [mix, serial] : done) {
        if (mix < 0 || size_t(mix) >= d.mixOwner.size()) continue;
        ChannelId id = d.mixOwner[size_t(mix)];
        auto it = d.voices.find(id);
        if (id == 0 || it == d.voices.end() || it->second.serial != serial) continue;  // stale
        Device::Voice& v = it->second;
        if (v.tailPending) {
            v.tailPending = false;
            Mix_Chunk* old = v.chunk;
            size_t whole = v.audio->size() / d.frameBytes * d.frameBytes;
            Mix_Chunk* tail = Device::chunkOf(v.audio->data() + v.tailOffset, whole - v.tailOffset);
            Channel* c = activeChannel(id);
            if (c && d.start(v, tail, 0, c->volume)) {
                if (old) Mix_FreeChunk(old);
                continue;
            }
            if (tail) Mix_FreeChunk(tail);
            v.chunk = old;
        }
        d.mixOwner[size_t(mix)] = 0;
        v.mix = -1;
        d.release(id);
        complete(id);  // may start or stop other channels
    }
    // Silent channels end by the clock.
    int64_t now = nowMs();
    for (ChannelId id : activeIds()) {
        if (d.voices.count(id)) continue;
        Channel* c = activeChannel(id);
        auto end = c ? c->endsAt() : std::nullopt;
        if (end && *end <= now) complete(id);
    }
}

}  // namespace bv
