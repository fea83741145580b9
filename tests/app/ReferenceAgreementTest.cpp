// The manual page is the user's reference: every key --help lists, every
// setting of the settings table and every variable --help names has its entry
// there, and the page names no setting the program doesn't read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/LinuxHelp.h"
#include "app/Settings.h"
#include "support/TestSupport.h"

using namespace app;

namespace {

using Names = std::set<std::string>;

// The words of a roff line, font requests, quotes and escapes left out.
std::vector<std::string> roffWords(std::string line) {
    // A font request such as .BR goes with all before its first blank, and the blank itself is
    // skipped by the split below. A request without arguments has no blank, so the whole line is
    // erased and no words come back.
    if (line.rfind(".B", 0) == 0 || line.rfind(".I", 0) == 0 || line.rfind(".R", 0) == 0)
        line.erase(0, line.find(' ') == std::string::npos ? line.size() : line.find(' '));
    std::string plain;
    for (size_t i = 0; i < line.size(); ++i) {
        // A backslash takes the character after it along, and only \- leaves something, a hyphen:
        // \-\-list becomes --list. A backslash at the very end of a line has nothing after it and
        // is kept as an ordinary character.
        if (line[i] == '\\' && i + 1 < line.size()) {
            if (line[i + 1] == '-') plain += '-';
            ++i;
        } else if (line[i] == '"' || line[i] == ',') {
            // Quotes and commas become blanks instead of vanishing, so that names joined by a
            // quoted ", " come apart into two words.
            plain += ' ';
        } else {
            plain += line[i];
        }
    }
    std::vector<std::string> words;
    std::istringstream split(plain);
    for (std::string word; split >> word;) words.push_back(word);
    return words;
}

// The words of the tags (the line after each .TP) of one section of the page.
Names entriesOfSection(const std::string& page, const std::string& section) {
    Names names;
    std::istringstream lines(page);
    bool inSection = false, tagNext = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH ", 0) == 0) {
            // The heading must match to its end: a section whose name only begins with the wanted
            // one stays closed, and the next heading of another name closes an open one.
            inSection = line == ".SH " + section;
            continue;
        }
        if (!inSection) continue;
        if (tagNext) {
            for (const std::string& word : roffWords(line)) names.insert(word);
            tagNext = false;
        }
        // Set anew for each line of the section, so just the one line after .TP is read as a tag
        // and the text below it adds no names.
        tagNext = line == ".TP";
    }
    return names;
}

// The lines of --help from the one that opens a list to the blank line after it.
std::vector<std::string> helpList(const std::string& help, const std::string& opening) {
    const size_t start = help.find(opening);
    // A heading that has gone from the help gives an empty list, not an error; the tests that rely
    // on a list check its size for that reason.
    if (start == std::string::npos) return {};
    std::vector<std::string> lines;
    std::istringstream rest(help.substr(start + opening.size()));
    for (std::string line; std::getline(rest, line) && !line.empty();) lines.push_back(line);
    return lines;
}

bool isKeyWord(const std::string& word) {
    // The length test comes first because all_of is true for an empty range: without it a lone F
    // would pass as a key. F12 passes, Find does not.
    return (word.size() >= 2 && word[0] == 'F' && std::all_of(word.begin() + 1, word.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) ||
           word.rfind("Ctrl+", 0) == 0;
}

// The keys of --help: each line's first column (up to two blanks), and the
// function and Ctrl keys its description names.
Names helpKeys(const std::string& help) {
    Names keys;
    for (const std::string& line : helpList(help, "Keys in the list:\n")) {
        const size_t start = line.find_first_not_of(' ');
        if (start != 2) continue; // a description's second line
        // Two blanks end the column, so "Up, Down  move" gives "Up, Down". With no two blanks the
        // count is larger than what is left, substr stops at the end of the line, and the
        // description is empty.
        const std::string column = line.substr(start, line.find("  ", start) - start);
        for (const std::string& word : roffWords(column)) keys.insert(word);
        // The description is mostly prose, so its words are stripped of brackets and end
        // punctuation and kept only if they look like keys: "(Ctrl+J too)" adds Ctrl+J alone.
        for (std::string word : roffWords(line.substr(start + column.size()))) {
            while (!word.empty() && std::string_view("(").find(word.front()) != std::string_view::npos) word.erase(0, 1);
            while (!word.empty() && std::string_view(");:.").find(word.back()) != std::string_view::npos) word.pop_back();
            if (isKeyWord(word)) keys.insert(word);
        }
    }
    return keys;
}

Names helpVariables(const std::string& help) {
    Names variables;
    for (const std::string& line : helpList(help, "Environment variables:\n")) {
        const std::vector<std::string> words = roffWords(line);
        // Only the first word counts, so the continuation lines of a description and variables it
        // mentions in passing add nothing.
        if (!words.empty() && words[0].rfind("TWINHUNT_", 0) == 0) variables.insert(words[0]);
    }
    return variables;
}

Names missingFrom(const Names& wanted, const Names& present) {
    Names missing;
    // set_difference needs both ranges sorted alike, which std::set provides. It works one way:
    // names present but not wanted go unreported, so a full comparison takes two calls.
    std::set_difference(wanted.begin(), wanted.end(), present.begin(), present.end(),
                        std::inserter(missing, missing.end()));
    return missing;
}

std::string listed(const Names& names) {
    std::string text;
    for (const std::string& name : names) text += " " + name;
    return text;
}

} // namespace

