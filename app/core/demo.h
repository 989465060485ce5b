#pragma once
// A small scene that shows what the runtime can do until the shell takes
// over the start-up: an animated star, a door that opens and shuts, localised
// titles in several scripts and a language button.
#include <memory>

#include "runtime/result.h"
#include "runtime/visual.h"

namespace bv {

class Host;

class Demo {
public:
    explicit Demo(Host& host);
    ~Demo();
    Status start();

private:
    void setLanguage(size_t index);
    Host& host_;
    VisualPtr scene_;
    VisualPtr counter_;
    int taps_ = 0;
    size_t language_ = 0;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace bv
