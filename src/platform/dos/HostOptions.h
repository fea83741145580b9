#pragma once
// How the platform takes each word of the host command line before the
// program sees it.
#include <string_view>
#include <vector>

namespace dosfs {

enum class HostWord {
    Program,    // reaches the program unchanged; DOS rules take it from there
    HostPath,   // a host directory, handed over in its DOS form
    Help,       // --help or -h: the usage text and what a Linux user needs
    Version,    // --version
    List,       // --list or --list=json: the tables as text
    Unknown,    // any other --option
    OptionsEnd, // "--": every later word is a directory
};

// Before "--", an argument starting with "--" is an option and a host path by
// the rule of the command line (HostArgument.h) is one; after it, every word
// not written with a drive letter and a colon is a host path.
std::vector<HostWord> classifyHostWords(const std::vector<std::string_view>& words);

} // namespace dosfs
