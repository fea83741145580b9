/*
 * Turns one host name into an 8.3 name: a name that already fits is only put in upper case, any
 * other gets an alias built from its first letter or digit, a hash and up to three characters of
 * its extension. Letters and digits mean ASCII here, so a name with any byte of 0x80 or more takes
 * the alias path. Nothing is kept between calls; whether two names of a directory collide is for
 * the caller to find out, who then asks for an alias with a suffix above 0.
 */
#include "platform/dos/ShortName.h"

#include <array>

#include "platform/AsciiCase.h"
#include "platform/dos/AliasHash.h"

namespace dosfs {

static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool toUpperAscii(std::string& text) {
    bool changed = false;
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
            changed = true;
        }
    }
    return changed;
}

std::string upperAscii(std::string_view text) {
    std::string result(text);
    toUpperAscii(result);
    return result;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

// ASCII letter, digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~
static bool isShortNameCharacter(char c) {
    // One table look-up: this is asked of every character of every name a walk meets.
    static constexpr auto allowed = [] {
        // Subtracting 32 from a lower case letter gives its upper case one ('a' is 97, 'A' is 65),
        // so one loop allows both.
        std::array<bool, 256> table{};
        for (int c = 'a'; c <= 'z'; ++c) table[static_cast<size_t>(c)] = table[static_cast<size_t>(c - 32)] = true;
        for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = true;
        for (char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    // Where char is signed, a byte of 0x80 or more is negative and without the cast would index
    // outside the table.
    return allowed[static_cast<unsigned char>(c)];
}

// Reads base[0] unchecked, so base must not be empty.
static bool isDeviceName(std::string_view base) {
    // Every device name starts with one of these: most names stop here.
    switch (asciiUpper(base[0])) {
    case 'A': case 'C': case 'L': case 'N': case 'P': break;
    default: return false;
    }
    for (std::string_view device : {"CON", "AUX", "NUL", "PRN", "CLOCK$"})
        if (equalIgnoringAsciiCase(base, device)) return true;
    return base.size() == 4 && (equalIgnoringAsciiCase(base.substr(0, 3), "COM") || equalIgnoringAsciiCase(base.substr(0, 3), "LPT")) &&
           base[3] >= '1' && base[3] <= '9';
}

bool isPlainShortName(std::string_view hostName) {
    // One pass: at most 8 characters, a dot, at most 3 more.
    const size_t size = hostName.size();
    if (size == 0 || size > 12) return false;
    // The scan may take a ninth character, which is how a base that is too long shows: "ABCDEFGHI"
    // stops at 9 and is refused, "ABCDEFGH.TXT" stops at the dot with 8.
    size_t i = 0;
    while (i < size && i <= 8 && isShortNameCharacter(hostName[i])) ++i;
    const size_t baseLength = i;
    if (baseLength == 0 || baseLength > 8) return false;
    if (i < size) {
        // A dot needs one to three characters after it, so "README." is not plain. A second dot
        // fails in the loop below, as the table doesn't allow it.
        if (hostName[i] != '.' || size - i - 1 == 0 || size - i - 1 > 3) return false;
        for (++i; i < size; ++i)
            if (!isShortNameCharacter(hostName[i])) return false;
    }
    // Device names are 3 to 6 characters long (CON to CLOCK$), so other lengths skip the test. The
    // extension doesn't count: "nul.txt" is refused too.
    return baseLength < 3 || baseLength > 6 || !isDeviceName(hostName.substr(0, baseLength));
}

std::string aliasShortName(std::string_view hostName, unsigned suffix) {
    size_t start = 0;
    while (start < hostName.size() && (hostName[start] == '.' || hostName[start] == ' ')) ++start;
    char prefix = '_';
    for (size_t i = start; i < hostName.size(); ++i) {
        if (isAsciiLetter(hostName[i]) || isAsciiDigit(hostName[i])) {
            prefix = asciiUpper(hostName[i]);
            break;
        }
    }

    std::string hashed(hostName);
    // With suffix 0, names that differ only in ASCII case share one alias. A suffix hashes the
    // case as well, which tells them apart.
    if (suffix == 0) {
        for (char& c : hashed) c = asciiLower(c);
    } else {
        // A host name can't contain a zero byte, so "ab1" with suffix 2 and "ab" with suffix 12
        // hash different bytes.
        hashed.push_back('\0');
        hashed += std::to_string(suffix);
    }

    std::string name;
    name.push_back(prefix);
    name.push_back('~');
    name += aliasHash(hashed);

    size_t lastDot = hostName.rfind('.');
    // A dot at the very start opens no extension: ".profile" gets none. Characters that aren't
    // allowed are skipped without counting towards the three, so ".c++x" ends in ".CX".
    if (lastDot != std::string_view::npos && lastDot > 0) {
        std::string extension;
        for (size_t i = lastDot + 1; i < hostName.size() && extension.size() < 3; ++i)
            if (isShortNameCharacter(hostName[i])) extension.push_back(asciiUpper(hostName[i]));
        if (!extension.empty()) name += "." + extension;
    }
    return name;
}

std::string shortNameOf(std::string_view hostName) {
    return isPlainShortName(hostName) ? upperAscii(hostName) : aliasShortName(hostName, 0);
}

} // namespace dosfs
