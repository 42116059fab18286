#pragma once
// Which windows the program has: the class that serves each window id.
// The shell's windows and the plant window reach each other only through
// these ids; this is the one place that names the classes of both.
namespace app {

void registerProgramWindows();

} // namespace app
