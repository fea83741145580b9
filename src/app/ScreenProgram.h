#pragma once
// The program object's screen part: the command line and the owner Screen.
#include "cmdline/ArgumentList.h"
#include "screen/Screen.h"

class ScreenProgram : public ArgumentList, public Screen {
public:
    ScreenProgram(int argc, char** argv) : ArgumentList(argc, argv) {}
    // Builds the program's screen: the present mode, the built-in attributes.
    virtual void SetUpScreen();
};
