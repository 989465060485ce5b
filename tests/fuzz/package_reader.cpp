// Module packages arrive from the network and from storage, so the reader sees
// arbitrary bytes. Each input is tried three ways: as a shipped package (the
// table parser is reached), against a key (the checks before the signature),
// and re-signed with that key, so a valid signature never shields the parser.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/package.h"

namespace {

const bv::KeyPair& fuzzKey() {
    static const bv::KeyPair kp = bv::generateKeyPair();
    return kp;
}

void touch(const bv::Result<bv::Package>& r) {
    if (!r) return;
    size_t sum = 0;
    for (const auto& e : r->entries()) {
        sum += e.bytes.size();
        if (r->find(e.name) != &e) __builtin_trap();
    }
    (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const bv::KeyPair& kp = fuzzKey();
    auto policy = bv::VerifyPolicy::requireKey(kp.publicKey);

    auto trusted = bv::openPackage(in, bv::VerifyPolicy::trusted());
    touch(trusted);
    touch(bv::openPackage(in, policy));

    // What the trusted reader accepts, signing must accept and the key check
    // must then pass with the same entries.
    if (trusted) {
        auto resigned = bv::signPackage(in, kp.secretKey);
        if (!resigned) __builtin_trap();
        auto checked = bv::openPackage(resigned.value(), policy);
        if (!checked || checked->entries().size() != trusted->entries().size()) __builtin_trap();
    }

    // Sign whatever came in the documented way (signPackage refuses what it
    // cannot read) so the table parser also runs behind a valid signature.
    if (size >= bv::kPackageHeaderBytes && size < (1u << 20)) {
        std::string s(in);
        s[6] = static_cast<char>(s[6] | 1);
        uint32_t total = static_cast<uint32_t>(s.size() + bv::kSignatureBlockBytes);
        for (int i = 0; i < 4; ++i) s[12 + i] = static_cast<char>((total >> (8 * i)) & 0xff);
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(s.data()),
                             s.size(), kp.secretKey.bytes.data());
        auto id = bv::keyId(kp.publicKey);
        s += "BVSG";
        s.append(reinterpret_cast<const char*>(sig), sizeof sig);
        s.append(reinterpret_cast<const char*>(id.data()), id.size());
        touch(bv::openPackage(s, policy));
    }
    return 0;
}
