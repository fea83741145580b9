#pragma once
// The builder's search path: the current search directory, which the walk
// extends in place with names and the file pattern.
#include <cstddef>

#include "tables/PathBuffer.h"

namespace builder {

// The buffer holds a full path; a build's walk uses the DOS part of it
// unless LongPaths asks for all.
constexpr size_t SearchPathSize = tables::FullPathSize;
constexpr size_t DosSearchPathLength = tables::DosDirectoryPathSize - 1;
constexpr size_t LongSearchPathLength = SearchPathSize - 1;

// A normalised search directory is walked only when it starts with an ASCII
// letter and either its second character is a colon or its third a backslash.
bool isUsableSearchDirectory(const char* path);

} // namespace builder
