#pragma once
// Every case starts from nothing: the program's windows registered with a
// stand-in for the plant window, the desktop's services replaced by the
// fake (message boxes, links and the end of the program recorded instead
// of happening, no removable media), and a content directory that holds the
// installed documents (so the splash finds its content).
#include "FakeServices.h"
#include "ShellTestSupport.h"
#include "app/ProgramWindows.h"
#include "platform/os/FontSubstitutes.h"
#include "platform/config/Settings.h"
#include "shell/kit/PictureWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace shelltest {

class PlantWindowStandIn : public shell::PictureWindow {
    Q_OBJECT
public:
    static constexpr shell::WindowId Id = shell::WindowId::PlantWindow;
    PlantWindowStandIn() : PictureWindow(Id, QString()) {}
};

struct ShellFixture {
    fixtures::FakeServices services;
    QTemporaryDir content;

    void setUp()
    {
        static bool registered = false;
        if (!registered) {
            app::registerProgramWindows();
            shell::Windows::instance().registerWindow<PlantWindowStandIn>();
            os::installFontSubstitutes();
            registered = true;
        }
        QDir(content.path()).mkpath(QStringLiteral("html"));
        QFile marker(content.path() + QStringLiteral("/html/acqua.rtf"));
        if (marker.open(QIODevice::WriteOnly))
            marker.write("{\\rtf1 Acqua}");
        config::Settings::setContentDirOverride(content.path());
        services.media.clear();
    }

    void tearDown()
    {
        shell::Windows::instance().destroyAll();
        settle();
        services.clear();
        config::Settings::setContentDirOverride(QString());
    }
};

} // namespace shelltest
