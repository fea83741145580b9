#pragma once
// ASCII letters in the other case; every other byte (code page 437 letters
// too) as it is, as DOS compares and stores names.

inline char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
