#pragma once
// The layers of src/ and the check of one #include against them. Each folder
// of src/ builds on the folders its line of src/Layers.txt names (the lines
// CMake links the libraries by); a file may include headers of its own folder
// and of every folder its folder builds on, directly or through another, and
// nothing else. Of the platform, the layers above see only the headers
// directly in platform/.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct LayerGraph {
    // Each folder, with every folder it builds on directly or not, and its
    // level: 0 for one that builds on none, else one more than the highest
    // it builds on. The main routine, "", builds on all.
    std::map<std::string, std::set<std::string>> below;
    std::map<std::string, int> level;
};

// The graph of the text of src/Layers.txt ('#' starts a comment line), or
// why it can't be one: a folder named twice, or built on before its line.
struct ReadLayers {
    LayerGraph graph;
    std::string complaint; // empty when the text is a graph
};
ReadLayers readLayerGraph(const std::string& text);

struct IncludeFault {
    std::string file; // relative to src/
    int line = 0;
    std::string message;
};

// Why a file of folder `from` may not include `header` (a path from src/),
// or nothing when it may. Files directly in src/ are in folder "", above all.
std::optional<std::string> includeFault(const LayerGraph& graph, const std::string& from, const std::string& header);

// Why file (a path from src/) may not include header, a test seam (a name
// ending in TestSeam.h) that only tests and the file it belongs to, the .cpp
// of the same name beside it, may include; nothing when it may.
std::optional<std::string> testSeamFault(const std::string& file, const std::string& header);

// Every #include of the .h and .cpp files under sourceRoot that breaks the
// layers. Quoted names are looked up beside the including file first, as the
// compiler does.
std::vector<IncludeFault> scanIncludes(const LayerGraph& graph, const std::string& sourceRoot);

} // namespace layers
