// What reaches the referral credits from outside: the install referrer's
// text, and the nodes the realtime database answers with (this
// installation's note, a sharer's credit, this player's own credit). The
// input is the referrer text, a newline, then a JSON list of the three nodes.
// Whatever they hold, a credit paid keeps the balance within its bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/saved_fields.h"
#include "tests/fuzz/shell_env.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return bv::fuzz::withoutLeakCheckPerInput(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("referral-replies");
    static bv::fuzz::ShellEnv* env = [] {
        auto* e = new bv::fuzz::ShellEnv(scratch.path());
        (void)e->settings.setInteger("key", 0x2A5);
        if (e->shell->start()) e->clock.advance(71 * 1000 / 30 + 4100);  // to the home screen
        e->fakes.database->connect("https://database.example");
        return e;
    }();
    bv::ShellRoot& s = *env->shell;
    bv::FakeRealtimeDatabase& db = *env->fakes.database;
    if (s.encrptString.empty()) return 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t nl = bytes.find('\n');
    std::string referrer = bytes.substr(0, nl);
    auto parsed = bv::parseJson(nl == std::string::npos ? "" : bytes.substr(nl + 1));
    bv::Value nodes = parsed ? parsed.value() : bv::Value();

    s.totalCoins = 50;
    s.panel("refferalRewrdPopUp")->setVisible(false);
    // The referrer text as it came, and a well-formed link of another player.
    s.vaidateUrl(referrer);
    std::string other = s.constanString + std::string(32, 'a');
    db.putNode("credited/" + s.installationId, nodes.at(0));
    db.putNode("referrals/" + other + "/Coin", nodes.at(1));
    s.vaidateUrl(bv::ShellRoot::linkEscape(bv::ShellRoot::xorString(other, s.key)));
    // This player's own credit, shown and claimed.
    s.isShareRefferal = true;
    db.putNode("referrals/" + s.encrptString + "/Coin", nodes.at(2));
    s.checkSharedReward(s.encrptString);
    for (int i = 0; i < 5; ++i) env->clock.advance(20);
    if (s.panel("refferalRewrdPopUp")->visible()) s.refferalRewardClaimFun();
    for (int i = 0; i < 40; ++i) {
        env->clock.advance(50);
        if (s.totalCoins < 0 || s.totalCoins > bv::kMaxCoins) __builtin_trap();
    }
    s.endOfFrame();
    return 0;
}
