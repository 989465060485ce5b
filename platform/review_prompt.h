#pragma once
// The platform's in-app review prompt. The game never learns whether the
// player rated.
#include <string>

namespace bv {

class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    // The app's store id; may be called before asking whether reviews work.
    virtual void setApplicationId(const std::string& storeId) = 0;
    virtual bool supported() const = 0;
    virtual void requestReview() = 0;
};

}  // namespace bv
