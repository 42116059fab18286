// The plant window: construction, data binding, life cycle and the three
// hot spots that lead to other windows.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ContentPaths.h"
#include "archive/PageOpener.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "archive/SearchQuery.h"
#include "archive/Widgets.h"
#include "pictures/Pictures.h"
#include "platform/config/Settings.h"
#include "platform/jet/DataSource.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/Services.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace archive {

PlantWindow::PlantWindow(QWidget *parent)
    : shell::PictureWindow(Id, pictures::path(QString::fromLatin1(plantWindowLayout().picture)), false, parent)
    , m_contentDir(config::Settings::contentDirectory())
{
    setWindowTitle(QStringLiteral("Elenco Piante "));
    setMouseTracking(true);
    // It takes the place of the centred main menu.
    centerOnScreen();

    Data1 = new jet::DataSource(this);
    Data1->setObjectName(QStringLiteral("Data1"));

    buildSheet();
    buildCentralPanel();
    buildSearchPanel();
    buildElementPanels();
    buildHotSpots();
    buildPhotoAndPage();
    setStackingOrder();
    setTabOrder();
    bindFieldBoxes();
    connectHandlers();

    // The hosted control: its library is loaded with the window.
    m_file = std::make_unique<PageOpener>();
    File = m_file.get();
}

PlantWindow::~PlantWindow() = default;

void PlantWindow::bindFieldBoxes()
{
    DBList1->bind(Data1, QStringLiteral("Nomelatino"));
    // A long text the file cannot give (its page damaged) comes back empty
    // from the cursor: the window says so in one message rather than
    // showing the plant short.
    connect(Data1, &jet::DataSource::failed, this, [this](const QString &message) { m_readFailure = message; });
    // Bound boxes show the current row's field whenever the cursor moves,
    // empty text when it stands on no row.
    auto fill = [this] {
        const jet::Recordset &rs = Data1->recordset();
        const bool onRow = rs.hasCurrentRow();
        for (FieldBox *box : txtfields)
            box->setText(onRow ? rs.text(box->dataField()) : QString());
    };
    connect(Data1, &jet::DataSource::moved, this, [this, fill] {
        m_readFailure.clear();
        fill();
        reportReadFailure();
    });
    connect(Data1, &jet::DataSource::refreshed, this, [this, fill] {
        m_readFailure.clear();
        fill();
        DBList1->Refresh();
        reportReadFailure();
    });
}

void PlantWindow::reportReadFailure()
{
    if (!m_readFailure.isEmpty())
        showMessage(std::exchange(m_readFailure, QString()), QMessageBox::Warning);
}

