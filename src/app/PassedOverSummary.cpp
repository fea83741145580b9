/*
 * Boils the report of a directory walk down to counts for the end of a run. It also finds the
 * directory that holds all the too-deep ones, and proposes it as a drive when that would shorten
 * their DOS paths.
 */
#include "app/PassedOverSummary.h"

#include <algorithm>

namespace app {

std::string commonParentDirectory(const std::vector<std::string>& paths) {
    if (paths.empty()) return "";
    // The slash is kept while comparing, so that whole names are matched; "/a/b" starts as "/a/".
    std::string common = paths.front().substr(0, paths.front().find_last_of('/') + 1);
    for (const std::string& path : paths) {
        const std::string parent = path.substr(0, path.find_last_of('/') + 1);
        const auto differ = std::mismatch(common.begin(), common.end(), parent.begin(), parent.end()).first;
        common.erase(differ, common.end());
        // Cut back to whole names: "/a/bc/" and "/a/bd/" share "/a/".
        common.erase(common.find_last_of('/') + 1);
    }
    // Drops the closing slash, "/a/" becoming "/a", but leaves the root as "/".
    if (common.size() > 1) common.pop_back();
    return common;
}

PassedOverSummary summarisePassedOver(const dos::WalkReport& report, const std::string& logFile) {
    PassedOverSummary summary;
    summary.logFile = logFile;
    std::vector<std::string> tooDeep;
    for (const dos::PassedOver& passed : report.passedOver) {
        if (passed.reason == dos::PassedOverReason::TooDeep) {
            ++summary.tooDeep;
            tooDeep.push_back(passed.hostPath);
        } else if (passed.reason == dos::PassedOverReason::Unreadable ||
                   passed.reason == dos::PassedOverReason::TooManyOpenFiles ||
                   passed.reason == dos::PassedOverReason::TooManyOpenFilesInSystem) {
            // Three reasons share this count; a reason not named in this chain is left out of the
            // summary.
            ++summary.unreadable;
        } else if (passed.reason == dos::PassedOverReason::AttributesUnread) {
            ++summary.unreadEntries;
        } else if (passed.reason == dos::PassedOverReason::FileLink) {
            ++summary.links;
        }
    }
    // A drive of its own shortens the paths unless that directory is a
    // drive's root already.
    const std::string parent = commonParentDirectory(tooDeep);
    std::string dosForm;
    // A drive's root, such as C:\, has three characters, so a longer form lies below a root.
    if (!parent.empty() && dos::dosPathOfHost(parent.c_str(), dosForm) && dosForm.size() > 3)
        summary.ownDrive = parent;
    return summary;
}

} // namespace app
