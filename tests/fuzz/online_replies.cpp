// The online services read documents from hosts and modules from downloads:
// version and campaign documents (XML), and the data of promotion modules.
// Whatever arrives, reading it ends in an answer, never a crash, and a
// module that is accepted only sends the player to links the game opens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/promotion_module.h"
#include "online/replies.h"
#include "runtime/package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    pugi::xml_document doc;
    if (bv::parseReplyXml(bytes, doc)) {
        for (const char* element :
             {"onlinelevel_released", "Exitpromo_version", "NewGameLaunch", "ChangeId"}) {
            std::string id = bv::idOf(doc, element);
            if (auto n = bv::wholeNumber(id); n && (*n > 1'000'000'000 || *n < -1'000'000'000))
                __builtin_trap();
        }
    }
    // The same bytes as a module's promotion data.
    auto package = bv::buildPackage({{"promotion.json", bv::EntryKind::Data, bytes},
                                     {"strings.json", bv::EntryKind::Data, bytes},
                                     {"library.json", bv::EntryKind::Library, bytes}});
    if (!package) return 0;
    auto opened = bv::openPackage(package.value(), bv::VerifyPolicy::trusted());
    if (!opened) return 0;
    auto module = bv::readPromotionModule(opened.value(), "promo.", "Promo", true);
    if (module)
        for (const auto& g : module->games)
            if (!bv::promotionLinkAllowed(g.link) || g.title.empty()) __builtin_trap();
    return 0;
}
