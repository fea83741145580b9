/*
 * Checks the #include lines of a source tree against a fixed table of layers. scanIncludes walks
 * the tree, turns an include into a path from the root and asks includeFault, then testSeamFault
 * if the first has no objection, so one include gives at most one fault. Both answer with a
 * message, or with nothing when the include is allowed. They work on strings alone; scanIncludes
 * is the part that reads the disk.
 */
#include "layers/IncludeLayers.h"

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace layers {

namespace {

// Two folders on the same level, such as config and screen, may not include each other.
struct Layer {
    const char* folder;
    int level;
};

// Bottom up. Files directly in src/ (the main routine) are above everything.
constexpr Layer layerTable[] = {
    {"platform", 0},
    {"fileio", 1},
    {"cmdline", 1},
    {"config", 2},
    {"screen", 2},
    {"tables", 2},
    {"builder", 3},
    {"list", 3},
    {"app", 4},
    {"", 5},
};

// An entry works one way: allowing a to include b does not let b include a.
struct AllowedEdge {
    const char* from;
    const char* to;
    const char* reason;
};

// Sideways or upward edges that are part of the design, each with its reason.
// None today; add one here only with the reason the layers can't hold there.
const std::vector<AllowedEdge> allowedEdges = {};

const Layer* findLayer(const std::string& folder) {
    for (const Layer& layer : layerTable) {
        if (folder == layer.folder) return &layer;
    }
    return nullptr;
}

bool allowedEdge(const std::string& from, const std::string& to) {
    for (const AllowedEdge& edge : allowedEdges) {
        if (from == edge.from && to == edge.to) return true;
    }
    return false;
}

std::string describe(const Layer& layer) {
    std::string name = layer.folder[0] == '\0' ? "the main routine" : layer.folder;
    return name + " (layer " + std::to_string(layer.level) + ")";
}

} // namespace

std::optional<std::string> testSeamFault(const std::string& file, const std::string& header) {
    static const std::string suffix = "TestSeam.h";
    if (!header.ends_with(suffix)) return std::nullopt;
    const std::string stem = header.substr(0, header.size() - suffix.size());
    // The folder is part of the stem: "tables/TableCommitTestSeam.h" is open to
    // "tables/TableCommit.cpp", not to a TableCommit.cpp elsewhere.
    if (file == stem + ".cpp") return std::nullopt;
    return "includes " + header + ", a test seam: of src/ only " + stem + ".cpp may";
}

std::optional<std::string> includeFault(const std::string& from, const std::string& header) {
    const Layer* own = findLayer(from);
    if (own == nullptr) return "src/" + from + " is on no layer of the table";
    size_t slash = header.find('/');
    if (slash == std::string::npos) return "includes " + header + ", which names no folder of src/";
    std::string folder = header.substr(0, slash);
    const Layer* target = findLayer(folder);
    // A header starting with a slash gives an empty folder, which findLayer would match to the
    // main routine's entry, so it is refused here.
    if (target == nullptr || folder.empty()) return "includes " + header + ", which is in no layer of the table";
    // Above the DOS line only the headers directly in platform/ are seen.
    if (folder == "platform" && from != "platform" && header.find('/', slash + 1) != std::string::npos)
        return "includes " + header + ", a header inside the platform; only those directly in platform/ are its face";
    // From builder (3), tables (2) passes as lower; from list (3), builder (3) is refused as
    // "beside"; from screen (2), list (3) is refused as "above".
    if (folder == from || target->level < own->level || allowedEdge(from, folder)) return std::nullopt;
    const char* direction = target->level == own->level ? "beside" : "above";
    return "includes " + header + ", a header of " + describe(*target) + " " + direction + " " + describe(*own);
}

std::vector<IncludeFault> scanIncludes(const std::string& sourceRoot) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    // Links and dots are resolved first, so that the normalised paths below still begin with the
    // root and can be made relative to it.
    fs::path root = fs::weakly_canonical(sourceRoot);
    std::vector<IncludeFault> faults;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        fs::path extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        fs::path relative = entry.path().lexically_relative(root);
        // The first part of the path decides the layer: a file in platform/dos/ counts as
        // platform, and one directly in the root as "".
        std::string from = relative.has_parent_path() ? relative.begin()->string() : "";
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(text, match, directive)) continue;
            std::string header = match[2];
            bool quoted = match[1] == "\"";
            // A quoted name beside the including file is found there first.
            fs::path beside = (entry.path().parent_path() / header).lexically_normal();
            if (quoted && fs::exists(beside)) {
                // In builder/Scan.cpp, "../app/Arguments.h" becomes "app/Arguments.h". A quoted
                // name not found beside the file is taken as a path from the root already.
                header = beside.lexically_relative(root).generic_string();
            } else if (!quoted && (header.find('/') == std::string::npos ||
                                   findLayer(header.substr(0, header.find('/'))) == nullptr)) {
                continue; // a system or library header
            }
            if (auto fault = includeFault(from, header)) {
                faults.push_back({relative.generic_string(), number, *fault});
            } else if (auto seam = testSeamFault(relative.generic_string(), header)) {
                faults.push_back({relative.generic_string(), number, *seam});
            }
        }
    }
    return faults;
}

} // namespace layers
