// Links swapped into a drive after it was listed: no service that takes a
// DOS path may reach through one to a file outside the drive.
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DosDriveFixture.h"
#include "callhooks/DirectorySwap.h"
#include "support/CallHookSettings.h"

using testsupport::fileExists;
using testsupport::readFile;

namespace {

bool linkExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

class DosLinkSwap : public dostest::DosDriveWithHomeTrash {
protected:
    std::string outside(const std::string& relative) const { return scratch.path() + "/outside/" + relative; }

    void SetUp() override {
        DosDriveWithHomeTrash::SetUp();
        // Canaries outside the drive, each where a swapped link could lead.
        for (const char* name : {"NOTES.TXT", "SUB/NOTES.TXT", "B/NOTES.TXT"}) {
            testsupport::makeDirectories(outside(name).substr(0, outside(name).find_last_of('/')));
            testsupport::writeFile(outside(name), "canary");
        }
        for (const char* name : {"ONLY.OUT", "SUB/ONLY.OUT", "B/ONLY.OUT"}) testsupport::writeFile(outside(name), "");
    }
    void TearDown() override {
        unsetenv("CALLHOOK_SWAP");
        DosDriveWithHomeTrash::TearDown();
    }
    void expectCanaries(const std::string& label) {
        for (const char* name : {"NOTES.TXT", "SUB/NOTES.TXT", "B/NOTES.TXT"}) {
            EXPECT_TRUE(fileExists(outside(name))) << label << ": " << name;
            EXPECT_EQ(readFile(outside(name)), "canary") << label << ": " << name;
        }
    }
};

struct Swap {
    const char* label;
    const char* replaced;  // below the drive: what the link takes the place of
    std::string target;    // the link's text; "@" stands for the outside directory
    const char* dosPath;   // what the services are asked about
    bool atTheEnd;         // the link is the path's last component
};

TEST_F(DosLinkSwap, NoServiceReachesThroughASwappedLink) {
    const std::vector<Swap> swaps = {
        {"directory link in the middle, absolute", "B", "@", "C:\\B\\NOTES.TXT", false},
        {"directory link in the middle, relative", "B", "../outside", "C:\\B\\NOTES.TXT", false},
        {"directory link deeper, absolute", "B", "@", "C:\\B\\SUB\\NOTES.TXT", false},
        {"directory link deeper, relative", "B/SUB", "../../outside/SUB", "C:\\B\\SUB\\NOTES.TXT", false},
        {"link to a directory holding another link", "B", "@/B", "C:\\B\\NOTES.TXT", false},
        {"file link at the end, absolute", "B/NOTES.TXT", "@/NOTES.TXT", "C:\\B\\NOTES.TXT", true},
        {"file link at the end, relative", "B/NOTES.TXT", "../../outside/NOTES.TXT", "C:\\B\\NOTES.TXT", true},
        {"file link at the end, deeper", "B/SUB/NOTES.TXT", "@/SUB/NOTES.TXT", "C:\\B\\SUB\\NOTES.TXT", true},
    };
    for (const bool trash : {false, true}) {
        for (const auto& swap : swaps) {
            const std::string label = std::string(swap.label) + (trash ? ", trash on" : ", trash off");
            ASSERT_EQ(system(("rm -rf '" + drive() + "/A' '" + drive() + "/B'").c_str()), 0);
            for (const char* name : {"A/NOTES.TXT", "B/NOTES.TXT", "B/SUB/NOTES.TXT"}) file(name, "inside");
            if (trash) setenv("TWINHUNT_TRASH", "on", 1);
            else unsetenv("TWINHUNT_TRASH");
            ASSERT_EQ(configure(), "");
            // Listed as a build lists it, then swapped.
            ASSERT_FALSE(find("C:\\B\\*.*", 0x37).empty());
            ASSERT_EQ(system(("rm -rf '" + host(swap.replaced) + "'").c_str()), 0);
            std::string target = swap.target;
            if (target[0] == '@') target = scratch.path() + "/outside" + target.substr(1);
            ASSERT_EQ(symlink(target.c_str(), host(swap.replaced).c_str()), 0) << label;
            struct stat reached;
            ASSERT_EQ(stat(host(swap.replaced).c_str(), &reached), 0) << label << ": the link leads nowhere";

            const int refused = swap.atTheEnd ? 0 : dos::ErrorPathNotFound;
            // A search of the swapped directory, as the walk's next pass would ask.
            const std::string searched = std::string(swap.dosPath).substr(0, std::string(swap.dosPath).rfind('\\'));
            for (const auto& found : find(searched + "\\*.*", 0x37))
                EXPECT_NE(found.name, "ONLY.OUT") << label << ": listed the outside";
            dos::DirectorySearch search;
            const int found = dos::findFirst(swap.dosPath, 0x27, search);
            EXPECT_EQ(found, swap.atTheEnd ? 0 : dos::ErrorPathNotFound) << label;
            if (swap.atTheEnd) {
                EXPECT_EQ(search.attribute() & 0x04, 0x04) << label; // a link: system
            }
            // Nothing is ever written through a link.
            for (const char* mode : {"wb", "rb+", "ab"}) {
                std::FILE* stream = dos::openStream(swap.dosPath, mode);
                EXPECT_EQ(stream, nullptr) << label << " " << mode;
                if (stream) std::fclose(stream);
            }
            std::FILE* reading = dos::openStream(swap.dosPath, "rb");
            EXPECT_EQ(reading != nullptr, swap.atTheEnd) << label; // a last link is read as its target
            if (reading) std::fclose(reading);
            EXPECT_EQ(dos::renameFile(swap.dosPath, "C:\\A\\MOVED.TXT"), swap.atTheEnd ? 0 : dos::ErrorPathNotFound)
                << label;
            const char* deletable = swap.atTheEnd ? "C:\\A\\MOVED.TXT" : swap.dosPath;
            EXPECT_EQ(dos::deleteFile(deletable), refused) << label;
            if (swap.atTheEnd) {
                EXPECT_FALSE(linkExists(host("A/MOVED.TXT"))) << label; // the link itself went
            } else {
                EXPECT_TRUE(linkExists(host(swap.replaced))) << label;
            }
            EXPECT_TRUE(fileExists(host("A/NOTES.TXT"))) << label;
            expectCanaries(label);
        }
    }
}

TEST_F(DosLinkSwap, ASwapAroundTheDeleteNeverWins) {
    // B is swapped for a link to the outside at the two moments where a swap
    // by another process could catch a delete of C:\B\NOTES.TXT out: just
    // before the delete opens B (it meets the link and finds no path), and
    // just after (B's name leads outside while the delete works in the
    // directory it opened, and removes the file inside).
    file("B/NOTES.TXT", "inside");
    ASSERT_EQ(configure(), "");
    const std::string swaps = scratch.path() + "/swaps";
    const callhooks::DirectorySwap swap{host("B"), outside("")};
    setenv("CALLHOOK_SWAP", testsupport::swapSetting(swap.directory, swap.target, swaps).c_str(), 1);
    for (const int expected : {dos::ErrorPathNotFound, 0, dos::ErrorPathNotFound, 0}) {
        const int status = dos::deleteFile("C:\\B\\NOTES.TXT");
        ASSERT_TRUE(swap.toDirectory());
        EXPECT_EQ(status, expected);
        EXPECT_EQ(fileExists(host("B/NOTES.TXT")), expected != 0);
        expectCanaries("swapped around the delete");
        file("B/NOTES.TXT", "inside");
    }
    unsetenv("CALLHOOK_SWAP");
    EXPECT_EQ(readFile(swaps), "link\ndirectory\nlink\ndirectory\n");
}

} // namespace
