// scartino-call: a small container for the Scartino control. It loads the
// library through the component layer exactly as the program does, sets
// properties, calls one member by name and prints the result.
//
//   scartino-call [MEMBER=VALUE ...] MEMBER [ARGS...]
//   scartino-call --register [LIBRARY] | --unregister [LIBRARY]
//   scartino-call --list
#include "platform/component/ComponentHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A small host that creates the control from its class id and library through the component layer.
// It then registers or unregisters a library, lists the members from the control's type
// description, or applies NAME=VALUE property writes in order and calls one method or property
// read. Any non-empty result is printed. Exit code 2 means a usage error, 1 a failure from the
// component layer or from writing output, and 0 success. main checks after run that everything
// printed actually reached standard output.
const char *const ScartinoClassId = "{E94E33D2-4865-11D4-9E89-99E09B06C83E}";
const char *const LibraryFile = "libScartino.so";

QTextStream &out()
{
    // All output goes through this one stream, so the flush in outputWritten covers everything
    // that was printed.
    static QTextStream s(stdout);
    return s;
}

// Whether everything printed reached standard output (a full disk, a
// closed pipe or /dev/full fail only when the buffers are written out).
bool outputWritten()
{
    out().flush();
    // The QTextStream is flushed into C stdio first and then stdio is flushed; ferror also catches
    // errors from earlier writes.
    return out().status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

void help()
{
    out() << "Usage: scartino-call [MEMBRO=VALORE ...] MEMBRO [ARGOMENTI...]\n"
             "  or:  scartino-call --register [LIBRERIA] | --unregister [LIBRERIA]\n"
             "  or:  scartino-call --list\n"
             "Carica il controllo Scartino come fa Virenta, imposta le proprietà date,\n"
             "chiama un membro e ne stampa il risultato.\n"
             "\n"
             "Options:\n"
             "  --register [LIBRERIA]    registra la libreria per l'utente (predefinita: quella\n"
             "                           accanto al programma, altrimenti quella installata)\n"
             "  --unregister [LIBRERIA]  ne toglie la registrazione\n"
             "  --list                   elenca i membri del controllo con i loro identificativi\n"
             "  -h, --help               mostra questo aiuto\n"
             "  -v, --version            mostra la versione\n";
}

int usage()
{
    err() << "uso: scartino-call [MEMBRO=VALORE ...] MEMBRO [ARGOMENTI...]\n"
             "     scartino-call --register [LIBRERIA] | --unregister [LIBRERIA]\n"
             "     scartino-call --list" << Qt::endl;
    return 2;
}

// The library to register when none is named: the one beside the program
// (a build tree), else the installed one.
QString defaultLibrary()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(QLatin1String(LibraryFile));
    if (QFileInfo::exists(beside))
        return beside;
    // filePath keeps an absolute folder unchanged and resolves a relative one against the program
    // folder; cleanPath then collapses any ".." parts.
    return QDir::cleanPath(programFolder.filePath(QLatin1String(component::InstalledLibraryFolder) +
                                                  QLatin1Char('/') + QLatin1String(LibraryFile)));
}

QString typeName(component::ParamType type)
{
    switch (type) {
    case component::ParamType::None: return QStringLiteral("nessuno");
    case component::ParamType::Text: return QStringLiteral("testo");
    case component::ParamType::Int32: return QStringLiteral("intero");
    case component::ParamType::Variant: return QStringLiteral("variant");
    }
    // Reached only for a value outside the listed enumerators; it gives an empty name.
    return {};
}

QString kindName(component::InvokeKind kind)
{
    switch (kind) {
    case component::InvokeKind::Method: return QStringLiteral("metodo");
    case component::InvokeKind::PropertyGet: return QStringLiteral("lettura");
    case component::InvokeKind::PropertyPut: return QStringLiteral("scrittura");
    }
    return {};
}

void listMembers(const component::TypeDesc &desc)
{
    out() << desc.name << ' ' << desc.iid.toString() << '\n';
    for (int i = 0; i < desc.memberCount; ++i) {
        const component::MemberDesc &m = desc.members[i];
        QStringList params;
        for (int p = 0; p < m.paramCount; ++p)
            params << QStringLiteral("%1%2 %3")
                          .arg(m.params[p].byRef ? QStringLiteral("ByRef ") : QString(),
                               QString::fromLatin1(m.params[p].name), typeName(m.params[p].type));
        // The id is printed as eight zero-padded hex digits (id 3 gives 0x00000003), followed by
        // the kind, the name, the parameters and the result type.
        out() << QStringLiteral("0x%1 %2 %3(%4) -> %5\n")
                     .arg(static_cast<std::uint32_t>(m.id), 8, 16, QLatin1Char('0'))
                     .arg(kindName(m.kind), QString::fromLatin1(m.name), params.join(QStringLiteral(", ")),
                          typeName(m.result));
    }
}