TEST(ReferenceAgreement, RoffTagsAndHelpListsReadAsTheirNames) {
    const std::string page = ".SH KEYS\n.TP\n.BR Ctrl+Enter \" or \" Ctrl+J\nText.\n.TP\n.B /\nFind.\n"
                             ".SH SETTINGS\n.TP\n.BR ScrollNrmBackGround \", \" ScrollNrmForeGround\nA row.\n"
                             ".TP\n.B \\-\\-list\n";
    // The "or" between two keys comes back as a name too. That does no harm for keys, which are
    // only looked up in the section, but a joining word in a SETTINGS tag would fail the check for
    // unknown settings.
    EXPECT_EQ(entriesOfSection(page, "KEYS"), (Names{"Ctrl+Enter", "or", "Ctrl+J", "/"}));
    EXPECT_EQ(entriesOfSection(page, "SETTINGS"), (Names{"ScrollNrmBackGround", "ScrollNrmForeGround", "--list"}));
    EXPECT_EQ(entriesOfSection(page, "FILES"), Names{});
    const std::string help = "Keys in the list:\n  Up, Down  move\n  /   find; F3 finds the next one\n"
                             "               second line with F12\n  Ctrl+Enter   a shell (Ctrl+J too)\n\nAfter\n";
    // F3 is taken from a description and Ctrl+J from its brackets, while F12 is absent, since it
    // stands on a second line that doesn't start in the third column.
    EXPECT_EQ(helpKeys(help), (Names{"Up", "Down", "/", "F3", "Ctrl+Enter", "Ctrl+J"}));
}

TEST(ReferenceAgreement, TheManualPageHasEveryKeySettingAndVariable) {
    const std::string page = testsupport::readFile(TWINHUNT_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << TWINHUNT_MAN_PAGE;
    const std::string help = linuxHelpText(HelpPlaces{});

    const Names keys = helpKeys(help);
    // Without a lower bound a changed heading in --help would leave no keys, and the comparison
    // below would pass with nothing compared.
    ASSERT_GE(keys.size(), 15u) << "the keys of --help:" << listed(keys);
    EXPECT_EQ(missingFrom(keys, entriesOfSection(page, "KEYS")), Names{})
        << "keys of --help without an entry in the KEYS section of " TWINHUNT_MAN_PAGE;

    Names settingKeys;
    for (const Setting& setting : settings) settingKeys.insert(setting.key);
    const Names pageSettings = entriesOfSection(page, "SETTINGS");
    // Compared in both directions, here for settings the page lacks and below for page entries the
    // table lacks. A renamed setting fails both.
    EXPECT_EQ(missingFrom(settingKeys, pageSettings), Names{})
        << "settings without an entry in the SETTINGS section of " TWINHUNT_MAN_PAGE;
    EXPECT_EQ(missingFrom(pageSettings, settingKeys), Names{})
        << "entries of the SETTINGS section that the program does not read";

    const Names variables = helpVariables(help);
    ASSERT_GE(variables.size(), 8u) << "the variables of --help:" << listed(variables);
    EXPECT_EQ(missingFrom(variables, entriesOfSection(page, "ENVIRONMENT")), Names{})
        << "variables of --help without an entry in the ENVIRONMENT section of " TWINHUNT_MAN_PAGE;
}
