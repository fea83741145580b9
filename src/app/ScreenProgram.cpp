/*
 * Sets the screen up in the present mode, then paints the desktop.
 */
#include "app/ScreenProgram.h"

void ScreenProgram::SetUpScreen() {
    setup(KeepCurrentMode, 0x71, 0x1F);
    paintDesktop();
}
