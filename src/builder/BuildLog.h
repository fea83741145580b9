#pragma once
// DUPES.LOG, written with the tables of each build: what was searched, what
// was found, and every directory and entry the walk passed over, one a line,
// as plain UTF-8 text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DosServices.h"

namespace builder {

struct BuildLogFacts {
    struct SearchDirectory {
        std::string dosForm;
        std::string hostPath;
        bool identityKnown = false;
        dos::EntryIdentity identity; // its device and inode, as the walk found it
    };
    dos::DateTime time;
    std::vector<SearchDirectory> searchDirectories;
    // Those whose files the list never tags or deletes.
    std::vector<SearchDirectory> referenceDirectories;
    uint32_t directoriesSearched = 0;
    uint32_t filesRecorded = 0;
    uint32_t namesFoundMoreThanOnce = 0;
    std::vector<dos::PassedOver> passedOver;
};

std::string buildLogText(const BuildLogFacts& facts);
// How the log names a reason.
const char* passedOverReasonText(dos::PassedOverReason reason);

} // namespace builder
