/*
 * Runs a real DupeScanner build inside the test process and turns its screen and table files into
 * strings a test can compare. A test calls start first, since build hands the scanner the two
 * windows made there and statusLines and pathWindowText read their cells back. The record helpers
 * below assemble expected table bytes by hand, so they check the builder's output independently.
 */
#include "builder/BuildFixture.h"

#include <cstdlib>

#include "builder/DupeScanner.h"
#include "platform/Console.h"

using namespace builder;

using namespace screen;

namespace buildtest {

const std::string BuildFixture::OldIndex = indexRecord("OLD.TXT", 0) + indexRecord("OLD.TXT", 5);
const std::string BuildFixture::OldData = "old data file";

BuildFixture::~BuildFixture() {
    statusWindow_.reset();
    pathWindow_.reset();
    owner_.reset();
}

// A test may call this repeatedly: the old windows go first, then their screen, before new ones
// are made. A failed ASSERT only leaves this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void BuildFixture::start(const std::string& keys) {
    statusWindow_.reset();
    pathWindow_.reset();
    owner_.reset();
    setenv("TWINHUNT_KEYS", keys.c_str(), 1);
    setenv("TWINHUNT_ROWS", "50", 1);
    ASSERT_EQ(configure(), "");
    ASSERT_EQ(console::configureFromEnvironment(), "");

    owner_ = std::make_unique<Screen>();
    owner_->setup(KeepCurrentMode, 0x71, 0x1F);
    ASSERT_EQ(Screen::currentState().rows, 50);
    pathWindow_ = std::make_unique<TextWindow>("Path:", windowSize(4, 76), windowPosition(2, 2), 0x1E);
    pathWindow_->draw();
    statusWindow_ = std::make_unique<TextWindow>("Status", windowSize(42, 25), windowPosition(6, 53), 0x1E);
    statusWindow_->draw();
}

BuildFixture::Outcome BuildFixture::build(const std::vector<std::string>& arguments, const std::string& setting,
                                          uint32_t maxFiles) {
    std::vector<std::string> texts{programPath()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken only once texts is complete, because a growing vector would move its
    // strings. The closing null isn't counted in the argument count passed on.
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    char searchDirectories[200] = {};
    // At most 199 characters are copied, so the zero-filled array keeps its terminator.
    setting.copy(searchDirectories, sizeof searchDirectories - 1);
    DupeScanner scanner(static_cast<int>(texts.size()), argv.data(), statusWindow_.get(), pathWindow_.get());
    if (maxFiles != 0) scanner.setMaxFiles(maxFiles);
    const BuildOutcome result = scanner.buildTables(searchDirectories);
    return {result, scanner.foundCount(), scanner.searchedDirectories(), scanner.missingDirectories()};
}

std::string BuildFixture::innerText(const TextWindow& window, int row) const {
    std::string text;
    for (int column = 0; column < window.innerColumns(); ++column) {
        // The added 1 steps over the window's frame. A cell without an address reads as '?', which
        // shows up in a comparison.
        const bios::TextCell* cell = Screen::cellAddress(window.top() + 1 + row, window.left() + 1 + column);
        text += cell ? static_cast<char>(cell->character()) : '?';
    }
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

std::vector<std::string> BuildFixture::statusLines() const {
    std::vector<std::string> lines;
    for (int row = 0; row < statusWindow_->innerRows(); ++row) {
        std::string line = innerText(*statusWindow_, row);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::string BuildFixture::pathWindowText() const { return innerText(*pathWindow_, 0); }

void BuildFixture::writeOldTables() {
    testsupport::writeFile(home() + "/DUPES.IDX", OldIndex);
    testsupport::writeFile(home() + "/DUPES.DAT", OldData);
}

namespace {

void appendLittleEndian(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first: 70000 (0x11170) in 4 bytes gives 70 11 01 00.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

std::string indexRecord(const std::string& name, uint32_t infoOffset, uint8_t flag) {
    std::string out = name;
    // Pads or cuts the name to 13 bytes; with the flag and offset a record is 18.
    out.resize(13, '\0');
    out += static_cast<char>(flag);
    appendLittleEndian(out, infoOffset, 4);
    return out;
}

std::string infoRecord(uint16_t time, uint16_t date, uint32_t size, uint32_t pathOffset) {
    std::string out;
    appendLittleEndian(out, time, 2);
    appendLittleEndian(out, date, 2);
    appendLittleEndian(out, size, 4);
    appendLittleEndian(out, pathOffset, 4);
    return out;
}

std::string pathRecord(const std::string& directory) {
    std::string out;
    // The length excludes its own two bytes: "C:\TREE\A\" gives 0A 00 and 10 characters, 12 bytes
    // in all.
    appendLittleEndian(out, static_cast<uint32_t>(directory.size()), 2);
    return out + directory;
}

std::vector<std::string> indexNames(const std::string& index) {
    std::vector<std::string> names;
    // c_str() ends the name at its first zero byte, dropping the padding. A trailing piece shorter
    // than 18 bytes is ignored.
    for (size_t at = 0; at + 18 <= index.size(); at += 18) names.push_back(index.substr(at, 13).c_str());
    return names;
}

} // namespace buildtest
