// virenta-content: builds the demo content directory from the plant sheets
// of content/archive/plants: Fogliopriprova.mdb, html/<Latin name>.htm for
// every plant that has a page, html/Pagina non disponibile.htm and
// jpg/<path>.jpg for every plant.
#include "PlantIllustration.h"
#include "PlantPage.h"
#include "PlantSource.h"
#include "ArchiveDatabase.h"
#include "config/Settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool saveText(const QString &path, const QString &text, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *error = QStringLiteral("impossibile scrivere %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool saveJpeg(const QString &path, const QImage &image, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPG", 85) || !file.commit()) {
        *error = QStringLiteral("impossibile scrivere %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Files written by the previous run, so a plant removed or renamed in the
// sheets leaves no stale page or plate behind. Other files of html/ (the
// element documents) are never touched.
const char *kManifest = ".virenta-content.list";

QStringList readManifest(const QDir &out)
{
    QFile file(out.filePath(QString::fromLatin1(kManifest)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("virenta-content"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Genera l'archivio dimostrativo di Virenta dalle schede delle piante."));
    parser.addHelpOption();
    const QCommandLineOption plantsOpt(QStringLiteral("plants"), QStringLiteral("Cartella delle schede (*.txt)."), QStringLiteral("dir"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Cartella dei contenuti da generare."), QStringLiteral("dir"));
    const QCommandLineOption noDbOpt(QStringLiteral("no-database"), QStringLiteral("Non scrive Fogliopriprova.mdb."));
    const QCommandLineOption checkOpt(QStringLiteral("check"), QStringLiteral("Controlla soltanto le schede, senza scrivere nulla."));
    parser.addOptions({plantsOpt, outOpt, noDbOpt, checkOpt});
    parser.process(app);
    if (!parser.isSet(plantsOpt) || (!parser.isSet(outOpt) && !parser.isSet(checkOpt))) {
        err() << "virenta-content: indicare --plants DIR e --out DIR\n";
        return 2;
    }

    QVector<content::Plant> plants;
    QStringList errors;
    if (!content::readPlantFolder(parser.value(plantsOpt), &plants, &errors)) {
        for (const QString &e : errors)
            err() << "virenta-content: " << e << '\n';
        err() << "virenta-content: " << errors.size() << " errori nelle schede, archivio non generato\n";
        return 1;
    }
    for (const QString &name : content::plantsWithoutPage()) {
        const bool present = std::any_of(plants.cbegin(), plants.cend(),
                                         [&name](const content::Plant &p) { return p.latinName() == name; });
        if (!present)
            err() << "virenta-content: attenzione, manca la pianta senza pagina \"" << name << "\"\n";
    }
    // IDs follow the order in which the program lists the plants.
    std::sort(plants.begin(), plants.end(), [](const content::Plant &a, const content::Plant &b) {
        return QString::compare(a.latinName(), b.latinName(), Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < plants.size(); ++i)
        plants[i].values[0] = QString::number(i + 1);
    if (parser.isSet(checkOpt)) {
        err().flush();
        QTextStream(stdout) << "virenta-content: " << plants.size() << " schede corrette\n";
        return 0;
    }

    QDir out(parser.value(outOpt));
    if (!out.mkpath(QStringLiteral("html")) || !out.mkpath(QStringLiteral("jpg"))) {
        err() << "virenta-content: impossibile creare le cartelle html e jpg in " << out.path() << '\n';
        return 1;
    }

    QStringList written;
    QString error;
    int pages = 0;
    for (const content::Plant &plant : plants) {
        const QString jpg = QStringLiteral("jpg/%1.jpg").arg(plant.photoName());
        if (!saveJpeg(out.filePath(jpg), content::drawPlantPlate(plant), &error)) {
            err() << "virenta-content: " << error << '\n';
            return 1;
        }
        written << jpg;
        if (content::plantsWithoutPage().contains(plant.latinName()))
            continue;
        const QString htm = QStringLiteral("html/%1.htm").arg(plant.latinName());
        if (!saveText(out.filePath(htm), content::plantPageHtml(plant), &error)) {
            err() << "virenta-content: " << error << '\n';
            return 1;
        }
        written << htm;
        ++pages;
    }
    const QString missing = QStringLiteral("html/%1.htm").arg(content::missingPageName());
    if (!saveText(out.filePath(missing), content::missingPageHtml(), &error)) {
        err() << "virenta-content: " << error << '\n';
        return 1;
    }
    written << missing;

    const QSet<QString> now(written.cbegin(), written.cend());
    for (const QString &old : readManifest(out))
        if (!now.contains(old) && (old.startsWith(QLatin1String("html/")) || old.startsWith(QLatin1String("jpg/")))
            && !old.contains(QLatin1String("..")))
            QFile::remove(out.filePath(old));
    if (!saveText(out.filePath(QString::fromLatin1(kManifest)), written.join(QLatin1Char('\n')) + QLatin1Char('\n'), &error)) {
        err() << "virenta-content: " << error << '\n';
        return 1;
    }

    QString database = QStringLiteral("database non richiesto");
    if (!parser.isSet(noDbOpt)) {
        const QString mdb = out.filePath(QStringLiteral("Fogliopriprova.mdb"));
        if (!content::writeArchiveDatabase(mdb, plants, config::Settings::defaults().databasePassword, &error)) {
            err() << "virenta-content: Fogliopriprova.mdb non scritto: " << error << '\n';
            return 1;
        }
        database = QStringLiteral("Fogliopriprova.mdb scritto");
    }
    QTextStream(stdout) << "virenta-content: " << plants.size() << " piante, " << pages << " pagine, "
                        << plants.size() << " tavole; " << database << '\n';
    return 0;
}
