#pragma once
// The device and the app's descriptor.
#include <cstdint>
#include <string>

namespace bv {

class Device {
public:
    virtual ~Device() = default;
    // Without the device service there is no unique id and no immersive mode.
    virtual bool supported() const = 0;
    // The same id on every start of this installation; "" when unsupported.
    virtual const std::string& uniqueId() const = 0;
    // Full screen without system bars, content allowed into the cut-outs of
    // the short edges.
    virtual void setImmersive(bool cutoutsOnShortEdges) = 0;
    // From the app's descriptor.
    virtual const std::string& appId() const = 0;
    virtual const std::string& appVersion() const = 0;
};

// The device's wall clock, for what the game times across runs (the daily
// spin countdown, the server date request). Game timers use bv::Clock.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t nowMs() const = 0;
};

}  // namespace bv
