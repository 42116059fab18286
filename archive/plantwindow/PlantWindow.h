#pragma once
// The plant window: plant list, plant sheet, search panel, element panels,
// photo and page button over one 800 x 600 picture. The controls and the
// state shared by several concerns are the window's own, reached from
// outside only by the tests, through PlantWindowTestAccess. Each control
// carries its design name as its object name (PlantWindowLayout.h maps
// the names to the members below).
#include "archive/PlantRecord.h"
#include "archive/SearchQuery.h"
#include "archive/plantwindow/ViewStates.h"
#include "shell/kit/PictureWindow.h"

#include <QMessageBox>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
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
class SheetContextMenu;

// The controls of the plant window and the state its concerns share.
struct PlantWindowControls {
    PlantWindowControls();
    ~PlantWindowControls();

    jet::DataSource *plantSource = nullptr; // the plants of the current result
    ByField<FieldBox *> fieldBoxes;         // the sheet: every field of the current plant
    QLabel *panelHeader = nullptr;          // the line above the central panel
    // Hot spots over the painted field captions; none for Field::Id.
    ByField<shell::HotSpot *> fieldCaptions;
    PlantList *plantList = nullptr;

    // The search panel and its controls.
    QFrame *searchPanel = nullptr;
    QLabel *searchInstruction = nullptr;
    std::array<QLineEdit *, 3> searchWords{};
    std::array<QRadioButton *, kSearchOptionCount> fieldOptions{}; // by SearchOption
    QCheckBox *orBox = nullptr;
    QCheckBox *andBox = nullptr;
    QPushButton *runSearchButton = nullptr;
    QPushButton *closeSearchButton = nullptr;
    QPushButton *resetSearchButton = nullptr;

    shell::PictureBox *photo = nullptr;
    shell::PictureBox *noPhotoNotice = nullptr;
    shell::PictureBox *pageButton = nullptr;
    QLabel *pageCaption = nullptr;                 // the page's name under the button
    richtext::RichTextView *unrollingBox = nullptr; // a short field's whole text under the pointer
    std::unique_ptr<PageOpener> pageOpener;         // the hosted control that opens pages

    // Hot spots over the painted buttons.
    std::array<shell::HotSpot *, 5> elementButtons{}; // Legno, Fuoco, Terra, Metallo, Acqua
    shell::HotSpot *previousButton = nullptr;
    shell::HotSpot *nextButton = nullptr;
    shell::HotSpot *searchPanelButton = nullptr; // "Ricerca": opens the search panel
    shell::HotSpot *exitButton = nullptr;
    shell::HotSpot *associationLogo = nullptr;
    shell::HotSpot *creditsLogo = nullptr;

    // The element panels, one per constitution type.
    QListWidget *earthYinList = nullptr;
    QListWidget *earthYangList = nullptr;
    QListWidget *metalYinList = nullptr;
    QListWidget *metalYangList = nullptr;
    QListWidget *fireYinList = nullptr;
    QListWidget *fireYangList = nullptr;
    QListWidget *woodYinList = nullptr;
    QListWidget *woodYangList = nullptr;
    QListWidget *waterYinList = nullptr;
    PanelTextBox *waterYangText = nullptr;
    // The ten panels in the order of the element types.
    std::array<QWidget *, 10> elementPanels() const;

    // The photo of the photo view: the photo's name on the sheet, then,
    // once the photo is shown, its file.
    QString photoFile;
    // The page the page button opens: the Latin name of the plant on the
    // sheet, or the "no page" page.
    QString pageName;
    // The main element whose legend was asked for, as the sheet shows it.
    QString chosenElement;
};

class PlantWindow : public shell::PictureWindow, private PlantWindowControls {
    Q_OBJECT
public:
    static constexpr shell::WindowId Id = shell::WindowId::PlantWindow;

    explicit PlantWindow(QWidget *parent = nullptr);
    ~PlantWindow() override;

