/*
 * Checks the layer rules on three kinds of input: single includes against the project's own graph,
 * small graph texts written in the test, and source trees on disk. The tables of cases pair an
 * include with an allowed flag, and an empty result from the checker counts as allowed. The last
 * test runs the scan over the real src/, so it fails when a source file there breaks the layers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layers/IncludeLayers.h"
#include "support/TestSupport.h"

namespace {

// The layers as src/Layers.txt gives them, which CMake links the libraries by.
const layers::LayerGraph& projectLayers() {
    // Read once per process, but the complaint is checked on each call, so a text that is no graph
    // fails each test that uses it, not just the first.
    static const layers::ReadLayers read =
        layers::readLayerGraph(testsupport::readFile(TWINHUNT_SOURCE_DIR "/src/Layers.txt"));
    EXPECT_EQ(read.complaint, "");
    return read.graph;
}

struct EdgeCase {
    const char* from;
    const char* header;
    bool allowed;
};

// These cases use the project's graph, so a change to src/Layers.txt can change which of them
// hold.
TEST(IncludeLayers, EdgesFollowTheLayers) {
    const EdgeCase cases[] = {
        {"platform", "platform/console/KeyDecoder.h", true},
        {"fileio", "platform/DosServices.h", true},
        {"builder", "cmdline/ArgumentList.h", true},
        {"builder", "screen/TextWindow.h", true},
        {"list", "platform/DosServices.h", true}, // through screen
        {"config", "platform/DosServices.h", true}, // through fileio
        {"cmdline", "platform/DosServices.h", false}, // below, but cmdline builds on nothing
        {"list", "tables/TableRecords.h", true},
        {"builder", "tables/TableCommit.h", true},
        {"app", "list/DupeList.h", true},
        {"", "app/Application.h", true},
        {"builder", "app/ArgumentList.h", false}, // upward
        {"platform", "fileio/DiskFile.h", false},
        {"screen", "list/DupeList.h", false},
        {"list", "builder/DupeScanner.h", false}, // sideways
        {"tables", "builder/DupeScanner.h", false},
        {"tables", "screen/Screen.h", false},
        {"config", "screen/Screen.h", false},     // sideways
        {"fileio", "cmdline/ArgumentList.h", false},
        {"app", "tools/Helper.h", false},         // no layer
        {"app", "Helper.h", false},
        {"tools", "platform/DosServices.h", false},
        {"screen", "platform/video/Codepage437.h", false}, // inside the platform
        {"", "platform/dos/DosFileSystem.h", false},
        {"platform", "platform/dos/DosFileSystem.h", true},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(!layers::includeFault(projectLayers(), c.from, c.header).has_value(), c.allowed)
            << c.from << " -> " << c.header;
    }
}

TEST(IncludeLayers, TheGraphIsReadFromItsLines) {
    struct Case {
        const char* text;
        const char* complaint;
        const char* from; // with what it may include, by what it builds on
        const char* header;
        bool allowed;
    };
    // The first text also has a comment, an empty line and uneven spaces, which must not change
    // the graph. Cases with a complaint leave the include empty, as it isn't used.
    const Case cases[] = {
        {"# a comment\n\nlow\nmid low\n  top  mid\n", "", "top", "low/A.h", true}, // through mid
        {"low\nmid low\ntop mid\n", "", "low", "mid/A.h", false},
        {"low\nside\ntop low\n", "", "top", "side/A.h", false},
        {"low\nmid low\ntop mid\n", "", "", "top/A.h", true}, // the main routine
        {"low\nmid low\nlow\n", "low has two lines", "", "", false},
        {"mid low\nlow\n", "mid builds on low, which has no line above it", "", "", false},
        {"low low\n", "low builds on low, which has no line above it", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const layers::ReadLayers read = layers::readLayerGraph(c.text);
        EXPECT_EQ(read.complaint, c.complaint);
        // After a complaint the graph is only partly filled and has no entry for "", so no include
        // is judged by it.
        if (*c.complaint == '\0') {
            EXPECT_EQ(!layers::includeFault(read.graph, c.from, c.header).has_value(), c.allowed);
        }
    }
}

TEST(IncludeLayers, ATestSeamBelongsToItsOwnFileAlone) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/memory/LargeMemory.cpp", "platform/memory/LargeMemoryTestSeam.h", true},
        {"tables/TableCommit.cpp", "tables/TableCommitTestSeam.h", true},
        {"tables/TableRecords.cpp", "tables/TableCommitTestSeam.h", false},
        {"tables/TableCommit.h", "tables/TableCommitTestSeam.h", false},
        {"app/Application.cpp", "tables/TableCommitTestSeam.h", false},
        {"platform/Machine.cpp", "platform/memory/LargeMemoryTestSeam.h", false},
        {"app/Application.cpp", "tables/TableCommit.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!layers::testSeamFault(c.file, c.header).has_value(), c.allowed) << c.file << " -> " << c.header;
}

TEST(IncludeLayers, ScanNamesFileAndLineOfEachFault) {
    testsupport::TempDir src;
    testsupport::makeDirectories(src / "builder");
    testsupport::makeDirectories(src / "app");
    testsupport::writeFile(src / "builder/Scan.h", "#pragma once\n#include <vector>\n#include \"app/Arguments.h\"\n");
    testsupport::writeFile(src / "builder/Scan.cpp",
                           "#include \"builder/Scan.h\"\n#include \"Scan.h\"\n#include <list>\n"
                           "  #  include <app/Arguments.h>\n#include \"../app/Arguments.h\"\n");
    // The app folder may include builder, so this file adds nothing to the expected places.
    testsupport::writeFile(src / "app/Arguments.h", "#pragma once\n#include \"builder/Scan.h\"\n");
    auto faults = layers::scanIncludes(projectLayers(), src.path());
    std::vector<std::string> places;
    for (const auto& fault : faults) places.push_back(fault.file + ":" + std::to_string(fault.line));
    // Directory iteration has no fixed order, so the places are sorted before they are compared.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::string>{"builder/Scan.cpp:4", "builder/Scan.cpp:5", "builder/Scan.h:3"}));
}

// ADD_FAILURE doesn't end the test, so one run reports the whole list of faults.
TEST(IncludeLayers, SourcesIncludeNoHigherLayer) {
    for (const auto& fault : layers::scanIncludes(projectLayers(), TWINHUNT_SOURCE_DIR "/src")) {
        ADD_FAILURE() << "src/" << fault.file << ":" << fault.line << ": " << fault.message;
    }
}

} // namespace
