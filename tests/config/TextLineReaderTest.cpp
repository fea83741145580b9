#include "config/TextLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/DosDriveFixture.h"

using namespace fileio;

using namespace config;

namespace {

class TextLineReaderTest : public DosDriveFixture {
protected:
    std::vector<std::string> pieces(const std::string& contents) {
        testsupport::writeFile(host("WORK/TEXT.TXT"), contents);
        DiskFile file("C:\\WORK\\TEXT.TXT");
        EXPECT_EQ(file.open("rb"), 1);
        TextLineReader reader(file);
        std::vector<std::string> result;
        char line[TextLineReader::LineSize];
        // A blank line still has length 1, because its line feed is kept, so 0 can only mean the
        // end.
        while (size_t length = reader.readLine(line)) {
            EXPECT_EQ(line[length], '\0');
            result.push_back(std::string(line, length));
        }
        EXPECT_EQ(reader.readLine(line), 0u); // the end stays the end
        return result;
    }
};

TEST_F(TextLineReaderTest, DosTextRules) {
    const std::string longLine(1200, 'x');
    struct Case {
        std::string contents;
        std::vector<std::string> pieces;
    };
    // A piece holds at most 511 characters: 1200 x's come as 511, 511 and 178 with the line feed,
    // while 511 y's leave their line feed to a piece of its own.
    const std::vector<Case> cases = {
        {"a=1\nb=2\n", {"a=1\n", "b=2\n"}},
        {"a=1\r\nb=2\r\n", {"a=1\n", "b=2\n"}},
        {"a\r=1\rx\n", {"a=1x\n"}},
        {"a=1\nlast", {"a=1\n", "last"}},
        {"a=1\n\x1a" "b=2\n", {"a=1\n"}},
        {"a=1\x1a\n", {"a=1"}},
        {"\x1a" "a=1\n", {}},
        {"", {}},
        {"\n\n", {"\n", "\n"}},
        {std::string("a\0b\nc\n", 6), {std::string("a\0b\n", 4), "c\n"}},
        {longLine + "\nz\n", {longLine.substr(0, 511), longLine.substr(511, 511), longLine.substr(1022) + "\n", "z\n"}},
        {std::string(510, 'y') + "\n", {std::string(510, 'y') + "\n"}},
        {std::string(511, 'y') + "\n", {std::string(511, 'y'), "\n"}},
        {std::string(300, '\r') + "q\n", {"q\n"}},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces(c.contents), c.pieces) << c.contents.substr(0, 40);
}

} // namespace
