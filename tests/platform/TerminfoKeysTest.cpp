// Every key a terminal's terminfo entry defines decodes to its DOS key, for
// the byte strings infocmp gives at test time.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "platform/KeyCodes.h"
#include "platform/console/KeyDecoder.h"
#include "platform/console/TerminfoKeys.h"

namespace {

// infocmp's escapes: \E, ^X, \nnn, \n, \r, \t, \b, \f, \s, \^, \\, \,, \:.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '^' && i + 1 < text.size()) {
            char next = text[++i];
            out += next == '?' ? '\x7f' : static_cast<char>(next & 0x1F);
        } else if (c == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            if (next == 'E' || next == 'e') out += '\x1b';
            else if (next >= '0' && next <= '7') {
                int value = 0;
                for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
                    value = value * 8 + (text[i] - '0');
                --i;
                out += value == 0 ? '\x80' : static_cast<char>(value);
            } else {
                static const std::map<char, char> simple = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'b', '\b'},
                                                            {'f', '\f'}, {'s', ' '},  {'l', '\n'}};
                auto found = simple.find(next);
                out += found != simple.end() ? found->second : next;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// The string capabilities of a terminfo entry by name, as infocmp prints them.
std::map<std::string, std::string> entryOf(const std::string& term) {
    std::map<std::string, std::string> entry;
    std::string output;
    FILE* pipe = popen(("infocmp -1 -x '" + term + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return entry;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    pclose(pipe);
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] != '\t') continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos || line.back() != ',') continue;
        entry[line.substr(1, equals - 1)] = unescape(line.substr(equals + 1, line.size() - equals - 2));
    }
    return entry;
}

} // namespace

TEST(TerminfoKeys, EveryDefinedKeyOfEachTerminalDecodes) {
    // The function keys by the number in their names; every other key as the table has it.
    for (const console::KeyCapability& capability : console::keyCapabilities()) {
        const std::string name = capability.name;
        if (name.starts_with("kf")) {
            EXPECT_EQ(capability.key, keys::functionKey(std::stoi(name.substr(2)))) << name;
        }
    }
    for (const char* term :
         {"linux", "rxvt-unicode", "screen", "screen-256color", "tmux-256color", "xterm", "xterm-256color", "vt220"}) {
        const auto entry = entryOf(term);
        ASSERT_FALSE(entry.empty()) << "no terminfo entry for " << term << " (install ncurses-term)";
        console::KeyDecoder decoder;
        decoder.setSequences(console::terminfoKeys(term));
        int defined = 0;
        for (const console::KeyCapability& row : console::keyCapabilities()) {
            auto found = entry.find(row.name);
            if (found == entry.end()) continue;
            ++defined;
            // Sent in one piece and byte by byte, followed by a plain key.
            for (bool split : {false, true}) {
                if (split)
                    for (char c : found->second) decoder.feed(std::string(1, c));
                else
                    decoder.feed(found->second);
                decoder.feed("x");
                ASSERT_TRUE(decoder.hasKey()) << term << " " << row.name;
                EXPECT_EQ(decoder.takeKey(), row.key) << term << " " << row.name << (split ? " split" : "");
                ASSERT_TRUE(decoder.hasKey()) << term << " " << row.name;
                EXPECT_EQ(decoder.takeKey(), 'x') << term << " " << row.name;
                EXPECT_FALSE(decoder.hasKey()) << term << " " << row.name;
            }
        }
        EXPECT_GE(defined, 18) << term;
    }
}

TEST(TerminfoKeys, AnOwnSequenceOfTheTerminalWinsOverTheCommonForms) {
    console::KeyDecoder decoder;
    // A terminal whose F1 looks like nothing ECMA-48 terminals send, and one
    // that redefines a common form.
    decoder.setSequences({{"\x1b[Z1", keys::functionKey(1)}, {"\x1bOw", keys::Home}});
    decoder.feed("\x1b[Z1\x1bOw\x1bOp");
    decoder.timeout();
    std::vector<uint16_t> got;
    while (decoder.hasKey()) got.push_back(decoder.takeKey());
    EXPECT_EQ(got, (std::vector<uint16_t>{keys::functionKey(1), keys::Home, '0'}));
    EXPECT_TRUE(console::terminfoKeys("no-such-terminal-here").empty());
    EXPECT_TRUE(console::terminfoKeys(nullptr).empty());
}
