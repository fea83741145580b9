#include "list/ListedFile.h"

#include "fileio/FileLookup.h"

ListedFile listedFile(const char* path, const InfoRecord& recorded) {
    // Directories are looked for too: one that took the name is not "gone".
    const FileLookup lookup(path, dos::AnyFileMask | dos::AttributeDirectory);
    if (lookup.notFound()) return ListedFile::Gone;
    const dos::DirectorySearch& now = lookup.record();
    if (now.attribute() & dos::AttributeDirectory) return ListedFile::Changed;
    const bool same = now.size() == recorded.size && now.date() == recorded.date && now.time() == recorded.time;
    return same ? ListedFile::Same : ListedFile::Changed;
}
