/*
 * Exercises DiskFile on a scratch drive: names, opening, sizes, transfers, removal and write
 * errors. Most cases lay a file through its host path, work on it through its DOS name and read it
 * back from the host after the close, since written bytes may wait in buffers until then. The
 * fixture makes C:\WORK the current directory, so "DATA.BIN" and "C:\WORK\DATA.BIN" name the same
 * file.
 */
#include "fileio/DiskFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "fileio/DosDriveFixture.h"
#include "platform/DosServices.h"

using namespace fileio;

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// The byte at offset n is the digit n % 10, so a byte read back shows whether it came from the
// right place.
std::string digits(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
    return text;
}

class DiskFileTest : public DosDriveFixture {};

TEST(DiskFileName, BaseNameIsTheTextAfterTheLastBackslash) {
    struct Case {
        const char* name;
        const char* base;
    };
    // Only a backslash separates. A drive colon or a forward slash stays part of the base name,
    // and a trailing backslash leaves it empty.
    const Case cases[] = {
        {"C:\\TOOLS\\DUPES.IDX", "DUPES.IDX"},
        {"DUPES.IDX", "DUPES.IDX"},
        {"A:NAME", "A:NAME"},
        {"C:\\DOS\\", ""},
        {"\\X", "X"},
        {"C:/TOOLS/DUPES.IDX", "C:/TOOLS/DUPES.IDX"},
    };
    for (const Case& c : cases) {
        DiskFile file(c.name);
        EXPECT_STREQ(file.baseName(), c.base) << c.name;
        EXPECT_STREQ(file.name(), c.name);
    }
    // Without a name both strings are empty rather than null, and a later setName must bring the
    // base name along.
    DiskFile unnamed;
    EXPECT_STREQ(unnamed.name(), "");
    EXPECT_STREQ(unnamed.baseName(), "");
    unnamed.setName("C:\\A\\B.TXT");
    EXPECT_STREQ(unnamed.baseName(), "B.TXT");
}

TEST_F(DiskFileTest, OpenNeedsANameAndAnOpenableFile) {
    DiskFile unnamed;
    EXPECT_EQ(unnamed.open("rb"), 0);
    EXPECT_FALSE(unnamed.isOpen());

    DiskFile missing("C:\\WORK\\MISSING.DAT");
    EXPECT_EQ(missing.open("rb"), 0);
    EXPECT_FALSE(missing.isOpen());
    // The mode asked for is kept even though the open failed.
    EXPECT_STREQ(missing.mode(), "rb");

    DiskFile created("C:\\WORK\\NEW.DAT");
    // The calls report success differently: open gives 1, write the byte count, close 0.
    ASSERT_EQ(created.open("wb"), 1);
    EXPECT_EQ(created.write(3, "abc"), 3);
    EXPECT_EQ(created.close(), 0);
    EXPECT_EQ(readFile(host("WORK/NEW.DAT")), "abc");
}

TEST_F(DiskFileTest, CloseTwiceIsHarmless) {
    writeFile(host("WORK/DATA.BIN"), "xyz");
    DiskFile file("DATA.BIN");
    ASSERT_EQ(file.open("rb"), 1);
    EXPECT_EQ(file.close(), 0);
    EXPECT_FALSE(file.isOpen());
    // With no stream left, close still reports success, so callers need not track whether they
    // closed already.
    EXPECT_EQ(file.close(), 0);
    EXPECT_FALSE(file.isOpen());
    // Still usable afterwards.
    ASSERT_EQ(file.open("rb"), 1);
    char buffer[3];
    EXPECT_EQ(file.read(3, buffer), 3);
}

TEST_F(DiskFileTest, SizeOfClosedFileComesFromTheDirectory) {
    // 70000 does not fit 16 bits; a size cut to a word would come back as 4464.
    writeFile(host("WORK/DATA.BIN"), digits(70000));
    testsupport::makeDirectories(host("WORK/SUBDIR"));
    EXPECT_EQ(DiskFile("C:\\WORK\\DATA.BIN").size(), 70000u);
    EXPECT_EQ(DiskFile("C:\\WORK\\MISSING.BIN").size(), 0u);
    EXPECT_EQ(DiskFile("C:\\NOWHERE\\DATA.BIN").size(), 0u);
    EXPECT_EQ(DiskFile("C:\\WORK\\SUBDIR").size(), 0u); // directories are not files
    EXPECT_EQ(DiskFile().size(), 0u);
}