    // Defined by the tests: the controls as the window's code sees them.
    friend struct PlantWindowTestAccess;

protected:
    bool event(QEvent *e) override; // an activation looks at the archive's file
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool closeRequested() override; // as the exit button: hidden, the main menu back
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override; // Escape closes an open search panel first

private:
    // ---- views of the central panel (Views.cpp) ----
    void showList();
    void emptyCentralPanel();
    void hideElementPanels();
    void enterPhotoLayout();
    void leavePhotoLayout();
    void closePhoto();

    // ---- the window's life ----
    void load() override;
    void activated() override;
    void surfaceClicked() override;
    void unloaded() override;
    void leave();
    void toggleAssociationMenu();
    void showCredits();

    // ---- the current plant (Selection.cpp) ----
    void showSheet();
    void showCount();
    void writeCountLine(); // the header line for the result's count
    bool countLineShown() const;
    void choosePage();
    void highlightSheetPlant();
    void showChosenPlant(const QString &latinName);
    void captionClicked(Field field);
    void showPreviousPlant();
    void showNextPlant();

    // ---- the search panel (Search.cpp) ----
    void openSearchPanel();
    void closeSearchPanel();
    void enableFieldOptions();
    void prepareChosenField();
    void resetSearch();
    void runSearch();

    // ---- the five elements (Elements.cpp) ----
    void sheetBoxClicked(Field field);
    void showElementLegend();
    void openElementDocument(int element);

    // ---- photo and page (Photos.cpp) ----
    void openPage();

    // ---- help under the pointer and the sheet's guards (HoverHelp.cpp) ----
    void unrollField(Field field);
    void highlightCaption(Field field);
    void pointerOnSurface();
    void keyDownInSheet();
    void keyTypedInSheet();

    // ---- a new archive put in place of the open one (ArchiveUpdate.cpp) ----
    void watchForNewArchive();
    void archiveUpdated();
    void archiveUnreadable(const QString &message);
    void tellOfArchive(const QString &text, QMessageBox::Icon icon);
    void showArchiveNotice();

    // ---- building (Controls.cpp) ----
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
    void buildPrinting();

    // Prints the plant on the sheet through the system print dialog.
    void printSheet();

    // ---- copying from the sheet (SheetCopying.cpp) ----
    void buildCopying();
    void sheetMenuOpening(QWidget *part, const QPoint &globalPos);
    void copyFieldText();
    void copySheet();
    QString sheetAsText() const;

    // Applies a change of view (ViewStates.h); chosen is the index a
    // change may leave to its caller.
    void applyView(view::Change change, int chosen = 0);
    QWidget *part(view::Part part, int index) const;

    // Photo view of the list's double click (withPageButton) or key press.
    void openPhotoFromList(bool withPageButton);
    enum class PhotoOutcome { NotShown, Opened, AlreadyOn };
    PhotoOutcome openPhoto(bool withPageButton);
    void hideStartupWindow();
    void showMessage(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);
    void reportReadFailure(); // the message of a value that could not be read, if any

    QPointer<QWidget> m_focusBeforeSearch; // where the focus returns when the search panel closes
    QString m_contentDir; // the content directory the window reads from
    QString m_readFailure; // why a value of the current row could not be read
    QAction *m_printAction = nullptr; // "Stampa scheda…", Ctrl+P
    SheetContextMenu *m_sheetMenu = nullptr;
    QAction *m_copyFieldAction = nullptr; // "Copia"
    QAction *m_copySheetAction = nullptr; // "Copia scheda"
    QPointer<FieldBox> m_menuBox;         // the box the sheet's menu was opened on, if any
    // What the user is to be told of a new archive, once the handler that
    // met it is done and the window is on screen.
    QString m_archiveNotice;
    QMessageBox::Icon m_archiveNoticeIcon = QMessageBox::Information;
};

} // namespace archive
