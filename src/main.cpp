#include "app/MainRoutine.h"
#include "platform/Machine.h"

int main(int argc, char** argv) { return machine::run(argc, argv, mainRoutine); }
