/*
 * Sorts command-line words by their text into one kind each, in the same order. Up to and
 * including "--" they go through optionOf; after it only the drive letter test counts.
 */
#include "platform/dos/HostOptions.h"

#include "platform/dos/HostArgument.h"

namespace dosfs {

namespace {

HostWord optionOf(std::string_view word) {
    if (word == "--help" || word == "-h") return HostWord::Help;
    if (word == "--version") return HostWord::Version;
    if (word == "--list" || word == "--list=json") return HostWord::List;
    if (word == "--") return HostWord::OptionsEnd;
    // Must follow the exact matches, which begin with "--" too. A single dash passes: "-x" has no
    // '/' and becomes Program.
    if (word.starts_with("--")) return HostWord::Unknown;
    return isHostPathArgument(word) ? HostWord::HostPath : HostWord::Program;
}

bool hasDriveLetter(std::string_view word) {
    const auto first = static_cast<unsigned char>(word.empty() ? 0 : word[0]);
    return word.size() >= 2 && (first | 0x20) >= 'a' && (first | 0x20) <= 'z' && word[1] == ':';
}

} // namespace

std::vector<HostWord> classifyHostWords(const std::vector<std::string_view>& words) {
    std::vector<HostWord> kinds;
    kinds.reserve(words.size());
    bool optionsEnded = false;
    for (std::string_view word : words) {
        if (optionsEnded) {
            kinds.push_back(hasDriveLetter(word) ? HostWord::Program : HostWord::HostPath);
            continue;
        }
        kinds.push_back(optionOf(word));
        // Set after the push, so the first "--" is OptionsEnd while a second one is taken as a
        // HostPath.
        optionsEnded = kinds.back() == HostWord::OptionsEnd;
    }
    return kinds;
}

} // namespace dosfs
