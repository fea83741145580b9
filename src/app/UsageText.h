#pragma once

// The 80-character banner row.
extern const char banner[];
// The usage text, every line ending with a line feed.
extern const char usageText[];
