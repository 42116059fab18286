#include "shell/kit/DocumentView.h"

#include "shell/kit/Services.h"

#include <QUrl>

namespace shell {

richtext::RichTextView *makeDocumentView(QWidget *parent, const QRect &rect, const QColor &background,
                                         bool verticalScrollBar)
{
    auto *view = new richtext::RichTextView(parent);
    view->setObjectName(QStringLiteral("RichTextBox1"));
    view->setGeometry(rect);
    view->setReadOnly(true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, background);
    view->setPalette(pal);
    QObject::connect(view, &richtext::RichTextView::linkOpened, view,
                     [](const QUrl &url) { services().openUrl(url); });
    return view;
}

} // namespace shell