// Prints the outcome of a call; returns the exit code.
int report(const QString &member, const component::CallResult &r)
{
    if (r.ok()) {
        // An empty result prints nothing, so a call with no result leaves standard output empty.
        if (!r.value.isEmpty())
            out() << r.value.toText() << '\n';
        return 0;
    }
    // An exception carries the control's own message; any other failure is described from its
    // result code under the member's name.
    if (r.hr == component::hr::Exception)
        err() << r.message() << Qt::endl;
    else
        err() << member << ": " << component::describeResult(r.hr) << Qt::endl;
    return 1;
}

int run(QStringList args)
{
    // Help and version are recognised only as the first argument.
    if (!args.isEmpty() && (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"))) {
        help();
        return 0;
    }
    if (!args.isEmpty() && (args.first() == QLatin1String("--version") || args.first() == QLatin1String("-v"))) {
        out() << "scartino-call " VIRENTA_VERSION "\n";
        return 0;
    }
    if (args.isEmpty())
        return usage();

    if (args.first() == QLatin1String("--register") || args.first() == QLatin1String("--unregister")) {
        // At most one library may follow the switch; without one, defaultLibrary chooses it.
        if (args.size() > 2)
            return usage();
        const QString library = args.size() == 2 ? args[1] : defaultLibrary();
        QString error;
        const bool reg = args.first() == QLatin1String("--register");
        const component::HResult r = reg ? component::registerServer(library, &error)
                                          : component::unregisterServer(library, &error);
        if (component::failed(r)) {
            // The message printed is whatever the register or unregister call placed in error.
            err() << error << Qt::endl;
            return 1;
        }
        return 0;
    }

    const component::Guid clsid = *component::Guid::parse(QString::fromLatin1(ScartinoClassId));
    QString error;
    component::Object control = component::createObject(clsid, &error, QLatin1String(LibraryFile));
    if (!control) {
        err() << error << Qt::endl;
        return 1;
    }
    const component::TypeDesc *desc = control.typeInfo();
    if (!desc) {
        err() << "Il controllo non descrive la propria interfaccia\n";
        return 1;
    }
    // Listing comes after the control is created, because it reads the live type description;
    // --list therefore fails when the library cannot be loaded.
    if (args.first() == QLatin1String("--list")) {
        listMembers(*desc);
        return 0;
    }

    // Property writes first, in the order given.
    while (!args.isEmpty() && args.first().contains(QLatin1Char('='))) {
        const QString assignment = args.takeFirst();
        const qsizetype eq = assignment.indexOf(QLatin1Char('='));
        const QString name = assignment.left(eq);
        const component::MemberDesc *m = desc->find(name, component::InvokeKind::PropertyPut);
        if (!m) {
            err() << "Proprietà non scrivibile: " << name << Qt::endl;
            return 2;
        }
        const int code = report(name, control.invoke(m->id, {component::Variant(assignment.mid(eq + 1))},
                                                     component::InvokeKind::PropertyPut));
        if (code != 0)
            return code;
    }
    // With only assignments given, the run ends after the writes with code 0.
    if (args.isEmpty())
        return 0;

    const QString name = args.takeFirst();
    // A method is looked up first, so a name that is both a method and a readable property
    // resolves to the method.
    const component::MemberDesc *m = desc->find(name, component::InvokeKind::Method);
    if (!m)
        m = desc->find(name, component::InvokeKind::PropertyGet);
    if (!m) {
        err() << "Membro sconosciuto: " << name << Qt::endl;
        return 2;
    }
    // The argument count must match exactly, since no parameter is optional here.
    if (args.size() != m->paramCount) {
        err() << QStringLiteral("%1 vuole %2 argomenti, ne sono stati dati %3\n")
                     .arg(QString::fromLatin1(m->name))
                     .arg(m->paramCount)
                     .arg(args.size());
        return 2;
    }
    // By-reference arguments point into this list, which outlives the call.
    QStringList texts = args;
    std::vector<component::Variant> values;
    for (int i = 0; i < m->paramCount; ++i) {
        const component::ParamDesc &p = m->params[i];
        // Int32 is tested first, so an integer parameter takes this branch whatever byRef says.
        // "12" passes, while "1.5" or "x" gives code 2.
        if (p.type == component::ParamType::Int32) {
            bool ok = false;
            const int value = texts[i].toInt(&ok);
            if (!ok) {
                err() << "Argomento " << p.name << " non intero: " << texts[i] << Qt::endl;
                return 2;
            }
            values.emplace_back(value);
        } else if (p.byRef) {
            values.push_back(component::Variant::byRef(&texts[i]));
        } else {
            values.emplace_back(texts[i]);
        }
    }
    // The outcome is reported under the member's declared name, not under the spelling typed on
    // the command line.
    return report(QString::fromLatin1(m->name), control.invoke(m->id, std::move(values), m->kind));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int code = run(app.arguments().mid(1));
    // errno is reset so that a value left over from earlier calls is not blamed on the final
    // flush.
    errno = 0;
    if (!outputWritten()) {
        const QString reason = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
        err() << (reason.isEmpty() ? QStringLiteral("Impossibile scrivere il risultato.")
                                   : QStringLiteral("Impossibile scrivere il risultato: %1.").arg(reason))
              << Qt::endl;
        // A nonzero code from run is kept; a run that succeeded becomes 1 when its output was
        // lost.
        return code != 0 ? code : 1;
    }
    return code;
}
