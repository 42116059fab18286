#pragma once
// Opens the real plant window on a small database in a fresh content
// directory, as the program does, with the other windows of the program
// standing by as plain windows and the desktop's services replaced by the
// fake (message boxes and beeps recorded instead of shown).
#include "PlantWindowAccess.h"
#include "archive/Widgets.h"
#include "FakeServices.h"
#include "PlantFixtures.h"
#include "platform/config/Settings.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListWidget> // the element panels
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace harness {

using Plant = fixtures::Plant;
using archive::Field;
using archive::PlantWindowControls;
using shell::WindowId;

class PlantWindow {
public:
    // Writes the plants into <dir>/Fogliopriprova.mdb and opens the window.
    explicit PlantWindow(const QVector<Plant> &plants)
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path();
        QDir(m_root).mkpath(QStringLiteral("html"));
        QDir(m_root).mkpath(QStringLiteral("jpg"));
        QString error;
        QVERIFY2(fixtures::writePlantDb(m_root + QStringLiteral("/Fogliopriprova.mdb"), plants,
                                        fixtures::kDefaultPassword, &error),
                 qPrintable(error));
        config::Settings::setContentDirOverride(m_root);
        registerStandIns();
        shell::Windows::instance().registerWindow<archive::PlantWindow>();
    }

    ~PlantWindow()
    {
        shell::Windows::instance().destroyAll();
        config::Settings::setContentDirOverride(QString());
    }

    // Shows the window through the registry and waits for its activation.
    archive::PlantWindow *open()
    {
        shell::Windows::instance().show(WindowId::PlantWindow);
        w = shell::Windows::instance().as<archive::PlantWindow>();
        c = w ? &archive::PlantWindowTestAccess::controls(*w) : nullptr;
        if (w && !QTest::qWaitForWindowActive(w))
            qWarning("the plant window did not become active");
        return w;
    }

    QString root() const { return m_root; }

    void writeFile(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(m_root + QLatin1Char('/') + relative);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void writePhoto(const QString &name, const QSize &size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x30, 0x80, 0x30));
        QVERIFY(image.save(m_root + QStringLiteral("/jpg/") + name + QStringLiteral(".jpg"), "JPG"));
    }

    // ---- acting as the user ----
    // The place of a line of the plant list in its viewport, scrolled into view.
    QPoint linePlace(int row)
    {
        const QModelIndex line = c->plantList->model()->index(row, 0);
        if (!line.isValid())
            return QPoint(-1, -1);
        c->plantList->scrollTo(line);
        return c->plantList->visualRect(line).center();
    }
    void clickLine(int row)
    {
        const QPoint at = linePlace(row);
        QVERIFY(at.x() >= 0);
        QTest::mouseClick(c->plantList->viewport(), Qt::LeftButton, {}, at);
    }
    // Two presses and releases in quick succession through the window, as
    // the window system delivers a user's double click (the second press
    // becomes the double click, the second release follows it).
    void doubleClickLine(int row)
    {
        const QPoint at = linePlace(row);
        QVERIFY(at.x() >= 0);
        QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, c->plantList->viewport()->mapTo(w, at));
    }
    // The lines of the plant list, as its model gives them to the view.
    QStringList lines() const
    {
        QStringList shown;
        const QAbstractItemModel *model = c->plantList->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }
    int lineCount() const { return c->plantList->model()->rowCount(); }
    // The highlighted line, -1 for none.
    int highlightedLine() const
    {
        const QModelIndexList selected = c->plantList->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    static void click(QWidget *widget, QPoint at = QPoint(-1, -1))
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.x() < 0 ? widget->rect().center() : at);
    }
    // A click on the bare background picture.
    void clickSurface() { QTest::mouseClick(w, Qt::LeftButton, {}, kBareSurface); }
    void moveOverSurface() { QTest::mouseMove(w, kBareSurface); }
    QString header() const { return c->panelHeader->text(); }
    QString field(Field f) const { return c->fieldBoxes[f]->text(); }
    QStringList messageTexts() const { return services.messageTexts(); }

    // Windows the plant window shows, and how often each was shown.
    QStringList shown;
    fixtures::FakeServices services;
    QList<fixtures::FakeServices::Message> &messages = services.messages;
    int &beeps = services.beeps;
    archive::PlantWindow *w = nullptr;
    PlantWindowControls *c = nullptr; // w's controls

    static constexpr QPoint kBareSurface{300, 140};

private:
    void registerStandIns()
    {
        for (WindowId id : {WindowId::MainMenu, WindowId::AssociationMenu, WindowId::CreditsWindow, WindowId::ElementViewer,
                            WindowId::Splash}) {
            shell::Windows::instance().registerWindow(id, [this, id] {
                auto *stand = new QWidget;
                stand->setObjectName(shell::windowName(id));
                stand->resize(200, 100);
                stand->installEventFilter(new ShowRecorder(stand, &shown));
                return stand;
            });
        }
    }

    class ShowRecorder : public QObject {
    public:
        ShowRecorder(QObject *parent, QStringList *log) : QObject(parent), m_log(log) {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Show)
                m_log->append(o->objectName());
            return false;
        }
    private:
        QStringList *m_log;
    };

    QTemporaryDir m_dir;
    QString m_root;
};

// Plants sorted as the list shows them; the Latin names drive most tests.
inline QVector<Plant> samplePlants()
{
    return {
        {.ID = "1", .Nomevolgare = "millefoglio", .Nomelatino = "Achillea millefolium",
         .Famiglia = "Asteraceae", .Habitat = "prati aridi", .Sapore = "amaro",
         .Partiusate = "sommit\u00e0 fiorite", .Principiattivi = "azulene, achilleina",
         .Elementoprincipale = "Terra Yin", .Elementisecondari = "Metallo",
         .Proprieta = "tonico amaro, antinfiammatorio", .Indicazioni = "tosse e febbre",
         .Posologia = "infuso 2 volte al giorno", .TCM = "tonifica la Milza", .path = "achillea"},
        {.ID = "2", .Nomevolgare = "mais", .Nomelatino = "Zea mays", .Famiglia = "Poaceae",
         .Elementoprincipale = "acqua yang", .Proprieta = "diuretico", .Indicazioni = "cistite",
         .path = "zea"},
        {.ID = "3", .Nomevolgare = "rosmarino", .Nomelatino = "Rosmarinus officinalis",
         .Famiglia = "Lamiaceae", .Principiattivi = "canfora, cineolo", .Elementoprincipale = "FUOCO YANG",
         .Proprieta = "tonico, stimolante", .Indicazioni = "catarro e tosse", .path = ""},
        {.ID = "4", .Nomevolgare = "malva \u00e8 selvatica \u00e0", .Nomelatino = "Malva sylvestris",
         .Famiglia = "Malvaceae", .Elementoprincipale = "Metallo Yin",
         .Proprieta = "emolliente", .Indicazioni = "l'olio di malva per la tosse", .path = "malva"},
        {.ID = "5", .Nomevolgare = "timo", .Nomelatino = "Thymus vulgaris", .Famiglia = "Lamiaceae",
         .Principiattivi = "timolo", .Elementoprincipale = "Legno Yang", .Proprieta = "antisettico",
         .Indicazioni = "febbre", .path = "timo"},
        {.ID = "6", .Nomevolgare = "serpillo", .Nomelatino = "Thymus vulgaris", .Famiglia = "Lamiaceae",
         .Indicazioni = "tosse", .path = "serpillo"},
    };
}

} // namespace harness
