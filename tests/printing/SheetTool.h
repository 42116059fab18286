#pragma once
// Running virenta-sheet as a user does, with settings of the test's own:
// an association whose name and address no default carries, so a footer
// that shows them shows what the settings say.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace sheettool {

inline const QString kAssociation = QStringLiteral("Associazione «Erbe di prova» per lo studio delle piante");
inline const QString kAddress = QStringLiteral("Piazza delle Prove 7 - 40100 Collaudo (BO) - Tel. 051 1234567");

struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

// A home of the test's own: XDG_CONFIG_HOME holds Verbenia/Virenta.ini.
class Home {
public:
    Home();
    QProcessEnvironment environment() const;
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

Run run(const Home &home, const QStringList &args, const QByteArray &input = {});

// The demo archive the build writes beside the program.
QString demoContentDir();
QString demoDatabase();

} // namespace sheettool
