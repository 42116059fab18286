#pragma once
// Which windows the program has: the class that serves each window id.
// The shell's windows reach the plant window, and it them, only through
// these ids; this is the one place that names both.
namespace app {

void registerProgramWindows();

} // namespace app
