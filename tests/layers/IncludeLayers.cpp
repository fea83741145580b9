/*
 * Turns lines of folders and what they build on into a graph, then judges includes against it.
 * readLayerGraph works out a folder's full set of lower folders and its level in one pass, which
 * the order of the lines makes possible. scanIncludes walks a source tree, reduces an include to a
 * path from the root and asks includeFault, then testSeamFault if the layers allow it, so a line
 * yields one fault at most. A graph is complete only when its complaint is empty.
 */
#include "layers/IncludeLayers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {

namespace {

// Needs a folder the graph holds, since at() throws otherwise; includeFault has looked up both
// folders before it calls this.
std::string describe(const LayerGraph& graph, const std::string& folder) {
    std::string name = folder.empty() ? "the main routine" : folder;
    return name + " (layer " + std::to_string(graph.level.at(folder)) + ")";
}

} // namespace

ReadLayers readLayerGraph(const std::string& text) {
    ReadLayers read;
    LayerGraph& graph = read.graph;
    std::istringstream lines(text);
    std::string line;
    int top = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string folder, word;
        if (!(words >> folder) || folder[0] == '#') continue;
        if (graph.level.contains(folder)) {
            read.complaint = folder + " has two lines";
            return read;
        }
        std::set<std::string> below;
        int level = 0;
        // The folder enters the graph only after its words are read, so one that names itself is
        // refused like one built on before its line.
        while (words >> word) {
            if (!graph.level.contains(word)) {
                read.complaint = folder + " builds on " + word + ", which has no line above it";
                return read;
            }
            below.insert(word);
            // The word's own set is complete by now, so one merge is enough: with the lines "low",
            // "mid low" and "top mid", top gets mid and, from mid's set, low; the levels are 0, 1
            // and 2.
            below.insert(graph.below[word].begin(), graph.below[word].end());
            level = std::max(level, graph.level[word] + 1);
        }
        graph.below[folder] = std::move(below);
        graph.level[folder] = level;
        top = std::max(top, level + 1);
    }
    // Collected before "" gets its level, so the main routine isn't listed below itself.
    std::set<std::string> all;
    for (const auto& [folder, level] : graph.level) all.insert(folder);
    graph.below[""] = std::move(all);
    graph.level[""] = top;
    return read;
}

std::optional<std::string> testSeamFault(const std::string& file, const std::string& header) {
    static const std::string suffix = "TestSeam.h";
    if (!header.ends_with(suffix)) return std::nullopt;
    const std::string stem = header.substr(0, header.size() - suffix.size());
    if (file == stem + ".cpp") return std::nullopt;
    return "includes " + header + ", a test seam: of src/ only " + stem + ".cpp may";
}

std::optional<std::string> includeFault(const LayerGraph& graph, const std::string& from, const std::string& header) {
    const auto own = graph.below.find(from);
    if (own == graph.below.end()) return "src/" + from + " has no line in src/Layers.txt";
    size_t slash = header.find('/');
    if (slash == std::string::npos) return "includes " + header + ", which names no folder of src/";
    std::string folder = header.substr(0, slash);
    // The graph has a key "" for the main routine, so a header that starts with a slash needs its
    // own check here.
    if (folder.empty() || !graph.below.contains(folder))
        return "includes " + header + ", which is in no folder of src/Layers.txt";
    // Above the DOS line only the headers directly in platform/ are seen.
    if (folder == "platform" && from != "platform" && header.find('/', slash + 1) != std::string::npos)
        return "includes " + header + ", a header inside the platform; only those directly in platform/ are its face";
    if (folder == from || own->second.contains(folder)) return std::nullopt;
    const int target = graph.level.at(folder), level = graph.level.at(from);
    // A lower level alone gives no right to include: with the lines "low", "side" and "top low",
    // top is at level 1 and side at 0, yet side isn't in top's set.
    const char* where = target > level ? "above" : target == level ? "beside" : "below, but not built on by,";
    return "includes " + header + ", a header of " + describe(graph, folder) + " " + where + " " +
           describe(graph, from);
}

std::vector<IncludeFault> scanIncludes(const LayerGraph& graph, const std::string& sourceRoot) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    fs::path root = fs::weakly_canonical(sourceRoot);
    std::vector<IncludeFault> faults;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        fs::path extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        fs::path relative = entry.path().lexically_relative(root);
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
                // In builder/, "../app/Arguments.h" becomes app/Arguments.h here; a quoted name
                // not found beside its file is judged as written.
                header = beside.lexically_relative(root).generic_string();
            } else if (!quoted && (header.find('/') == std::string::npos ||
                                   !graph.below.contains(header.substr(0, header.find('/'))))) {
                continue; // a system or library header
            }
            if (auto fault = includeFault(graph, from, header)) {
                faults.push_back({relative.generic_string(), number, *fault});
            } else if (auto seam = testSeamFault(relative.generic_string(), header)) {
                faults.push_back({relative.generic_string(), number, *seam});
            }
        }
    }
    return faults;
}

} // namespace layers
