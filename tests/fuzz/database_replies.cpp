// Replies of the realtime database's REST protocol: the status, the version
// tag and the body come from outside. The first byte picks the request the
// reply answers, the next two the status, the next the tag's length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rest_database.h"
#include "runtime/http.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    bv::HttpResponse r;
    r.status = 100 + (data[1] << 8 | data[2]) % 500;
    size_t tag = std::min<size_t>(data[3], size - 4);
    if (tag > 0 || data[0] & 4)
        r.headers["etag"] = std::string(reinterpret_cast<const char*>(data) + 4, tag);
    r.body.assign(reinterpret_cast<const char*>(data) + 4 + tag, size - 4 - tag);
    const bool success = r.status >= 200 && r.status < 300;
    switch (data[0] % 3) {
        case 0: {
            auto v = bv::RestDatabase::readReply(r);
            if (v && !success) __builtin_trap();
            if (v) (void)bv::toJson(v.value());
            break;
        }
        case 1: {
            auto v = bv::RestDatabase::versionedReply(r);
            if (v && (!success || v->etag.empty())) __builtin_trap();
            if (v) (void)bv::toJson(v->value);
            break;
        }
        case 2: {
            auto [w, text] = bv::RestDatabase::conditionalReply(r);
            if (w == bv::ConditionalWrite::Written && !success) __builtin_trap();
            if (w == bv::ConditionalWrite::Changed && r.status != 412) __builtin_trap();
            break;
        }
    }
    return 0;
}
