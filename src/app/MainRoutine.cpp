#include "app/MainRoutine.h"

#include "app/Application.h"
#include "app/RunOutcome.h"
#include "platform/Console.h"
#include "platform/DosServices.h"

namespace app {

int mainRoutine(int argc, char** argv) {
    RunOutcome outcome;
    {
        Application application(argc, argv);
        application.run();
        outcome = application.outcome();
        console::setEndNotices("");
    }
    outcome.relocated = dos::relocatedFiles();
    // The user's screen is back: the line is seen below the shell's prompt.
    const std::string line = noticesOf(outcome) + endLineOf(outcome);
    if (!line.empty()) dos::writeStandardError(line.c_str());
    return exitStatusOf(outcome);
}

} // namespace app
