/*
 * Turns the herbalist's text sheets into Plant records. readPlantFolder lists the *.txt files by
 * name, readPlantFile decodes each as UTF-8, and parsePlant splits it into fields, checks the
 * table fields, then hands the plate fields to parseTrait and checkTraits. Each refusal produces
 * an Italian message naming the file and, when known, the line. The folder pass then refuses any
 * sheet whose Latin name or photo name an earlier file already took, so the first file in name
 * order wins.
 */
#include "demo/PlantSource.h"

#include "archive/PlantRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace content {

const QStringList &plantFieldNames()
{
    return archive::plantFieldNames();
}

bool isLongField(const QString &field)
{
    return archive::isLongField(field);
}

const QStringList &elementTypes()
{
    static const QStringList types{
        QStringLiteral("TERRA YIN"),   QStringLiteral("TERRA YANG"),
        QStringLiteral("METALLO YIN"), QStringLiteral("METALLO YANG"),
        QStringLiteral("FUOCO YIN"),   QStringLiteral("FUOCO YANG"),
        QStringLiteral("LEGNO YIN"),   QStringLiteral("LEGNO YANG"),
        QStringLiteral("ACQUA YIN"),   QStringLiteral("ACQUA YANG")};
    return types;
}

const QStringList &plantsWithoutPage()
{
    static const QStringList names{
        QStringLiteral("Zea mays"),            QStringLiteral("Satureja montana"),
        QStringLiteral("Rosmarinus officinalis"), QStringLiteral("Ortosiphon stamineus"),
        QStringLiteral("Leonorus cardiaca"),   QStringLiteral("Eucalyptus globulus"),
        QStringLiteral("Eryngium campestre"),  QStringLiteral("Ballota foetida")};
    return names;
}

QString Plant::value(const QString &field) const
{
    // Looks the field up by its position in plantFieldNames(). A name outside that list, such as a
    // plate field, or a values list too short for that position gives an empty string.
    const qsizetype i = plantFieldNames().indexOf(field);
    return i >= 0 && i < values.size() ? values.at(i) : QString();
}

// Checks run in order and the first failure fills why: blank, padded with spaces, leading dot
// (which also catches ".."), any slash or backslash, any control character such as a tab. "Salvia
// officinalis" passes, while "../x" fails on the dot.
bool isSafePageName(const QString &latinName, QString *why)
{
    auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (latinName.trimmed().isEmpty())
        return refuse(QStringLiteral("il nome latino è vuoto"));
    if (latinName != latinName.trimmed())
        return refuse(QStringLiteral("il nome latino comincia o finisce con uno spazio"));
    if (latinName.startsWith(QLatin1Char('.')))
        return refuse(QStringLiteral("il nome latino comincia con un punto"));
    for (const QChar c : latinName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return refuse(QStringLiteral("il nome latino contiene una barra"));
        if (c.category() == QChar::Other_Control)
            return refuse(QStringLiteral("il nome latino contiene un carattere di controllo"));
    }
    return true;
}

// Only ASCII lower case, digits, '_' and '-' are accepted, so "salvia_off-1" passes while
// "Salvia.jpg" fails on the capital and the dot.
bool isSafePhotoName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (!ok)
            return false;
    }
    return true;
}

