/*
 * Joins a name to the program's directory: "C:\APP\P.EXE" and "A.CFG" give "C:\APP\A.CFG". A null
 * name leaves the directory alone.
 */
#include "fileio/PathBesideProgram.h"

#include <cstring>

namespace fileio {

std::string pathBesideProgram(const char* programPath, const char* name) {
    std::string path;
    if (programPath) {
        const char* slash = std::strrchr(programPath, '\\');
        if (slash) path.assign(programPath, static_cast<size_t>(slash - programPath + 1));
    }
    if (name) path += name;
    return path;
}

} // namespace fileio
