#pragma once
// The plant window: plant list, plant sheet, search panel, element panels,
// photo and page button over one 800 x 600 picture. Controls are named as
// the window's design names them, control arrays are indexed; they and the
// form-level variables are the window's own, reached from outside only by
// the tests, through PlantWindowTestAccess.
#include "archive/plantwindow/ViewStates.h"
#include "shell/kit/PictureWindow.h"

#include <QMessageBox>
#include <QVariant>
#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace jet {
class DataSource;
}
namespace richtext {
class RichTextView;
}
namespace shell {
class HotSpot;
class PictureBox;
}

namespace archive {

class FieldBox;
class PlantList;
class PanelTextBox;
class PageOpener;

inline constexpr int kFieldCount = 15;

// Lbllabels: (0) is the header line of the central panel, a plain label;
// (1) to (14) are the hot spots over the painted field captions.
struct CaptionLabels {
    QLabel *header = nullptr;
    std::array<shell::HotSpot *, kFieldCount> spots{}; // spots[0] stays empty
    shell::HotSpot *operator[](int index) const { return spots[index]; }
};

// The controls and the form-level variables of the plant window.
struct PlantWindowControls {
    jet::DataSource *Data1 = nullptr;
    std::array<FieldBox *, kFieldCount> txtfields{};
    CaptionLabels Lbllabels;
    PlantList *DBList1 = nullptr;

    QFrame *Frame1 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text3 = nullptr;
    std::array<QRadioButton *, 5> opt{};
    std::array<QCheckBox *, 2> Check1{};
    QPushButton *CmdRicerca = nullptr;
    QPushButton *Commandchiudi = nullptr;
    QPushButton *CmdReset = nullptr;

    shell::PictureBox *Picture1 = nullptr;
    shell::PictureBox *Picture2 = nullptr;
    shell::PictureBox *Command1 = nullptr;
    QLabel *Label2 = nullptr;
    richtext::RichTextView *RichTextBox1 = nullptr;
    PageOpener *File = nullptr; // the hosted file utility control

    std::array<shell::HotSpot *, 5> Label3{};
    std::array<shell::HotSpot *, 2> Precedente{};
    shell::HotSpot *Label4 = nullptr;
    shell::HotSpot *Label7 = nullptr;
    shell::HotSpot *Label1 = nullptr;
    shell::HotSpot *Label8 = nullptr;

    QListWidget *ListTerraYin = nullptr;
    QListWidget *ListTerraYang = nullptr;
    QListWidget *ListMetalloYin = nullptr;
    QListWidget *ListMetalloYang = nullptr;
    QListWidget *ListFuocoYin = nullptr;
    QListWidget *ListFuocoYang = nullptr;
    QListWidget *ListlegnoYin = nullptr;
    QListWidget *ListLegnoYang = nullptr;
    QListWidget *ListAcquaYin = nullptr;
    PanelTextBox *TextAcquaYang = nullptr;
    // The ten panels in the order of the element types.
    std::array<QWidget *, 10> elementPanels() const;

    // Form-level variables, shared by handlers of several concerns.
    QVariant Textole;
    QString NomePagina;
    QString ElementoScelto;
};

class PlantWindow : public shell::PictureWindow, private PlantWindowControls {
    Q_OBJECT
public:
    static constexpr shell::WindowId Id = shell::WindowId::PlantWindow;

    explicit PlantWindow(QWidget *parent = nullptr);
    ~PlantWindow() override;

    // Defined by the tests: the controls as the handlers see them.
    friend struct PlantWindowTestAccess;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool closeRequested() override; // as Uscita: hidden, the main menu back
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    // ---- procedures ----
    void MostraElenco();
    void LiberaPannello();
    void ChiudiList();
    void ApriFoto();
    void ChiudiFoto();
    void MostraScheda();
    void MostraConteggio();
    void CreaOle();
    void MostraLegenda();

    // ---- window handlers ----
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Click() override;
    void Form_Unload() override;

    // ---- control handlers ----
    void DBList1_Click(const QString &text);
    void DBList1_DblClick();
    void DBList1_KeyPress();
    void Lbllabels_Click(int index);
    void Precedente_Click(int index);
    void Label4_Click();
    void Label7_Click();
    void Label1_Click();
    void Label8_Click();
    void CmdRicerca_Click();
    void Commandchiudi_Click();
    void CmdReset_Click();
    void opt_Click(int index);
    void prepareChosenField();
    void Text1_Change();
    void Text1_Click();
    void txtfields_Click(int index);
    void Label3_Click(int index);
    void Command1_Click();
    void RichTextBox1_Click();
    void Picture1_Click();
    void Picture1_KeyPress();
    void txtfields_MouseMove(int index);
    void Lbllabels_MouseMove(int index);
    void Form_MouseMove();
    void txtfields_KeyDown(int index);
    void txtfields_KeyPress(int index);

    // ---- building ----
    void buildSheet();
    void buildCentralPanel();
    void buildSearchPanel();
    void buildElementPanels();
    void buildHotSpots();
    void buildPhotoAndPage();
    void setStackingOrder();
    void setTabOrder();
    void connectHandlers();
    void bindFieldBoxes();

    // Applies a change of view (ViewStates.h); chosen is the index a
    // change may leave to its procedure.
    void applyView(view::Change change, int chosen = 0);
    QWidget *part(view::Part part, int index) const;

    // Photo view of the list's double click (withPageButton) or key press.
    void openPhotoFromList(bool withPageButton);
    // Steps 1 to 6 of the photo view.
    enum class PhotoStep { NotShown, Opened, AlreadyOn };
    PhotoStep openPhoto(bool withPageButton);
    void hideStartupWindow();
    void showMessage(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);
    void reportReadFailure(); // the message of a value that could not be read, if any

    QString m_contentDir; // the content directory the window reads from
    QString m_readFailure; // why a value of the current row could not be read
    std::unique_ptr<PageOpener> m_file;
};

} // namespace archive
