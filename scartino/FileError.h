#pragma once
// File errors as the control reports them to its caller: the customary
// run-time error numbers with their Italian texts.
#include <QString>

namespace scartino {

enum FileErrorNumber : int {
    NoError = 0,
    DeviceIoError = 57,
    FileNotFound = 53,
    DiskFull = 61,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// The description shown with an error number.
QString fileErrorText(int number);

// The error number for a failed system call's errno. missingMeans tells
// what a missing name (ENOENT) stands for at that point: the file itself
// (FileNotFound) or a folder on the way (PathNotFound).
int fileErrorFromErrno(int err, int missingMeans);

} // namespace scartino
