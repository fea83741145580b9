/*
 * Hands the command line to machine::run, whose result becomes the exit status.
 */
#include "app/MainRoutine.h"
#include "app/RunOutcome.h"
#include "app/UsageText.h"
#include "platform/Machine.h"

int main(int argc, char** argv) { return machine::run(argc, argv, app::mainRoutine, app::reportPlatformStop, app::programVersion); }
