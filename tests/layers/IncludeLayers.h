#pragma once
// The layers of src/ and the check of one #include against them. Each folder
// of src/ sits on a layer; a file may include headers of its own folder and of
// lower layers, and nothing sideways or upward unless the table of allowed
// edges names it. Of the platform, the layers above see only the headers
// directly in platform/.
#include <optional>
#include <string>
#include <vector>

namespace layers {

struct IncludeFault {
    std::string file; // relative to src/
    int line = 0;
    std::string message;
};

// Why a file of folder `from` may not include `header` (a path from src/),
// or nothing when it may. Files directly in src/ are in folder "".
std::optional<std::string> includeFault(const std::string& from, const std::string& header);

// Why file (a path from src/) may not include header, a test seam (a name
// ending in TestSeam.h) that only tests and the file it belongs to, the .cpp
// of the same name beside it, may include; nothing when it may.
std::optional<std::string> testSeamFault(const std::string& file, const std::string& header);

// Every #include of the .h and .cpp files under sourceRoot that breaks the
// layers. Quoted names are looked up beside the including file first, as the
// compiler does.
std::vector<IncludeFault> scanIncludes(const std::string& sourceRoot);

} // namespace layers
