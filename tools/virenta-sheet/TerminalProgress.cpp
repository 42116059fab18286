#include "TerminalProgress.h"

#include <QLocale>

#include <cstdio>
#include <unistd.h>

TerminalProgress::TerminalProgress()
    : m_onTerminal(isatty(STDERR_FILENO) == 1)
{
}

TerminalProgress::~TerminalProgress()
{
    if (m_lineOpen)
        std::fputc('\n', stderr);
}

void TerminalProgress::operator()(printing::BookletStage stage, int done, int total)
{
    if (!m_onTerminal)
        return;
    // A few lines a second are enough for the eye; the last one always shows.
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < 100 && done != total)
        return;
    m_sinceShown.start();
    const QLocale italian(QLocale::Italian);
    const QString what = stage == printing::BookletStage::Counting ? QStringLiteral("Impaginazione")
                                                                   : QStringLiteral("Scrittura");
    const QString line = QStringLiteral("%1: %2 di %3 piante (%4%)")
                             .arg(what, italian.toString(done), italian.toString(total))
                             .arg(total > 0 ? done * 100 / total : 100);
    // \r back to the line's start, \033[K clears what a longer line left.
    std::fprintf(stderr, "\r%s\033[K", line.toLocal8Bit().constData());
    std::fflush(stderr);
    m_lineOpen = true;
}
