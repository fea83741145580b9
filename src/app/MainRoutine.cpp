#include "app/MainRoutine.h"

#include "app/Application.h"

int mainRoutine(int argc, char** argv) {
    Application application(argc, argv);
    return 0;
}
