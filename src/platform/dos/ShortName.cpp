#include "platform/dos/ShortName.h"

#include <cstring>

#include "platform/dos/AliasHash.h"

namespace dosfs {

static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
static char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
static char upperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = upperAsciiChar(c);
    return result;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperAsciiChar(a[i]) != upperAsciiChar(b[i])) return false;
    return true;
}

// ASCII letter, digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~
static bool isShortNameCharacter(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || (c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr);
}

static bool isDeviceName(std::string_view base) {
    std::string upper = upperAscii(base);
    if (upper == "CON" || upper == "AUX" || upper == "NUL" || upper == "PRN" || upper == "CLOCK$") return true;
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           upper[3] >= '1' && upper[3] <= '9';
}

bool isPlainShortName(std::string_view hostName) {
    size_t dot = hostName.find('.');
    std::string_view base = hostName.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? std::string_view() : hostName.substr(dot + 1);
    if (base.empty() || base.size() > 8) return false;
    if (dot != std::string_view::npos && (extension.empty() || extension.size() > 3)) return false;
    for (char c : base)
        if (!isShortNameCharacter(c)) return false;
    for (char c : extension)
        if (!isShortNameCharacter(c)) return false;
    return !isDeviceName(base);
}

std::string aliasShortName(std::string_view hostName, unsigned suffix) {
    size_t start = 0;
    while (start < hostName.size() && (hostName[start] == '.' || hostName[start] == ' ')) ++start;
    char prefix = '_';
    for (size_t i = start; i < hostName.size(); ++i) {
        if (isAsciiLetter(hostName[i]) || isAsciiDigit(hostName[i])) {
            prefix = upperAsciiChar(hostName[i]);
            break;
        }
    }

    std::string hashed(hostName);
    if (suffix == 0) {
        for (char& c : hashed) c = lowerAscii(c);
    } else {
        hashed.push_back('\0');
        hashed += std::to_string(suffix);
    }

    std::string name;
    name.push_back(prefix);
    name.push_back('~');
    name += aliasHash(hashed);

    size_t lastDot = hostName.rfind('.');
    if (lastDot != std::string_view::npos && lastDot > 0) {
        std::string extension;
        for (size_t i = lastDot + 1; i < hostName.size() && extension.size() < 3; ++i)
            if (isShortNameCharacter(hostName[i])) extension.push_back(upperAsciiChar(hostName[i]));
        if (!extension.empty()) name += "." + extension;
    }
    return name;
}

std::string shortNameOf(std::string_view hostName) {
    return isPlainShortName(hostName) ? upperAscii(hostName) : aliasShortName(hostName, 0);
}

} // namespace dosfs
