/*
 * Composes the text of a build's log from facts already gathered, and returns it without writing a
 * file. The time comes first, then the searched and reference directories, the counts, and last
 * the entries passed over with their reasons. The directory labels come from the tables code
 * rather than being spelled here, and paths are escaped before they join the text.
 */
#include "builder/BuildLog.h"

#include <cstdio>

#include "config/ThousandsText.h"
#include "platform/EscapedText.h"
#include "tables/TablesLog.h"

namespace builder {

// The switch has no default; the return after it covers a value outside the listed reasons, so the
// result is never null.
const char* passedOverReasonText(dos::PassedOverReason reason) {
    switch (reason) {
    case dos::PassedOverReason::TooDeep: return "too deep for a DOS path";
    case dos::PassedOverReason::Unreadable: return "can't be read";
    case dos::PassedOverReason::ReachedTwice: return "reached twice";
    case dos::PassedOverReason::Hidden: return "not entered: hidden";
    case dos::PassedOverReason::Link: return "not entered: a link";
    case dos::PassedOverReason::System: return "not entered: a system directory";
    case dos::PassedOverReason::AttributesUnread: return "attributes can't be read";
    case dos::PassedOverReason::FileLink: return "not recorded: a symbolic link";
    case dos::PassedOverReason::TooManyOpenFiles: return "can't be opened: too many open files";
    case dos::PassedOverReason::TooManyOpenFilesInSystem: return "can't be opened: too many open files in system";
    }
    return "passed over";
}

std::string buildLogText(const BuildLogFacts& facts) {
    // A time such as 2001-02-03 04:05:06 takes 19 characters and the terminator; snprintf would
    // cut a longer one to fit. The fields are converted to unsigned to match %u.
    char time[32];
    std::snprintf(time, sizeof time, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{facts.time.year},
                  unsigned{facts.time.month}, unsigned{facts.time.day}, unsigned{facts.time.hour},
                  unsigned{facts.time.minute}, unsigned{facts.time.second});
    std::string text = std::string("Build of ") + time + "\n";
    // Gives the label, the DOS form, then the host path in brackets, as in C:\DOS (/disk/dos).
    const auto directoryLine = [](std::string_view label, const BuildLogFacts::SearchDirectory& directory) {
        return std::string(label) + platform::escapedIfControls(directory.dosForm) + " (" +
               platform::escapeForUtf8(directory.hostPath) + ")\n";
    };
    // An identity line names no directory, so it must come straight after the line of the one it
    // belongs to.
    for (const auto& directory : facts.searchDirectories) {
        text += directoryLine(tables::SearchDirectoryLabel, directory);
        // What a later start checks the tree against: a copy elsewhere is another directory.
        if (directory.identityKnown)
            text += std::string(tables::SearchIdentityLabel) + std::to_string(directory.identity.device) + " " +
                    std::to_string(directory.identity.inode) + "\n";
    }
    // Reference directories get no identity line, even when theirs is known.
    for (const auto& directory : facts.referenceDirectories) text += directoryLine(tables::ReferenceDirectoryLabel, directory);
    text += "Directories searched: " + config::withThousands(facts.directoriesSearched) + "\n";
    text += "Files recorded: " + config::withThousands(facts.filesRecorded) + "\n";
    text += "Names found more than once: " + config::withThousands(facts.namesFoundMoreThanOnce) + "\n";
    // This number equals the count of entry lines that follow, since each entry adds one.
    text += "Passed over: " + config::withThousands(static_cast<uint32_t>(facts.passedOver.size())) + "\n";
    for (const dos::PassedOver& passed : facts.passedOver)
        text += std::string(passedOverReasonText(passed.reason)) + ": " + platform::escapeForUtf8(passed.hostPath) +
                "\n";
    return text;
}

} // namespace builder
