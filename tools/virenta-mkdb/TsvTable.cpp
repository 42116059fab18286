#include "TsvTable.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

QString at(const QString &source, int line)
{
    return QStringLiteral("%1, riga %2").arg(source).arg(line);
}

bool parseColumn(const QString &field, jet::Column *column, QString *why)
{
    static const QRegularExpression form(QStringLiteral("^(.+):(long|memo|text(?:\\((\\d{1,3})\\))?)$"));
    const auto m = form.match(field);
    if (!m.hasMatch()) {
        const int colon = field.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            *why = QStringLiteral("la colonna «%1» non ha la forma nome:tipo").arg(field);
        else
            *why = QStringLiteral("tipo di colonna sconosciuto «%1» (ammessi: long, text, text(N), memo)")
                       .arg(field.mid(colon + 1));
        return false;
    }
    column->name = m.captured(1);
    const QString type = m.captured(2);
    column->type = type == QLatin1String("long") ? jet::ColumnType::Long
                 : type == QLatin1String("memo") ? jet::ColumnType::Memo
                                                 : jet::ColumnType::Text;
    column->textLength = m.captured(3).isEmpty() ? 255 : m.captured(3).toInt();
    if (column->textLength < 1 || column->textLength > 255) {
        *why = QStringLiteral("la lunghezza di «%1» deve essere tra 1 e 255").arg(column->name);
        return false;
    }
    return true;
}

// Undoes the escapes; nullopt for \N.
bool unescape(const QString &field, std::optional<QString> *value, QString *why)
{
    if (field == QLatin1String("\\N")) {
        *value = std::nullopt;
        return true;
    }
    QString out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != QLatin1Char('\\')) {
            out.append(c);
            continue;
        }
        if (++i == field.size()) {
            *why = QStringLiteral("barra rovesciata isolata alla fine di un valore");
            return false;
        }
        switch (field[i].unicode()) {
        case 't': out.append(QLatin1Char('\t')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case '\\': out.append(QLatin1Char('\\')); break;
        default:
            *why = QStringLiteral("sequenza di escape sconosciuta «\\%1»").arg(field[i]);
            return false;
        }
    }
    *value = out;
    return true;
}

} // namespace

bool parseTsvTable(const QByteArray &text, const QString &source, jet::Table *table, QString *error)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the newline that ends the last line
    if (lines.isEmpty()) {
        *error = QStringLiteral("%1: manca la riga di intestazione (nome:tipo).").arg(source);
        return false;
    }
    table->columns.clear();
    table->rows.clear();
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNumber = n + 1;
        QByteArray raw = lines[n];
        if (raw.endsWith('\r'))
            raw.chop(1);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = utf8(raw);
        if (utf8.hasError()) {
            *error = QStringLiteral("%1: il testo non è UTF-8 valido.").arg(at(source, lineNumber));
            return false;
        }
        if (n == 0 && line.startsWith(QChar(0xfeff)))
            line.remove(0, 1); // byte-order mark
        const QStringList fields = line.split(QLatin1Char('\t'));
        QString why;
        if (n == 0) {
            for (const QString &f : fields) {
                jet::Column c;
                if (!parseColumn(f, &c, &why)) {
                    *error = QStringLiteral("%1: %2.").arg(at(source, lineNumber), why);
                    return false;
                }
                table->columns.append(c);
            }
            continue;
        }
        if (fields.size() != table->columns.size()) {
            *error = QStringLiteral("%1: %2 campi invece di %3.")
                         .arg(at(source, lineNumber)).arg(fields.size()).arg(table->columns.size());
            return false;
        }
        QVector<std::optional<QString>> row(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const jet::Column &c = table->columns[i];
            if (!unescape(fields[i], &row[i], &why)) {
                *error = QStringLiteral("%1, colonna «%2»: %3.").arg(at(source, lineNumber), c.name, why);
                return false;
            }
            if (!row[i])
                continue;
            if (c.type == jet::ColumnType::Long) {
                bool ok = false;
                row[i]->toInt(&ok, 10);
                if (!ok || row[i]->trimmed() != *row[i]) {
                    *error = QStringLiteral("%1, colonna «%2»: «%3» non è un intero lungo.")
                                 .arg(at(source, lineNumber), c.name, row[i]->left(40));
                    return false;
                }
            } else if (c.type == jet::ColumnType::Text && row[i]->size() > c.textLength) {
                *error = QStringLiteral("%1, colonna «%2»: il testo supera %3 caratteri.")
                             .arg(at(source, lineNumber), c.name).arg(c.textLength);
                return false;
            }
        }
        table->rows.append(row);
    }
    return true;
}
