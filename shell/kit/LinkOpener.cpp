#include "shell/kit/LinkOpener.h"

#include "shell/kit/Services.h"

#include <QUrl>

namespace shell {

namespace {
// "mailto:..." and "https://..." are URLs as they stand; a bare
// "www.example.org" is read the way a browser's address bar reads it.
QUrl targetUrl(const QString &target)
{
    const QUrl url(target, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1)
        return url;
    return QUrl::fromUserInput(target);
}
} // namespace

void openLink(QWidget *, const QString &target)
{
    // The owner window only mattered to the old shell call; the desktop's
    // handler opens in a window of its own.
    const QUrl url = targetUrl(target);
    if (url.isValid())
        services().openUrl(url); // the answer is not examined
}

} // namespace shell
