#pragma once
// The reference directories of a build: DUPES.LOG records them (one line
// each, DOS form then host path), and they hold for that build's tables. A
// file lies in one when its DOS directory is the directory or below it, on
// whole path parts.
#include <string>
#include <string_view>
#include <vector>

// The start of the log line of each reference directory.
inline constexpr char ReferenceLogPrefix[] = "Reference directory: ";

// The DOS forms of the log's reference directories, in its order.
std::vector<std::string> referenceDirectoriesInLog(std::string_view logText);
// The reference directories of the tables beside the program; none when it
// has no readable DUPES.LOG.
std::vector<std::string> referenceDirectoriesOfTables(const char* programPath);
// directory: a DOS directory as the tables hold it, ending with a backslash.
bool liesInReference(std::string_view directory, const std::vector<std::string>& references);
