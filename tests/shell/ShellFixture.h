#pragma once
// Every case starts from nothing: the shell's windows registered, a stand-in
// for the plant window, message boxes, links and the end of the program
// recorded instead of happening, and a content directory that holds the
// installed documents (so the splash finds its content).
#include "ShellTestSupport.h"
#include "platform/desktop/Fonts.h"
#include "shell/Installation.h"
#include "shell/Messages.h"
#include "shell/Module1.h"
#include "shell/PictureWindow.h"
#include "shell/ShellWindows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace shelltest {

class PlantWindowStandIn : public shell::PictureWindow {
    Q_OBJECT
public:
    PlantWindowStandIn() : PictureWindow(QStringLiteral("frm_foglioprincipale"), QString()) {}
};

struct ShellFixture {
    QStringList messages;
    QStringList links;
    int ends = 0;
    QTemporaryDir content;

    void setUp()
    {
        static bool registered = false;
        if (!registered) {
            shell::registerShellWindows();
            shell::Windows::instance().registerWindow(QStringLiteral("frm_foglioprincipale"),
                                                      [] { return new PlantWindowStandIn; });
            desktop::installFontSubstitutes();
            registered = true;
        }
        QDir(content.path()).mkpath(QStringLiteral("html"));
        QFile marker(content.path() + QStringLiteral("/html/acqua.rtf"));
        if (marker.open(QIODevice::WriteOnly))
            marker.write("{\\rtf1 Acqua}");
        shell::firstRunSystem() = shell::FirstRunSystem::standard();
        const QString dir = content.path();
        shell::firstRunSystem().programFolder = [dir] { return dir; };
        shell::firstRunSystem().mediaCandidates = [] { return QStringList(); };
        shell::setMessageHandler([this](QWidget *, const QString &text) { messages << text; });
        shell::setLinkOpener([this](QWidget *, const QString &target) { links << target; });
        shell::Windows::instance().setEndHandler([this] { ++ends; });
    }

    void tearDown()
    {
        shell::Windows::instance().destroyAll();
        settle();
        messages.clear();
        links.clear();
        ends = 0;
    }
};

} // namespace shelltest
