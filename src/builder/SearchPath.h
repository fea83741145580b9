#pragma once
// The builder's search path: the current search directory, which the walk
// extends in place with names and the file pattern.
#include <cstddef>

#include "tables/PathBuffer.h"

constexpr size_t SearchPathSize = DirectoryPathSize;
constexpr size_t MaxSearchPathLength = SearchPathSize - 1;

// A normalised search directory is walked only when it starts with an ASCII
// letter and either its second character is a colon or its third a backslash.
bool isUsableSearchDirectory(const char* path);
