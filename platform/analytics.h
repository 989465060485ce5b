#pragma once
// The analytics service: named events with a small map of text parameters.
// Logging never waits and never fails the caller; an event the service
// cannot take is lost.
#include <map>
#include <string>

namespace bv {

using EventParams = std::map<std::string, std::string>;

// The service's standard names.
namespace analytics {
inline constexpr const char* kAppOpen = "APP_OPEN";
inline constexpr const char* kItemId = "ITEM_ID";
inline constexpr const char* kLevelName = "LEVEL_NAME";
inline constexpr const char* kContentType = "CONTENT_TYPE";
inline constexpr const char* kValue = "VALUE";
}  // namespace analytics

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual bool supported() const = 0;
    virtual void logEvent(const std::string& name, const EventParams& params) = 0;
};

}  // namespace bv
