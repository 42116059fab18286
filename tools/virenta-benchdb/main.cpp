// virenta-benchdb: writes a plant database of N generated plants for the
// benchmarks. The same seed always gives the same plants.
#include "PlantGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Prints the usage line and returns 2, the exit code for bad arguments. Every parse error in main
// returns through here.
int usage()
{
    QTextStream(stderr) << "Uso: virenta-benchdb --out FILE --plants N [--password P] [--seed S]\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name.
    const QStringList args = app.arguments().mid(1);
    QString out;
    QString password = fixtures::kDefaultPassword;
    // -1 marks --plants as not given. --plants 0 passes and writes a database with no plants.
    int count = -1;
    qulonglong seed = 20261213;
    for (int i = 0; i < args.size(); ++i) {
        // Every option takes a value, so an option in last place with no value after it is
        // rejected.
        if (i + 1 >= args.size())
            return usage();
        const QString &a = args[i];
        // ++i consumes the value, so the loop steps two arguments at a time. A value that looks
        // like an option is still taken as a value.
        const QString v = args[++i];
        // ok stays true for --out and --password, which take any string. The number parses clear
        // it on bad input.
        bool ok = true;
        if (a == QLatin1String("--out"))
            out = v;
        else if (a == QLatin1String("--password"))
            password = v;
        else if (a == QLatin1String("--plants"))
            count = v.toInt(&ok);
        else if (a == QLatin1String("--seed"))
            seed = v.toULongLong(&ok);
        else
            return usage();
        if (!ok)
            return usage();
    }
    if (out.isEmpty() || count < 0)
        return usage();

    QElapsedTimer timer;
    timer.start();
    PlantGenerator generator(seed);
    const QVector<fixtures::Plant> plants = generator.generate(count);
    // restart() returns the generation time and resets the timer, so the later elapsed() measures
    // only the write.
    const qint64 generated = timer.restart();
    // A fixed creation time keeps the file the same byte for byte.
    const jet::WriteOptions options{password, QDateTime(QDate(2026, 1, 1), QTime(12, 0))};
    QString error;
    if (!fixtures::writePlantDb(out, plants, options, &error)) {
        QTextStream(stderr) << "virenta-benchdb: " << error << "\n";
        return 1;
    }
    // The file size is shown in MiB (1048576 bytes) with one decimal, and the times in seconds
    // with two.
    QTextStream(stderr) << QStringLiteral("%1 piante scritte in %2 (%3 MB; generate in %4 s, scritte in %5 s)\n")
                               .arg(count)
                               .arg(out)
                               .arg(QFileInfo(out).size() / 1048576.0, 0, 'f', 1)
                               .arg(generated / 1000.0, 0, 'f', 2)
                               .arg(timer.elapsed() / 1000.0, 0, 'f', 2);
    return 0;
}
