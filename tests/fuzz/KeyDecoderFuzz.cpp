// Any bytes from the terminal: the decoder never crashes, never loses count,
// and every key it gives is a character or an extended key code; the same
// bytes fed in any split give the same keys.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/console/KeyDecoder.h"

namespace {

std::vector<uint16_t> decode(std::string_view bytes, size_t split) {
    console::KeyDecoder decoder;
    std::vector<uint16_t> keys;
    auto drain = [&] {
        while (decoder.hasKey()) keys.push_back(decoder.takeKey());
    };
    for (size_t at = 0; at < bytes.size(); at += split) {
        decoder.feed(bytes.substr(at, split));
        drain();
    }
    decoder.timeout();
    drain();
    if (decoder.pending()) std::abort();
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<uint16_t> whole = decode(bytes, size ? size : 1);
    for (uint16_t key : whole)
        if (key == 0 || (key > 0xFF && (key < 0x100 || key > 0x1FF))) std::abort();
    // Fed byte by byte the keys are the same, as long as no Esc delay passes.
    if (decode(bytes, 1) != whole) std::abort();
    return 0;
}