bool parsePlant(const QString &text, const QString &sourceFile, Plant *plant, QString *error)
{
    const QStringList &fields = plantFieldNames();
    const QStringList &traitFields = traitFieldNames();
    // Table fields keep their index; the plate's fields follow them.
    QStringList allFields = fields;
    allFields += traitFields;
    QHash<QString, qsizetype> canonical; // lower-cased name -> index in allFields
    // Field names match case-insensitively, so "nomelatino:" finds Nomelatino. From then on
    // allFields supplies the canonical spelling used in messages and passed to parseTrait.
    for (qsizetype i = 0; i < allFields.size(); ++i)
        canonical.insert(allFields.at(i).toLower(), i);

    // lines collects each field's value lines. firstLine holds the line number of each field's
    // heading, where 0 means not stated, and it also serves as the duplicate check.
    QVector<QStringList> lines(allFields.size());
    QVector<int> firstLine(allFields.size(), 0);
    // The last heading seen, which an indented line extends; -1 until the first heading.
    qsizetype current = -1;
    auto fail = [&](int lineNo, const QString &msg) {
        if (error)
            *error = lineNo > 0 ? QStringLiteral("%1, riga %2: %3").arg(sourceFile).arg(lineNo).arg(msg)
                                : QStringLiteral("%1: %2").arg(sourceFile, msg);
        return false;
    };

    const QStringList rawLines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < rawLines.size(); ++n) {
        QString line = rawLines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = n + 1;
        // Only a '#' in the first column marks a comment; an indented "  # x" is taken as a
        // continuation of the field above.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.at(0).isSpace()) {
            if (current < 0)
                return fail(lineNo, QStringLiteral("riga rientrata che non segue alcun campo"));
            // Example: "Indicazioni: tosse" followed by "  mal di gola" stores two lines, joined
            // later into "tosse" CR LF "mal di gola".
            lines[current].append(line.trimmed());
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A colon in the first column (colon 0) means an empty name, and a line with no colon
        // gives -1; both are refused.
        if (colon <= 0)
            return fail(lineNo, QStringLiteral("attesa una riga \"Campo: valore\""));
        const QString name = line.left(colon).trimmed();
        const auto it = canonical.constFind(name.toLower());
        // ID is refused as a heading, so a sheet can never fill it.
        if (it == canonical.constEnd() || allFields.at(*it) == QLatin1String("ID"))
            return fail(lineNo, QStringLiteral("campo sconosciuto \"%1\"").arg(name));
        current = *it;
        if (firstLine.at(current) > 0)
            return fail(lineNo, QStringLiteral("il campo %1 compare due volte").arg(allFields.at(current)));
        firstLine[current] = lineNo;
        const QString first = line.mid(colon + 1).trimmed();
        // A heading with nothing after the colon adds no line, so a value may start on the
        // indented lines below it.
        if (!first.isEmpty())
            lines[current].append(first);
    }

    Plant result;
    result.sourceFile = sourceFile;
    result.values.resize(fields.size());
    // Starts at 1, leaving values[0] empty, and every other table field must be stated and
    // non-empty. Short fields must fit on one line of at most kTextColumnLength characters, while
    // long fields take any number of lines with no length check here.
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        if (lines.at(i).isEmpty())
            return fail(firstLine.at(i), QStringLiteral("il campo %1 manca o è vuoto").arg(field));
        if (!isLongField(field) && lines.at(i).size() > 1)
            return fail(firstLine.at(i), QStringLiteral("il campo %1 deve stare su una sola riga").arg(field));
        result.values[i] = lines.at(i).join(QStringLiteral("\r\n"));
        if (!isLongField(field) && result.values.at(i).size() > kTextColumnLength)
            return fail(firstLine.at(i), QStringLiteral("il campo %1 supera %2 caratteri").arg(field).arg(kTextColumnLength));
    }
    QString why;
    if (!isSafePageName(result.latinName(), &why))
        return fail(0, QStringLiteral("nome latino \"%1\" non utilizzabile come nome di pagina: %2")
                           .arg(result.latinName(), why));
    if (!isSafePhotoName(result.photoName()))
        return fail(0, QStringLiteral("path \"%1\" non valido: solo lettere minuscole, cifre, '_' e '-'")
                           .arg(result.photoName()));
    const QString element = result.value(QStringLiteral("Elementoprincipale"));
    // Compared in upper case, so "terra yin" passes, but the value stays stored as written.
    if (!elementTypes().contains(element.toUpper()))
        return fail(0, QStringLiteral("elemento principale \"%1\" non è uno dei dieci tipi (%2)")
                           .arg(element, elementTypes().join(QStringLiteral(", "))));

    // Plate fields sit after the table fields in allFields. Each one that is stated must be a
    // single line, and it is parsed into result.traits.
    for (qsizetype i = fields.size(); i < allFields.size(); ++i) {
        const QString &field = allFields.at(i);
        if (firstLine.at(i) == 0)
            continue; // not stated: the plate draws a neutral default
        if (lines.at(i).size() > 1)
            return fail(firstLine.at(i), QStringLiteral("il campo %1 deve stare su una sola riga").arg(field));
        // A stated plate field with only a heading has no lines; value(0) then gives an empty
        // string, which parseTrait refuses.
        if (!parseTrait(field, lines.at(i).value(0), &result.traits, &why))
            return fail(firstLine.at(i), why);
    }
    QString faulty;
    // checkTraits names the offending field, and its firstLine supplies the line, or 0 if that
    // field was not stated. *plant is assigned only after every check passes, so any failure
    // leaves the caller's Plant untouched.
    if (!checkTraits(result.traits, &why, &faulty))
        return fail(firstLine.value(allFields.indexOf(faulty)), why);
    *plant = result;
    return true;
}

bool readPlantFile(const QString &path, Plant *plant, QString *error)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: impossibile leggere il file (%2)").arg(name, file.errorString());
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder's error flag catches any invalid UTF-8 sequence. Messages carry only the bare
    // file name, not the folder.
    const QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        if (error)
            *error = QStringLiteral("%1: il file non è in UTF-8").arg(name);
        return false;
    }
    return parsePlant(text, name, plant, error);
}

bool readPlantFolder(const QString &dir, QVector<Plant> *plants, QStringList *errors)
{
    const QDir folder(dir);
    if (!folder.exists()) {
        errors->append(QStringLiteral("cartella delle schede inesistente: %1").arg(dir));
        return false;
    }
    // Sorting by name fixes the order in which duplicates are judged: the earliest file keeps the
    // name and later ones are reported.
    const QStringList files = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // An empty folder is reported but not returned early; the final errors check then yields
    // false.
    if (files.isEmpty())
        errors->append(QStringLiteral("nessuna scheda (*.txt) in %1").arg(dir));

    QHash<QString, QString> latinSeen; // lower-cased Latin name -> file
    // Latin names are compared in lower case, photo names exactly; isSafePhotoName already limits
    // photo names to lower case.
    QHash<QString, QString> photoSeen;
    for (const QString &f : files) {
        Plant plant;
        QString error;
        // A failing sheet is listed and skipped, so a single pass reports the problems of every
        // file.
        if (!readPlantFile(folder.filePath(f), &plant, &error)) {
            errors->append(error);
            continue;
        }
        const QString latinKey = plant.latinName().toLower();
        if (latinSeen.contains(latinKey)) {
            errors->append(QStringLiteral("%1: nome latino \"%2\" già usato in %3")
                               .arg(f, plant.latinName(), latinSeen.value(latinKey)));
            continue;
        }
        if (photoSeen.contains(plant.photoName())) {
            errors->append(QStringLiteral("%1: path \"%2\" già usato in %3")
                               .arg(f, plant.photoName(), photoSeen.value(plant.photoName())));
            continue;
        }
        latinSeen.insert(latinKey, f);
        photoSeen.insert(plant.photoName(), f);
        plants->append(plant);
    }
    // True only when errors is empty at the end, which includes any entries the caller put there
    // before the call.
    return errors->isEmpty();
}

} // namespace content
