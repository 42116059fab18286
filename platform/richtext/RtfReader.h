#pragma once
// Reads RTF 1.x (as WordPad, Word and LibreOffice write it) into a
// QTextDocument. Damaged input never crashes: what could be read is kept.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace richtext {

struct ReadResult {
    bool ok = false;       // false: nothing readable (the document holds a message)
    QString message;       // Italian, for the user, when !ok or the file was damaged
};

struct ReadOptions {
    // Hidden text (\v) is left out, as word processors show it; text
    // exports (and so comparisons with them) keep it.
    bool includeHiddenText = false;
};

// Replaces the whole content of doc with the RTF in data.
ReadResult readRtf(const QByteArray &data, QTextDocument *doc);
ReadResult readRtf(const QByteArray &data, QTextDocument *doc, const ReadOptions &options);
// Same, from a file path or a resource path (":/...").
ReadResult readRtfFile(const QString &path, QTextDocument *doc);
ReadResult readRtfFile(const QString &path, QTextDocument *doc, const ReadOptions &options);

// True when data looks like RTF (starts with "{\rtf", blanks allowed before).
bool looksLikeRtf(const QByteArray &data);

} // namespace richtext
