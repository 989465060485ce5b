#pragma once
// The install-referrer service: the referrer text that came with the store
// link that led to this installation ("" when there was none).
#include <functional>
#include <string>

#include "runtime/result.h"

namespace bv {

class InstallReferrer {
public:
    virtual ~InstallReferrer() = default;
    virtual bool supported() const = 0;
    // Answers later, once; a failure means the service gave no answer, so it
    // is worth asking again at a later start.
    virtual void request(std::function<void(Result<std::string>)> done) = 0;
};

}  // namespace bv
