/*
 * Gives a test a throwaway home directory whose settings file holds the test association's name
 * and address, and runs the built sheet program with that home in its environment, feeding it
 * standard input and collecting its exit code, output and errors. A Home must outlive each run
 * made with it, since its temporary directory holds the settings. The demo content paths come from
 * build-time macros.
 */
#include "SheetTool.h"

#include <QDir>
#include <QProcess>
#include <QSettings>

namespace sheettool {

Home::Home()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("config/Verbenia"));
    QSettings ini(m_dir.filePath(QStringLiteral("config/Verbenia/Virenta.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("association/fullName"), kAssociation);
    ini.setValue(QStringLiteral("association/address"), kAddress);
    // sync writes the file at once, before any run starts the program.
    ini.sync();
}

QProcessEnvironment Home::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables point into the temporary directory, so settings looked up under either land
    // on the file written above.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), m_dir.path());
    return env;
}

Run run(const Home &home, const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.setProcessEnvironment(home.environment());
    p.start(QStringLiteral(VIRENTA_SHEET), args);
    // Closing the write channel after the input means a program reading standard input sees its
    // end.
    p.write(input);
    p.closeWriteChannel();
    // After ten minutes the process is killed; the second wait collects it, and a killed or
    // crashed run reports exit code -1.
    if (!p.waitForFinished(600000))
        p.kill();
    p.waitForFinished();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString demoContentDir()
{
    return QStringLiteral(VIRENTA_CONTENT_DIR);
}

QString demoDatabase()
{
    return demoContentDir() + QStringLiteral("/Fogliopriprova.mdb");
}

} // namespace sheettool
