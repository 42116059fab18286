#include "shell/Module1.h"

#include <QDesktopServices>
#include <QUrl>

namespace shell {

namespace {
std::function<void(QWidget *, const QString &)> &linkOpener()
{
    static std::function<void(QWidget *, const QString &)> opener;
    return opener;
}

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

void ApriCollegamento(QWidget *owner, const QString &target)
{
    if (linkOpener()) {
        linkOpener()(owner, target);
        return;
    }
    const QUrl url = targetUrl(target);
    if (url.isValid())
        QDesktopServices::openUrl(url); // the answer is not examined
}

void setLinkOpener(std::function<void(QWidget *, const QString &)> opener)
{
    linkOpener() = std::move(opener);
}

} // namespace shell
