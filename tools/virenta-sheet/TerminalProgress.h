#pragma once
// A progress line on standard error, rewritten in place, only when standard
// error is a terminal: a pipe or a log file gets nothing.
#include "archive/printing/Booklet.h"

#include <QElapsedTimer>

class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress(); // ends a line left open
    void operator()(printing::BookletStage stage, int done, int total);

private:
    bool m_onTerminal;
    bool m_lineOpen = false;
    QElapsedTimer m_sinceShown;
};
