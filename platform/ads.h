#pragma once
// The ad-mediation service: interstitials and rewarded videos. Events arrive
// later on the game thread, through the handlers set last; a handler left
// empty is not called.
#include <functional>
#include <string>

namespace bv {

struct InterstitialEvents {
    std::function<void()> ready{};
    std::function<void(const std::string& why)> loadFailed{};
    std::function<void()> opened{};
    std::function<void()> closed{};
    std::function<void()> showSucceeded{};
    std::function<void(const std::string& why)> showFailed{};
    std::function<void()> clicked{};
};

struct RewardedVideoEvents {
    std::function<void()> opened{};
    std::function<void()> closed{};
    std::function<void(bool available)> availabilityChanged{};
    std::function<void()> rewarded{};
    std::function<void(const std::string& why)> showFailed{};
    std::function<void()> clicked{};
};

class Ads {
public:
    virtual ~Ads() = default;
    // Without the service nothing is ever ready or available and show
    // requests do nothing.
    virtual bool supported() const = 0;
    // Starts the service for both kinds of ad.
    virtual void initialise(const std::string& appKey) = 0;
    virtual void validateIntegration() = 0;
    virtual void setInterstitialEvents(InterstitialEvents events) = 0;
    virtual void setRewardedVideoEvents(RewardedVideoEvents events) = 0;

    virtual void loadInterstitial() = 0;
    virtual bool interstitialReady() const = 0;
    // With none ready the service answers with a show failure.
    virtual void showInterstitial() = 0;

    virtual bool rewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo() = 0;

    // The Back key, offered to the service before the game: an ad on show
    // lies in front of the game and the key is its own. True when it took it.
    virtual bool backPressed() { return false; }
};

}  // namespace bv
