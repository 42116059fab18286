#pragma once
// What the program does from its start to the splash.
class QApplication;

namespace app {

// Answers --help and --version before any display is opened, so that they
// work on a console or a build machine; returns when neither is asked.
void answerWithoutDisplay(int argc, char **argv);

// Names, icon, fonts, command line (--content-dir DIR); call once after
// the QApplication exists. Prints and exits on --help, --version and a bad
// command line.
void prepareApplication(QApplication &application);

// Shows the splash, whose load runs the first-run installation. False
// when the program has already ended (no medium).
bool startProgram();

} // namespace app