TEST_F(DiskFileTest, SizeOfOpenFileLeavesThePosition) {
    writeFile(host("WORK/DATA.BIN"), digits(100));
    DiskFile file("DATA.BIN");
    ASSERT_EQ(file.open("rb+"), 1);
    char buffer[4] = {};
    ASSERT_EQ(file.read(3, buffer), 3);
    EXPECT_EQ(file.size(), 100u);
    EXPECT_EQ(file.tell(), 3u);
    ASSERT_EQ(file.read(1, buffer), 1);
    // Asking for the size must not move the position: after three bytes the next one is still
    // offset 3.
    EXPECT_EQ(buffer[0], '3');

    // Data still buffered counts, and writing goes on where it was.
    ASSERT_EQ(file.writeAt(100, 5, "ABCDE"), 5);
    EXPECT_EQ(file.size(), 105u);
    EXPECT_EQ(file.tell(), 105u);
    EXPECT_EQ(file.write(1, "F"), 1);
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(readFile(host("WORK/DATA.BIN")), digits(100) + "ABCDEF");
}

TEST_F(DiskFileTest, ReadThroughDeliversWhatIsLeft) {
    writeFile(host("WORK/DATA.BIN"), digits(200));
    DiskFile file("DATA.BIN");
    ASSERT_EQ(file.open("rb"), 1);
    ASSERT_EQ(file.seek(170), 0);
    std::vector<char> staging(5000, '#');
    std::vector<char> destination(5000, '.');
    // From 170 only 200 - 170 = 30 bytes are left of the 5000 asked for, and the next call, at the
    // end, gives 0.
    EXPECT_EQ(file.readThrough(5000, destination.data(), staging.data()), 30);
    EXPECT_EQ(std::string(destination.data(), 30), digits(200).substr(170));
    EXPECT_EQ(destination[30], '.'); // exactly the bytes read are copied
    EXPECT_EQ(file.readThrough(5000, destination.data(), staging.data()), 0);
}

TEST_F(DiskFileTest, StagedTransfersNeedAStagingBuffer) {
    writeFile(host("WORK/DATA.BIN"), "0123456789");
    DiskFile file("DATA.BIN");
    ASSERT_EQ(file.open("rb+"), 1);
    char destination[10] = {'.', '.', '.'};
    // Without a staging buffer nothing moves, neither data nor position, so the write further down
    // still starts at offset 0 and replaces the first five bytes.
    EXPECT_EQ(file.readThrough(5, destination, nullptr), 0);
    EXPECT_EQ(destination[0], '.');
    EXPECT_EQ(file.tell(), 0u);
    EXPECT_EQ(file.writeThrough(5, "ABCDE", nullptr), 0);
    EXPECT_EQ(file.tell(), 0u);

    char staging[5];
    EXPECT_EQ(file.writeThrough(5, "ABCDE", staging), 5);
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(readFile(host("WORK/DATA.BIN")), "ABCDE56789");
}

