// Which entries a delete may take, as a table of cases.
#include <gtest/gtest.h>

#include "platform/dos/RemovalVerdict.h"

using dosfs::ListingEntry;
using dosfs::RemovalVerdict;

TEST(RemovalVerdict, OnlyTheListedFileAsItWasGoes) {
    ListingEntry file;
    file.attribute = dos::AttributeArchive;
    file.identity = {7, 42};
    file.stamp = {0x4A00, 0x2C21};
    file.size = 1234;
    // Matches file in every field that is compared: time, date, size, and device 7 with inode 42.
    dos::ListedEntry listed{0x4A00, 0x2C21, 1234, true, {7, 42}};
    // The same entry for a listing that couldn't tell the file's identity. Only size, date and
    // time are left to compare, so another inode goes unnoticed.
    dos::ListedEntry withoutIdentity = listed;
    withoutIdentity.identityKnown = false;
    withoutIdentity.identity = {};

    // Changes a copy, so each case differs from file in just the field its name tells.
    auto with = [&](auto change) {
        ListingEntry entry = file;
        change(entry);
        return entry;
    };
    struct Case {
        const char* name;
        ListingEntry now;
        // Null asks for any file: nothing is compared, and only the attributes decide.
        const dos::ListedEntry* listed;
        RemovalVerdict verdict;
    };
    // A directory is OtherFile when a listed file was expected, but Refused when any file would
    // do. Turning read-only doesn't make it another file; it is Refused either way. DOS counts
    // seconds in twos, so time 4A01h is two seconds after 4A00h.
    const Case cases[] = {
        {"the listed file", file, &listed, RemovalVerdict::Removable},
        {"known only by size, date and time", file, &withoutIdentity, RemovalVerdict::Removable},
        {"any file", file, nullptr, RemovalVerdict::Removable},
        {"another inode", with([](ListingEntry& e) { e.identity.inode = 43; }), &listed, RemovalVerdict::OtherFile},
        {"another device", with([](ListingEntry& e) { e.identity.device = 8; }), &listed, RemovalVerdict::OtherFile},
        {"another inode, identity unknown", with([](ListingEntry& e) { e.identity.inode = 43; }), &withoutIdentity,
         RemovalVerdict::Removable},
        {"grown", with([](ListingEntry& e) { e.size = 1235; }), &listed, RemovalVerdict::OtherFile},
        {"two seconds later", with([](ListingEntry& e) { e.stamp.time = 0x4A01; }), &listed,
         RemovalVerdict::OtherFile},
        {"a day later", with([](ListingEntry& e) { e.stamp.date = 0x2C22; }), &withoutIdentity,
         RemovalVerdict::OtherFile},
        {"a directory now", with([](ListingEntry& e) { e.attribute = dos::AttributeDirectory; }), &listed,
         RemovalVerdict::OtherFile},
        {"a directory, any file asked", with([](ListingEntry& e) { e.attribute = dos::AttributeDirectory; }), nullptr,
         RemovalVerdict::Refused},
        {"read-only", with([](ListingEntry& e) { e.attribute |= dos::AttributeReadOnly; }), &listed,
         RemovalVerdict::Refused},
        {"read-only, any file asked", with([](ListingEntry& e) { e.attribute |= dos::AttributeReadOnly; }), nullptr,
         RemovalVerdict::Refused},
        {"hidden and system", with([](ListingEntry& e) { e.attribute |= dos::AttributeHidden | dos::AttributeSystem; }),
         &listed, RemovalVerdict::Removable},
    };
    for (const Case& c : cases) EXPECT_EQ(c.verdict, dosfs::removalVerdict(c.now, c.listed)) << c.name;
}
