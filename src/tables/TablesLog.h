#pragma once
// DUPES.LOG read back: what the build of the current tables searched, and
// the reference directories that hold for them. The
// log is plain text for the user; these are the lines a program takes from
// it, each line as the build writes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DosServices.h"

namespace tables {

struct TablesLog {
    struct SearchDirectory {
        std::string dosForm;  // as the build searched it
        std::string hostPath; // the host directory it stood for then
        bool identityKnown = false; // a log of an earlier version has none
        dos::EntryIdentity identity; // the directory's device and inode then
    };
    std::vector<SearchDirectory> searchDirectories; // in the order they were searched
    // The DOS forms of the directories whose files are never tagged or
    // deleted, in the log's order.
    std::vector<std::string> referenceDirectories;
};

// "Search directory: C:\TREE (/home/me/tree)": the DOS form, then the host
// path escaped as platform::escapeForUtf8 writes it.
inline constexpr std::string_view SearchDirectoryLabel = "Search directory: ";
// "Search directory device and inode: 2049 131074", after the line of the
// directory it is of.
inline constexpr std::string_view SearchIdentityLabel = "Search directory device and inode: ";

// "Reference directory: C:\KEEP (/home/me/keep)", as a search directory's line.
inline constexpr std::string_view ReferenceDirectoryLabel = "Reference directory: ";

// What a log's text holds; lines that are no such line, or malformed, add
// nothing.
TablesLog parseTablesLog(std::string_view text);
// The text escapeForUtf8 made, back to its bytes ("\\", "\n", "\t", "\xHH").
std::string unescapedText(std::string_view text);
// DUPES.LOG beside the program, read whole (the caller holds the readers'
// lock); nothing when there is none.
TablesLog readTablesLog(const char* programPath);

} // namespace tables
