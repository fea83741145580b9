#include "support/CallHookSettings.h"

#include <cstdlib>

namespace testsupport {

Environment preloadedCallHooks() {
    // AddressSanitizer insists on being the first library loaded; the hooks
    // only stand in front of two calls, which it does not need to see first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string asanOptions = asan ? std::string(asan) + ":" : "";
    return {{"LD_PRELOAD", TWINHUNT_CALLHOOKS}, {"ASAN_OPTIONS", asanOptions + "verify_asan_link_order=0"}};
}

std::string preloadedCallHooksForShell() {
    std::string words;
    for (const auto& [name, value] : preloadedCallHooks()) words += " " + name + "='" + value + "'";
    return words;
}

std::string swapSetting(const std::string& directory, const std::string& target, const std::string& log) {
    return directory + "|" + target + "|" + log;
}

std::string holdSetting(const std::string& name, const std::string& go) { return name + "|" + go; }

} // namespace testsupport
