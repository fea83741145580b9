#include "platform/Machine.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Console.h"
#include "platform/FileSystemSetup.h"

namespace machine {

static std::string executablePath(const char* argumentZero) {
    char buffer[4096];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) return std::string(buffer, static_cast<size_t>(length));
    return argumentZero ? argumentZero : "";
}

int run(int hostArgc, char** hostArgv, ProgramMain program) {
    std::string complaint = dosfs::configureFromEnvironment(executablePath(hostArgc > 0 ? hostArgv[0] : nullptr));
    if (complaint.empty()) complaint = console::configureFromEnvironment();
    if (!complaint.empty()) {
        std::fprintf(stderr, "twinhunt: %s\n", complaint.c_str());
        return 2;
    }

    std::vector<std::string> arguments{dosfs::programPath()};
    for (int i = 1; i < hostArgc; ++i) arguments.push_back(dosfs::translateArgument(hostArgv[i]));
    std::vector<char*> vector;
    for (auto& argument : arguments) vector.push_back(argument.data());
    vector.push_back(nullptr);

    int status = program(static_cast<int>(arguments.size()), vector.data());
    console::finish();
    return status;
}

} // namespace machine
