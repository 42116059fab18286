#include "JetText.h"

#include <QVector>

namespace jet::detail {

QByteArray toUcs2(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xff));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

namespace {

struct Run {
    int start;
    int length;
    bool narrow; // every character fits in one byte
};

QVector<Run> splitRuns(const QString &text)
{
    QVector<Run> runs;
    for (int i = 0; i < text.size(); ++i) {
        const bool narrow = text[i].unicode() <= 0xff;
        if (!runs.isEmpty() && runs.last().narrow == narrow)
            ++runs.last().length;
        else
            runs.append({i, 1, narrow});
    }
    return runs;
}

// The compressed form: FF FE, then runs of one-byte and of two-byte
// characters separated by 00 switches, starting with one-byte ones.
QByteArray compress(const QString &text)
{
    const QVector<Run> runs = splitRuns(text);
    QByteArray out("\xff\xfe", 2);
    bool compressed = true; // the compressed form starts in one-byte mode
    for (int r = 0; r < runs.size(); ++r) {
        const Run &run = runs[r];
        bool wantNarrow = run.narrow;
        if (run.narrow && r > 0) {
            // Switching costs a byte each way; keep short narrow runs wide.
            const bool last = r == runs.size() - 1;
            const int switches = last ? 1 : 2;
            wantNarrow = run.length > switches;
        }
        if (wantNarrow != compressed) {
            out.append('\0');
            compressed = wantNarrow;
        }
        for (int i = run.start; i < run.start + run.length; ++i) {
            const char16_t u = text[i].unicode();
            out.append(char(u & 0xff));
            if (!compressed)
                out.append(char(u >> 8));
        }
    }
    return out;
}

} // namespace

bool encodeText(const QString &text, bool allowCompression, QByteArray *out)
{
    const bool looksCompressed = text.startsWith(QChar(kCompressionMarkChar));
    // A two-byte character whose low byte is 0 would read as a mode switch.
    bool compressible = true;
    for (QChar c : text)
        if ((c.unicode() & 0xff) == 0)
            compressible = false;
    if (looksCompressed) {
        if (!compressible)
            return false;
        *out = compress(text);
        return true;
    }
    *out = toUcs2(text);
    if (allowCompression && compressible && text.size() >= 2) {
        QByteArray shorter = compress(text);
        if (shorter.size() < out->size())
            *out = shorter;
    }
    return true;
}

} // namespace jet::detail
