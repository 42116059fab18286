#include "RefusedOpen.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace scartino {

void sayNothingOpened(const QString &file)
{
    const QString text = QStringLiteral("Attenzione non \u00e8 stato possibile aprire il file \"%1\": "
                                        "nessun programma ha potuto aprirlo.")
                             .arg(file);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    // Not waited for: the answer arrives while the host goes on with its
    // own work, and the box closes by itself.
    auto *box = new QMessageBox(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

} // namespace scartino
