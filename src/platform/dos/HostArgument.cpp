/*
 * Tells host paths from DOS paths and switches by the text alone, without asking the disk.
 */
#include "platform/dos/HostArgument.h"

namespace dosfs {

bool isHostPathArgument(std::string_view argument) {
    const size_t slash = argument.find('/');
    if (slash == std::string_view::npos) return false;
    const auto first = static_cast<unsigned char>(argument[0]);
    const bool letter = (first | 0x20) >= 'a' && (first | 0x20) <= 'z';
    if (argument.size() >= 2 && letter && argument[1] == ':') return false;
    // "/" alone and "/ab" count as switches; "/tmp" is too long and "/a/" has a second slash, so
    // both are paths.
    const bool isSwitch = slash == 0 && argument.size() <= 3 && argument.find('/', 1) == std::string_view::npos;
    // "/?" followed by any text is the program's help switch.
    const bool isHelp = slash == 0 && argument.size() >= 2 && argument[1] == '?';
    return !isSwitch && !isHelp;
}

} // namespace dosfs
