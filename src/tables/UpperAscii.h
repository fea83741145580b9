#pragma once

namespace tables {

// ASCII letters in upper case; every other byte (code page 437 ones too) as it is.
inline char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace tables
