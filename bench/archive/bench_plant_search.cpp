// A three-word search through the plant window on a 10,000-plant database,
// timed from the click on "Ricerca" to the result list on screen, beside
// the same selection made by mdb-export piped into grep, in one run.
//
//   bench_plant_search [--plants N] [--runs R]
//
// The database is written by virenta-benchdb into a temporary folder. The
// window runs on the platform in force (offscreen when there is no display).
#include "FakeServices.h"
#include "PlantWindowAccess.h"
#include "archive/Widgets.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/Settings.h"
#include "platform/jet/DataSource.h"
#include "shell/HotSpot.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void fillSearch(archive::PlantWindowControls *c)
{
    QTest::mouseClick(c->Label4, Qt::LeftButton);
    QLineEdit *boxes[3] = {c->Text1, c->Text2, c->Text3};
    const char *words[3] = {"tosse", "febbre", "catarro"};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->clear();
        QTest::mouseClick(boxes[i], Qt::LeftButton);
        QTest::keyClicks(boxes[i], QString::fromLatin1(words[i]));
    }
    QTest::mouseClick(c->opt[2], Qt::LeftButton, {}, QPoint(6, 8));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    desktop::installFontSubstitutes();
    int plants = 10000;
    int runs = 7;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--plants"))
            plants = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }

    QTemporaryDir dir;
    const QString db = dir.path() + QStringLiteral("/Fogliopriprova.mdb");
    const QString benchdb = QStringLiteral(VIRENTA_BENCHDB_TOOL);
    if (QProcess::execute(benchdb, {QStringLiteral("--out"), db, QStringLiteral("--plants"), QString::number(plants)}) != 0) {
        std::fprintf(stderr, "virenta-benchdb non ha scritto il database\n");
        return 1;
    }
    desktop::Settings::setContentDirOverride(dir.path());
    // Message boxes are recorded, not shown: nobody is there to close them.
    fixtures::FakeServices services;
    using shell::WindowId;
    for (WindowId id : {WindowId::Frm_Main, WindowId::Form2, WindowId::FormSviluppo, WindowId::VideaElementi,
                        WindowId::Form3})
        shell::Windows::instance().registerWindow(id, [] { return new QWidget; });
    shell::Windows::instance().registerWindow<archive::frm_foglioprincipale>();

    // Opening the window: load, open the data source, list every plant.
    QElapsedTimer t;
    t.start();
    shell::Windows::instance().show(WindowId::frm_foglioprincipale);
    auto *w = shell::Windows::instance().as<archive::frm_foglioprincipale>();
    if (!w || !QTest::qWaitForWindowActive(w)) {
        std::fprintf(stderr, "la finestra delle piante non si apre\n");
        return 1;
    }
    archive::PlantWindowControls *c = &archive::PlantWindowTestAccess::controls(*w);
    w->repaint();
    const double openMs = t.nsecsElapsed() / 1e6;
    const QString listed = c->Lbllabels.header->text();

    std::vector<double> search, listAll, click;
    QString found;
    for (int r = 0; r < runs; ++r) {
        fillSearch(c);
        t.restart();
        QTest::mouseClick(c->CmdRicerca, Qt::LeftButton);
        w->repaint(); // the result list drawn
        search.push_back(t.nsecsElapsed() / 1e6);
        found = c->Lbllabels.header->text();

        // A click on a line of the result.
        QListWidgetItem *item = c->DBList1->item(c->DBList1->count() / 2);
        t.restart();
        QTest::mouseClick(c->DBList1->viewport(), Qt::LeftButton, {}, c->DBList1->visualItemRect(item).center());
        w->repaint();
        click.push_back(t.nsecsElapsed() / 1e6);

        // Back to every plant ("Elenca tutte le Piante").
        QTest::mouseClick(c->Label4, Qt::LeftButton);
        QTest::mouseClick(c->CmdReset, Qt::LeftButton);
        t.restart();
        QTest::mouseClick(c->CmdRicerca, Qt::LeftButton);
        w->repaint();
        listAll.push_back(t.nsecsElapsed() / 1e6);
    }

    // The same selection outside the program: mdb-export piped into grep.
    std::vector<double> peer;
    QString peerCount;
    for (int r = 0; r < runs; ++r) {
        QProcess sh;
        t.restart();
        sh.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("mdb-export \"$1\" foglioprincipale | grep -c -i -E 'tosse|febbre|catarro'"),
                  QStringLiteral("sh"), db});
        sh.waitForFinished(-1);
        peer.push_back(t.nsecsElapsed() / 1e6);
        peerCount = QString::fromLatin1(sh.readAllStandardOutput()).trimmed();
    }

    std::printf("Plant window, %d plants, %d runs (median wall time)\n", plants, runs);
    std::printf("  open window and list all         %8.1f ms   (%s)\n", openMs, qPrintable(listed));
    std::printf("  three-word search, click to list %8.1f ms   (%s)\n", median(search), qPrintable(found));
    std::printf("  click on a result line           %8.1f ms\n", median(click));
    std::printf("  list all plants again            %8.1f ms\n", median(listAll));
    std::printf("  peer: mdb-export | grep -E       %8.1f ms   (%s lines)\n", median(peer), qPrintable(peerCount));
    for (const QString &text : services.messageTexts())
        std::fprintf(stderr, "messaggio: %s\n", qPrintable(text));
    shell::Windows::instance().destroyAll();
    return 0;
}
