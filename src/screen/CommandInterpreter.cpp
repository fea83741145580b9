/*
 * Recognises the command interpreter by name alone, without looking at the disk; programName must
 * not be null.
 */
#include "screen/CommandInterpreter.h"

#include <cctype>
#include <string>

bool isCommandInterpreter(const char* programName) {
    std::string name(programName);
    // toupper is undefined for negative values, hence the unsigned cast.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t at = name.find("COMMAND.COM");
    if (at == std::string::npos) return false;
    return at == 0 || name[at - 1] == '\\' || name[at - 1] == ':';
}
