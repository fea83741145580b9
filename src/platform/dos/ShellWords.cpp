/*
 * Walks the line once, gathering characters into a word until an unquoted blank ends it. Quotes
 * change only how characters are added and don't end a word, so a"b c"d gives the single word ab
 * cd.
 */
#include "platform/dos/ShellWords.h"

namespace dosfs {

bool splitShellWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        // Set before quotes are looked at, so that '' yields an empty word rather than none.
        inWord = true;
        if (c == '\\') {
            if (++i == line.size()) return false;
            if (line[i] != '\n') word += line[i]; // backslash-newline joins lines
        } else if (c == '\'') {
            const size_t end = line.find('\'', i + 1);
            if (end == std::string_view::npos) return false;
            word.append(line.substr(i + 1, end - i - 1));
            // Leaves i on the closing quote; the loop's own step moves past it.
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i == line.size()) return false;
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::string_view("\"\\$`\n").find(line[i + 1]) != std::string_view::npos) {
                    // Takes the character after the backslash. Before one that is not in the set
                    // the backslash itself stays, so "a\b" keeps all three characters.
                    if (line[++i] != '\n') word += line[i];
                } else {
                    word += line[i];
                }
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return true;
}

} // namespace dosfs
