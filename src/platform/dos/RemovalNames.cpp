/*
 * Joins and takes apart the hidden names of removal runs as plain text, without touching the disk.
 * runIdOfRecord gives back the id that runRecordName put in, provided it has the digits-x-digits
 * form.
 */
#include "platform/dos/RemovalNames.h"
#include "platform/dos/HostPaths.h"

namespace dosfs {

namespace {

constexpr std::string_view RunPrefix = ".twinhunt-";
constexpr std::string_view RecordSuffix = ".removals";

} // namespace

std::string runAsideName(std::string_view id, size_t index) {
    return std::string(RunPrefix) + std::string(id) + "-" + std::to_string(index) + ".del";
}

std::string runRecordName(std::string_view id) { return std::string(RunPrefix) + std::string(id) + std::string(RecordSuffix); }

bool runIdOfRecord(std::string_view name, std::string& id) {
    if (!name.starts_with(RunPrefix) || !name.ends_with(RecordSuffix)) return false;
    // The prefix and the suffix can't overlap in a name that passed both tests, so this length
    // can't wrap below zero.
    const std::string_view middle = name.substr(RunPrefix.size(), name.size() - RunPrefix.size() - RecordSuffix.size());
    // An id is the run's process and serial: digits, 'x', digits.
    const size_t x = middle.find('x');
    if (x == std::string_view::npos || x == 0 || x + 1 == middle.size()) return false;
    // A second 'x' fails here too: "12x3" passes, "12x3x4" doesn't.
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != x && (middle[i] < '0' || middle[i] > '9')) return false;
    id = middle;
    return true;
}

std::string numberedName(std::string_view name, unsigned n) {
    const size_t end = numberPosition(name);
    return std::string(name.substr(0, end)) + "~" + std::to_string(n) + std::string(name.substr(end));
}

} // namespace dosfs