TEST_F(DiskFileTest, ReadsAndWritesMayAlternateWithoutPositioning) {
    writeFile(host("WORK/DATA.BIN"), "0123456789");
    DiskFile file("DATA.BIN");
    ASSERT_EQ(file.open("rb+"), 1);
    char buffer[4] = {};
    ASSERT_EQ(file.read(4, buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // A plain C update stream needs a positioning call between reading and writing; callers of
    // DiskFile make none. The position runs on through both: "XY" lands at 4 and 5, the read takes
    // 6 and 7, "Z" lands at 8.
    EXPECT_EQ(file.write(2, "XY"), 2);
    ASSERT_EQ(file.read(2, buffer), 2);
    EXPECT_EQ(std::string(buffer, 2), "67");
    EXPECT_EQ(file.write(1, "Z"), 1);
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(readFile(host("WORK/DATA.BIN")), "0123XY67Z9");
}

TEST_F(DiskFileTest, PositionedTransfers) {
    writeFile(host("WORK/DATA.BIN"), "0123456789");
    DiskFile file("DATA.BIN");
    ASSERT_EQ(file.open("rb+"), 1);
    char buffer[8] = {};
    EXPECT_EQ(file.readAt(7, 8, buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.readAt(50, 8, buffer), 0); // past the end
    EXPECT_EQ(file.writeAt(2, 2, "ab"), 2);
    // A positioned write leaves the position behind its last byte, 2 + 2 = 4, and the read below
    // sees the new bytes without a flush.
    EXPECT_EQ(file.tell(), 4u);
    EXPECT_EQ(file.readAt(0, 5, buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "01ab4");
}

TEST_F(DiskFileTest, OffsetsUseAll32Bits) {
    writeFile(host("WORK/BIG.BIN"), "");
    DiskFile file("BIG.BIN");
    ASSERT_EQ(file.open("rb+"), 1);
    const uint32_t far = 3000000000u; // beyond a signed 32-bit offset; sparse on the host
    ASSERT_EQ(file.writeAt(far, 2, "ZZ"), 2);
    EXPECT_EQ(file.tell(), far + 2);
    EXPECT_EQ(file.size(), far + 2);
    char buffer[2] = {};
    // The file ends at far + 2, so only one of the two bytes asked for exists.
    EXPECT_EQ(file.readAt(far + 1, 2, buffer), 1);
    EXPECT_EQ(buffer[0], 'Z');
    EXPECT_EQ(file.remove(), 0);
}

TEST_F(DiskFileTest, ClosedFileTransfersNothing) {
    DiskFile file("C:\\WORK\\DATA.BIN");
    char buffer[4];
    EXPECT_EQ(file.read(4, buffer), 0);
    EXPECT_EQ(file.write(4, "abcd"), 0);
    EXPECT_EQ(file.readAt(0, 4, buffer), 0);
    EXPECT_EQ(file.writeAt(0, 4, "abcd"), 0);
    EXPECT_EQ(file.tell(), 0u);
    // Of the calls on a closed file, seek is the one that reports an error; flush has nothing to
    // write and counts as success. The writes above must not create the file either.
    EXPECT_NE(file.seek(0), 0);
    EXPECT_EQ(file.flush(), 0);
    EXPECT_FALSE(testsupport::fileExists(host("WORK/DATA.BIN")));
}

TEST_F(DiskFileTest, RemoveClosesFirstAndKeepsThePlatformError) {
    writeFile(host("WORK/OPEN.BIN"), "data");
    DiskFile open("C:\\WORK\\OPEN.BIN");
    ASSERT_EQ(open.open("rb+"), 1);
    EXPECT_EQ(open.remove(), 0);
    EXPECT_FALSE(open.isOpen());
    EXPECT_FALSE(testsupport::fileExists(host("WORK/OPEN.BIN")));

    writeFile(host("WORK/LOCKED.BIN"), "data");
    // POSIX lets a read-only file be unlinked, as the directory's permissions decide. The refusal
    // expected below is the DOS rule.
    ASSERT_EQ(chmod(host("WORK/LOCKED.BIN").c_str(), 0444), 0);
    struct Case {
        const char* name;
        int result;
    };
    // The first name is the file removed above. A missing file and a missing directory give
    // different errors, and a directory is refused like a read-only file.
    const Case cases[] = {
        {"C:\\WORK\\OPEN.BIN", dos::ErrorFileNotFound},
        {"C:\\NOWHERE\\OPEN.BIN", dos::ErrorPathNotFound},
        {"C:\\WORK\\LOCKED.BIN", dos::ErrorAccessDenied},
        {"C:\\WORK", dos::ErrorAccessDenied},
    };
    for (const Case& c : cases) EXPECT_EQ(DiskFile(c.name).remove(), c.result) << c.name;
    EXPECT_TRUE(testsupport::fileExists(host("WORK/LOCKED.BIN")));
    EXPECT_EQ(DiskFile().remove(), dos::ErrorFileNotFound);
}

TEST_F(DiskFileTest, DestroyingAnOpenFileWritesItOut) {
    {
        // The object dies at the end of this block without a close, so its destructor has to bring
        // the five bytes to the file.
        DiskFile file("C:\\WORK\\OUT.BIN");
        ASSERT_EQ(file.open("wb"), 1);
        EXPECT_EQ(file.write(5, "hello"), 5);
        EXPECT_FALSE(file.hasWriteError());
    }
    EXPECT_EQ(readFile(host("WORK/OUT.BIN")), "hello");
}

// A limit on the size of the files this process writes, and SIGXFSZ
// ignored, while it lasts: a write past the limit fails, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit drops. The hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        valid_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        // The default action of SIGXFSZ ends the process; ignored, it lets the write return an
        // error instead.
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Restoring here also covers a test left early by a failed ASSERT.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    // To be checked before relying on the limit: had setrlimit failed, writes would go through and
    // the failures expected would not come.
    bool valid() const { return valid_; }

private:
    rlimit saved_{};
    bool valid_ = false;
    void (*signal_)(int) = nullptr;
};

TEST_F(DiskFileTest, TheLastBufferedWriteFailingFailsTheFlushAndTheClose) {
    // Records gather in the file's buffers and reach the file only at the
    // flush or the close; 8192 bytes fill the program's own buffer, which
    // then goes to the file in one write, past the stream's buffer.
    const struct {
        uint16_t records;
        uint16_t size;
        bool flushFirst;
        // Whether the total passes the limit of 10 bytes set below: 2 x 4 = 8 fits, 10 x 10 = 100
        // and 16 x 512 = 8192 do not.
        bool fails;
    } cases[] = {
        {2, 4, false, false}, {2, 4, true, false}, {10, 10, false, true},
        {10, 10, true, true}, {16, 512, false, true}, {16, 512, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records of " + std::to_string(c.size) +
                     (c.flushFirst ? ", flushed" : ", closed"));
        DiskFile file("C:\\WORK\\FULL.BIN");
        ASSERT_EQ(file.open("wb"), 1);
        const std::string record(c.size, 'r');
        // Declared after the file, the limit is lifted before the file is destroyed, and each
        // round opens its file under the old limit.
        FileSizeLimit limit(10);
        ASSERT_TRUE(limit.valid());
        for (uint16_t i = 0; i < c.records; ++i) ASSERT_EQ(file.write(c.size, record.data()), c.size);
        // Each write above reported its full count, so up to here a caller cannot tell that the
        // data will not fit.
        EXPECT_FALSE(file.hasWriteError());
        if (c.flushFirst) {
            EXPECT_EQ(file.flush() != 0, c.fails);
            EXPECT_EQ(file.hasWriteError(), c.fails);
        }
        // The close fails even when a flush has already reported the error, so checking the close
        // alone is enough.
        EXPECT_EQ(file.close() != 0, c.fails);
    }
}

TEST_F(DiskFileTest, OpeningAgainReplacesTheStream) {
    writeFile(host("WORK/DATA.BIN"), "0123456789");
    DiskFile file("DATA.BIN");
    ASSERT_EQ(file.open("rb"), 1);
    char buffer[2];
    ASSERT_EQ(file.read(2, buffer), 2);
    // No close comes first. The new stream starts at 0, not at the 2 reached before, so "X"
    // replaces the first byte and the rest stays.
    ASSERT_EQ(file.open("rb+"), 1);
    EXPECT_STREQ(file.mode(), "rb+");
    EXPECT_EQ(file.tell(), 0u);
    EXPECT_EQ(file.write(1, "X"), 1);
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(readFile(host("WORK/DATA.BIN")), "X123456789");
}

} // namespace

TEST_F(DiskFileTest, RecordsWrittenFromTheStartKeepTheirOrderAndPositions) {
    // Many small records, some larger than any gathering, with positions,
    // sizes, a rewrite in place and a flush between them: the file holds
    // what a byte-by-byte model of the same calls holds.
    DiskFile file("C:\\WORK\\RECORDS.BIN");
    ASSERT_EQ(file.open("wb"), 1);
    std::string model;
    for (int i = 0; i < 3000; ++i) {
        // Six records, at 7, 507 and so on to 2507, have 20000 bytes; the others run from 2 to 20.
        const std::string record = i % 500 == 7 ? digits(20000) : digits(static_cast<size_t>(2 + i % 19));
        ASSERT_EQ(file.write(static_cast<uint16_t>(record.size()), record.data()), record.size());
        model += record;
        // The strides of these checks differ, so they fall at varied points between the records,
        // and the writes after them must carry on at the end.
        if (i % 211 == 0) {
            ASSERT_EQ(file.tell(), model.size()) << i;
        }
        if (i % 997 == 0) {
            ASSERT_EQ(file.size(), model.size()) << i;
        }
        if (i % 1500 == 1) {
            ASSERT_EQ(file.flush(), 0);
        }
    }
    ASSERT_EQ(file.writeAt(5, 3, "XYZ"), 3);
    model.replace(5, 3, "XYZ");
    // The rewrite left the position at 5 + 3 = 8; without this seek "tail" would overwrite early
    // records.
    ASSERT_EQ(file.seek(static_cast<uint32_t>(model.size())), 0);
    ASSERT_EQ(file.write(4, "tail"), 4);
    model += "tail";
    EXPECT_EQ(file.tell(), model.size());
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(readFile(host("WORK/RECORDS.BIN")), model);
}
