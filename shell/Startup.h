#pragma once
// What the program does from its start to the splash.
class QApplication;

namespace shell {

// Names, icon, fonts, command line (--content-dir DIR); call once after
// the QApplication exists. False (with the message printed) for a bad
// command line.
bool prepareApplication(QApplication &app);

// Shows the splash, whose load runs the first-run installation. False
// when the program has already ended (no medium).
bool startProgram();

} // namespace shell
