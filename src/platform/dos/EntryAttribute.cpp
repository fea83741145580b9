/*
 * Builds the attribute byte from the entry's type first, then adds the bits for links and dot
 * names.
 */
#include "platform/dos/EntryAttribute.h"

#include "platform/DosServices.h"

namespace dosfs {

std::optional<uint8_t> entryAttribute(std::string_view hostName, const EntryFacts& facts) {
    uint8_t attribute = 0;
    // Tested before the mode, which is then the link's own and neither directory nor regular file:
    // a dangling link would otherwise end at nullopt.
    if (facts.link && facts.dangling) {
        attribute = dos::AttributeArchive;
    } else if (S_ISDIR(facts.mode)) {
        attribute = dos::AttributeDirectory;
        if (facts.reservedDirectory) attribute |= dos::AttributeSystem;
    } else if (S_ISREG(facts.mode)) {
        attribute = dos::AttributeArchive;
        if (!(facts.mode & S_IWUSR)) attribute |= dos::AttributeReadOnly;
    } else {
        return std::nullopt;
    }
    if (facts.link) attribute |= dos::AttributeSystem;
    if (!hostName.empty() && hostName[0] == '.') attribute |= dos::AttributeHidden;
    return attribute;
}

} // namespace dosfs