void PlantWindow::connectHandlers()
{
    for (FieldBox *box : txtfields) {
        connect(box, &FieldBox::clicked, this, &PlantWindow::txtfields_Click);
        connect(box, &FieldBox::mouseMoved, this, &PlantWindow::txtfields_MouseMove);
        connect(box, &FieldBox::keyDown, this, &PlantWindow::txtfields_KeyDown);
        connect(box, &FieldBox::keyTyped, this, &PlantWindow::txtfields_KeyPress);
    }
    for (int i = 1; i < kFieldCount; ++i) {
        connect(Lbllabels[i], &shell::HotSpot::clicked, this, [this, i] { Lbllabels_Click(i); });
        Lbllabels[i]->installEventFilter(this); // pointer moves
    }
    connect(DBList1, &PlantList::clicked, this, &PlantWindow::DBList1_Click);
    connect(DBList1, &PlantList::doubleClicked, this, &PlantWindow::DBList1_DblClick);
    connect(DBList1, &PlantList::keyPressed, this, &PlantWindow::DBList1_KeyPress);

    for (int i = 0; i < 2; ++i)
        connect(Precedente[i], &shell::HotSpot::clicked, this, [this, i] { Precedente_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(Label3[i], &shell::HotSpot::clicked, this, [this, i] { Label3_Click(i); });
    connect(Label4, &shell::HotSpot::clicked, this, &PlantWindow::Label4_Click);
    connect(Label7, &shell::HotSpot::clicked, this, &PlantWindow::Label7_Click);
    connect(Label1, &shell::HotSpot::clicked, this, &PlantWindow::Label1_Click);
    connect(Label8, &shell::HotSpot::clicked, this, &PlantWindow::Label8_Click);

    connect(CmdRicerca, &QPushButton::clicked, this, &PlantWindow::CmdRicerca_Click);
    connect(Commandchiudi, &QPushButton::clicked, this, &PlantWindow::Commandchiudi_Click);
    connect(CmdReset, &QPushButton::clicked, this, &PlantWindow::CmdReset_Click);
    for (int i = 0; i < 5; ++i)
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
    for (int i = ByLatinName; i <= ByActivePrinciples; ++i)
        connect(opt[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                prepareChosenField();
        });
    connect(Text1, &QLineEdit::textChanged, this, &PlantWindow::Text1_Change);
    Text1->installEventFilter(this); // clicks into the first word box

    connect(Command1, &shell::PictureBox::clicked, this, &PlantWindow::Command1_Click);
    connect(Picture1, &shell::PictureBox::clicked, this, &PlantWindow::Picture1_Click);
    connect(Picture1, &shell::PictureBox::keyPressed, this, &PlantWindow::Picture1_KeyPress);
    RichTextBox1->viewport()->installEventFilter(this); // a click hides it

    // Passive controls: a click on them is not a click on the window.
    auto *sink = new ClickSink(this);
    for (QWidget *w : std::initializer_list<QWidget *>{Lbllabels.header, Label2, Label5, Frame1, Picture2})
        w->installEventFilter(sink);
}

bool PlantWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int i = 1; i < kFieldCount; ++i)
            if (watched == Lbllabels[i] && Lbllabels[i]->isEnabled()) {
                Lbllabels_MouseMove(i);
                event->accept();
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == Text1 && mouse->button() == Qt::LeftButton)
            Text1_Click();
        if (watched == RichTextBox1->viewport() && mouse->button() == Qt::LeftButton)
            RichTextBox1_Click();
    }
    return shell::PictureWindow::eventFilter(watched, event);
}

void PlantWindow::mouseMoveEvent(QMouseEvent *e)
{
    shell::PictureWindow::mouseMoveEvent(e);
    // Only the bare surface counts, or a control that is switched off.
    QWidget *under = childAt(e->position().toPoint());
    if (!under || !under->isEnabled())
        Form_MouseMove();
}

void PlantWindow::showMessage(const QString &text, QMessageBox::Icon icon)
{
    shell::MsgBox(this, text, icon);
}

void PlantWindow::hideStartupWindow()
{
    shell::Windows &windows = shell::Windows::instance();
    if (QWidget *splash = windows.get(shell::WindowId::Splash); splash && splash->isVisible())
        windows.hide(shell::WindowId::Splash);
}

// ---- life cycle ----------------------------------------------------------

void PlantWindow::Form_Load()
{
    Data1->DatabaseName = databasePath(m_contentDir);
    Data1->Connect = QStringLiteral(";PWD=") + config::Settings::load().databasePassword;
    Data1->RecordSource = QString::fromLatin1(kQueryAllAtLoad);
    // The data source opens by itself once the settings are in place.
    if (!Data1->open()) {
        DBList1->Refresh();
        showMessage(Data1->lastError(), QMessageBox::Warning);
    }
}

void PlantWindow::Form_Activate()
{
    MostraScheda();
    MostraConteggio();
    CreaOle();
    txtfields[4]->show();
    const jet::Recordset &rs = Data1->recordset();
    if (rs.hasCurrentRow())
        txtfields[1]->setText(rs.text(QStringLiteral("Nomevolgare")).toUpper());
}

void PlantWindow::Form_Unload()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void PlantWindow::Label7_Click()
{
    // Leave: hidden, not closed; the main menu comes back.
    hide();
    shell::Windows::instance().show(shell::WindowId::MainMenu);
}

bool PlantWindow::closeRequested()
{
    Label7_Click();
    return false;
}

void PlantWindow::Label1_Click()
{
    shell::Windows &windows = shell::Windows::instance();
    if (QWidget *menu = windows.get(shell::WindowId::AssociationMenu); menu && menu->isVisible()) {
        windows.hide(shell::WindowId::AssociationMenu);
        return;
    }
    windows.close(Id);
    windows.show(shell::WindowId::AssociationMenu);
}

void PlantWindow::Label8_Click()
{
    shell::Windows::instance().show(shell::WindowId::CreditsWindow);
}

} // namespace archive
