// With the keyboard alone, through the program's real windows: from the
// main menu to a plant's sheet and back, by Tab, the arrow keys, Return
// and Escape.
#include "FakeServices.h"
#include "PlantFixtures.h"
#include "app/ProgramWindows.h"
#include "platform/config/Settings.h"
#include "shell/kit/WindowRegistry.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using shell::WindowId;

namespace {

QString focusName()
{
    QAccessibleInterface *iface =
        QApplication::focusWidget() ? QAccessible::queryAccessibleInterface(QApplication::focusWidget()) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<nothing>");
}

QWidget *active()
{
    return QApplication::activeWindow();
}

// A key as the window system delivers it to the active window.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
{
    QVERIFY(active());
    QTest::keyClick(active()->windowHandle(), k, modifiers);
    QCoreApplication::processEvents();
}

// Tab until the named control has the focus; false after a whole round.
bool tabTo(const QString &name, int most = 40)
{
    for (int i = 0; i < most && focusName() != name; ++i)
        QTest::keyClick(active()->windowHandle(), Qt::Key_Tab);
    return focusName() == name;
}

QString sheetField(int index)
{
    QWidget *plants = shell::Windows::instance().get(WindowId::PlantWindow);
    auto *box = plants ? plants->findChild<QPlainTextEdit *>(QStringLiteral("txtfields(%1)").arg(index)) : nullptr;
    return box ? box->toPlainText() : QStringLiteral("<no box>");
}

} // namespace

class KeyboardPathTest : public QObject {
    Q_OBJECT
    fixtures::FakeServices m_services;
    QTemporaryDir m_content;

private slots:
    void initTestCase()
    {
        const QString root = m_content.path();
        QVERIFY(QDir(root).mkpath(QStringLiteral("html")));
        QFile marker(root + QStringLiteral("/html/acqua.rtf"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("{\\rtf1 Acqua}");
        marker.close();
        QString error;
        const QVector<fixtures::Plant> plants{
            {.ID = "1", .Nomevolgare = "millefoglio", .Nomelatino = "Achillea millefolium", .Famiglia = "Asteraceae"},
            {.ID = "2", .Nomevolgare = "malva", .Nomelatino = "Malva sylvestris", .Famiglia = "Malvaceae"},
            {.ID = "3", .Nomevolgare = "timo", .Nomelatino = "Thymus vulgaris", .Famiglia = "Lamiaceae"},
        };
        QVERIFY2(fixtures::writePlantDb(root + QStringLiteral("/Fogliopriprova.mdb"), plants,
                                        fixtures::kDefaultPassword, &error),
                 qPrintable(error));
        config::Settings::setContentDirOverride(root);
        app::registerProgramWindows();
    }
    void cleanupTestCase()
    {
        shell::Windows::instance().destroyAll();
        config::Settings::setContentDirOverride(QString());
    }

    void fromTheMenuToASheetAndBack()
    {
        shell::Windows &windows = shell::Windows::instance();
        windows.show(WindowId::MainMenu);
        QWidget *menu = windows.get(WindowId::MainMenu);
        QVERIFY(QTest::qWaitForWindowActive(menu));

        QVERIFY2(tabTo(QStringLiteral("Consultazione delle piante")), qPrintable(focusName()));
        key(Qt::Key_Return);
        QWidget *plants = windows.get(WindowId::PlantWindow);
        QVERIFY(plants && plants->isVisible());
        QVERIFY(!menu->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(plants));
        QCOMPARE(focusName(), QStringLiteral("Elenco Piante")); // the list
        QCOMPARE(sheetField(2), QStringLiteral("Achillea millefolium"));

        // The next plant's sheet, then its boxes one by one.
        key(Qt::Key_Down);
        QCOMPARE(sheetField(2), QStringLiteral("Malva sylvestris"));
        QCOMPARE(sheetField(3), QStringLiteral("Malvaceae"));
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Nome volgare"));
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Nome latino"));
        QCOMPARE(m_services.messageTexts(), QStringList());

        // Back to the menu through the painted exit button.
        QVERIFY2(tabTo(QStringLiteral("Uscita")), qPrintable(focusName()));
        key(Qt::Key_Return);
        QVERIFY(!plants->isVisible());
        QVERIFY(menu->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(menu));
        // The menu kept its focus for the keyboard's return.
        QCOMPARE(focusName(), QStringLiteral("Consultazione delle piante"));

        // And again, this time leaving with Escape from a painted button.
        key(Qt::Key_Space);
        QVERIFY(QTest::qWaitForWindowActive(plants));
        QCOMPARE(sheetField(2), QStringLiteral("Achillea millefolium")); // a return shows the first plant
        QCOMPARE(focusName(), QStringLiteral("Uscita")); // where the keyboard left the window
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("Associazione"));
        key(Qt::Key_Escape);
        QVERIFY(!plants->isVisible());
        QVERIFY(menu->isVisible());
        QCOMPARE(m_services.ends, 0);
    }
};

QTEST_MAIN(KeyboardPathTest)
#include "tst_keyboard_path.moc"
