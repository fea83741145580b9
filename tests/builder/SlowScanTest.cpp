// The Status and Path windows keep up with a scan whose files come slowly:
// a tree where each file lies among hundreds of empty directories, read
// from a drive that takes a millisecond of the test's own clock for each
// directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/BuildFixture.h"
#include "builder/DupeScanner.h"

using namespace builder;

namespace {

constexpr int Directories = 10;
constexpr int FilesInEach = 6; // past the Status window's 39 rows: it scrolls from the seventh directory
constexpr int EmptyBelowEach = 300;

uint32_t testTime = 0;
uint32_t testClock() { return testTime; }

class SlowScan : public buildtest::BuildFixture {
protected:
    struct Sample {
        uint32_t time;
        std::string found;      // the file just found, or empty after a directory read
        std::string path;       // what the Path window shows
        std::string newestFile; // the last line of the Status window
    };

    // After every directory read (which takes millisecondsPerDirectory) and
    // every file, what the windows show.
    class SampledScanner : public DupeScanner {
    public:
        SampledScanner(SlowScan& test, int argc, char** argv, uint32_t millisecondsPerDirectory)
            : DupeScanner(argc, argv, test.statusWindow(), test.pathWindow(), testClock), test_(test),
              step_(millisecondsPerDirectory) {}
        void onDirectoryReached() override {
            testTime += step_;
            DupeScanner::onDirectoryReached();
            test_.sample("");
        }
        void onFileFound(const char* directory, const dos::DirectorySearch& record) override {
            DupeScanner::onFileFound(directory, record);
            test_.sample(record.name());
        }

    private:
        SlowScan& test_;
        uint32_t step_;
    };

    // TREE\Dn holds its files and EmptyBelowEach empty directories.
    void makeTree() {
        for (int n = 0; n < Directories; ++n) {
            const std::string directory = "TREE/D" + std::to_string(n);
            for (int k = 0; k < FilesInEach; ++k) file(directory + "/" + fileOf(n, k), "x");
            for (int e = 0; e < EmptyBelowEach; ++e)
                testsupport::makeDirectories(host(directory + "/E" + std::to_string(e)));
        }
    }

    void sample(const std::string& found) {
        const std::vector<std::string> lines = statusLines();
        samples_.push_back({testTime, found, pathWindowText(), lines.empty() ? "" : lines.back()});
    }
    static std::string fileOf(int n, int k) { return "F" + std::to_string(n) + "-" + std::to_string(k) + ".TXT"; }

    std::vector<Sample> scan(uint32_t millisecondsPerDirectory) {
        samples_.clear();
        testTime = 5000;
        std::string program = programPath(), tree = "C:\\TREE";
        char* argv[] = {program.data(), tree.data(), nullptr};
        SampledScanner scanner(*this, 2, argv, millisecondsPerDirectory);
        char noSetting[200] = {};
        EXPECT_EQ(scanner.buildTables(noSetting), BuildOutcome::NoDuplicates);
        return samples_;
    }

    std::vector<Sample> samples_;
};

std::string directoryOf(int n) { return "C:\\TREE\\D" + std::to_string(n) + "\\"; }

} // namespace

TEST_F(SlowScan, EachDirectoryAndTheNewestFileAreSeenAsTheyAreReached) {
    makeTree();
    ASSERT_NO_FATAL_FAILURE(start());
    for (const uint32_t step : {1u, 3u, 25u}) {
        SCOPED_TRACE(step);
        const std::vector<Sample> samples = scan(step);
        for (int n = 0; n < Directories; ++n) {
            SCOPED_TRACE(n);
            // The newest file of the directory, as it is found.
            const std::string newest = fileOf(n, FilesInEach - 1);
            size_t found = 0;
            while (found < samples.size() && samples[found].found != newest) ++found;
            ASSERT_LT(found, samples.size()) << newest << " was never found";
            size_t shown = found;
            while (shown < samples.size() && (samples[shown].path != directoryOf(n) || samples[shown].newestFile != newest))
                ++shown;
            ASSERT_LT(shown, samples.size()) << "the windows never showed " << directoryOf(n) << " and " << newest;
            // Within the 10 ms that drawing may be gathered, and one read.
            EXPECT_LE(samples[shown].time - samples[found].time, 10 + step);
        }
    }
}

TEST_F(SlowScan, AFastDriveGathersTheDrawing) {
    makeTree();
    ASSERT_NO_FATAL_FAILURE(start());
    // A drive that takes no time: nothing has waited long enough to be
    // drawn before the scan ends, and the windows end as if drawn in turn.
    const std::vector<Sample> samples = scan(0);
    ASSERT_FALSE(samples.empty());
    for (const Sample& sample : samples) EXPECT_EQ(sample.path, "") << sample.newestFile;
    EXPECT_EQ(pathWindowText(), directoryOf(Directories - 1));
}
