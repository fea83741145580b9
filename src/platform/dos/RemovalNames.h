#pragma once
// The hidden names of removals. A run of removals with id ID (a Del, a
// purge) moves its index-th file aside as ".twinhunt-ID-index.del" and keeps
// its record as ".twinhunt-ID.removals" in the program's directory; the
// program's own files (tables, temporary files) go aside under names that
// begin ".twinhunt-own-", which no record stands for.
#include <cstddef>
#include <string>
#include <string_view>

namespace dosfs {

inline constexpr char OwnAsidePrefix[] = ".twinhunt-own-";

std::string runAsideName(std::string_view id, size_t index);
std::string runRecordName(std::string_view id);
// The id of a record's name; false for any other name.
bool runIdOfRecord(std::string_view name, std::string& id);
// "NOTES.TXT" as "NOTES~n.TXT", "README" as "README~n": the n-th other name
// of a file whose own is taken. A leading dot starts no extension.
std::string numberedName(std::string_view name, unsigned n);

} // namespace dosfs
