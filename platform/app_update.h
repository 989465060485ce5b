#pragma once
// The store's in-app update service.
#include <functional>

#include "runtime/result.h"

namespace bv {

class AppUpdate {
public:
    virtual ~AppUpdate() = default;
    virtual bool supported() const = 0;
    // Answers later: whether a newer build exists, or why the check failed.
    virtual void check(std::function<void(Result<bool>)> done) = 0;
    // Hands over to the service's own update screens.
    virtual void startUpdate() = 0;
};

}  // namespace bv
