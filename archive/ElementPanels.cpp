#include "archive/ElementPanels.h"

#include <QFile>

namespace archive {

namespace {
const ElementType kTypes[kElementPanelCount] = {
    {"TERRA YIN", "ListTerraYin"},     {"TERRA YANG", "ListTerraYang"},
    {"METALLO YIN", "ListMetalloYin"}, {"METALLO YANG", "ListMetalloYang"},
    {"FUOCO YIN", "ListFuocoYin"},     {"FUOCO YANG", "ListFuocoYang"},
    {"LEGNO YIN", "ListlegnoYin"},     {"LEGNO YANG", "ListLegnoYang"},
    {"ACQUA YIN", "ListAcquaYin"},     {"ACQUA YANG", "TextAcquaYang"},
};

QString readPanel(const QString &panel)
{
    QFile file(QStringLiteral(":/panels/") + panel + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

const ElementType &elementType(int index)
{
    return kTypes[index];
}

int elementTypeIndex(const QString &key)
{
    for (int i = 0; i < kElementPanelCount; ++i)
        if (key == QLatin1String(kTypes[i].matchText))
            return i;
    return -1;
}

QStringList panelRows(const QString &panel)
{
    QString text = readPanel(panel);
    if (text.isEmpty())
        return {};
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QString panelText(const QString &panel)
{
    QString text = readPanel(panel);
    // Every line ends with CR LF, whatever the stored file uses.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace archive
