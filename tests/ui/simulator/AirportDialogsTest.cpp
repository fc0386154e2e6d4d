/*
 * Drives the airport search, airport information and airport distance dialogs against a small
 * scenery set held in globals, with no running event loop. The fixture fills the global scenery
 * list with four Washington airports, gives the first one a runway and 120 parkings, and rebuilds
 * the lookup index. Its destructor clears the modal runner, closes any open tool dialogs, flushes
 * deferred deletes and empties the globals, so each test starts fresh. Modal dialogs are steered
 * through SetModalRunner callbacks that click buttons inside them. The ScriptedUserInterface
 * member answers and records the progress, print, save and message requests.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

#include "ScopedState.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "ui/PdfFiles.h"
#include "core/model/PlanSet.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/AirportReport.h"
#include "core/simulator/SceneryAirports.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/ToolsMenu.h"
#include "ui/simulator/frmAirportInfo.h"
#include "ui/simulator/frmAirportSearch.h"
#include "ui/simulator/frmDistance.h"

namespace {

// Country, region and state are fixed, which is why every display string ends in "/United States".
// The expectations treat altitude as metres shown as rounded feet: 132 gives "433ft", 6 gives
// "20ft" and 719 gives "2359ft".
tSceneryAirport Airport(std::string icao, std::string name, std::string city, std::string lat, std::string lon,
                        int32_t altitude) {
    tSceneryAirport a;
    a.Icao = std::move(icao);
    a.Name = std::move(name);
    a.City = std::move(city);
    a.Country = "United States";
    a.Region = "North America";
    a.State = "Washington";
    a.Latitude = std::move(lat);
    a.Longitude = std::move(lon);
    a.Altitude = altitude;
    return a;
}

// Deletions queued by deleteLater wait for DeferredDelete events to be dispatched, and no event
// loop runs here. Dispatching them by hand lets a test check a closed tool dialog's Instance() for
// null.
void DeletePending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Presses, releases and double-clicks the mouse on a row, as a user would.
void DoubleClickRow(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling first keeps the row's rectangle inside the viewport, so the computed centre lands
    // on the row.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QWidget* port = view->viewport();
    const QPointF global = port->mapToGlobal(QPointF(at));
    // Events go to the viewport rather than the view, because item views take their mouse input
    // there. The press, release, double-click, release order matches what a real double-click
    // delivers.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &press);
    QApplication::sendEvent(port, &release);
    QApplication::sendEvent(port, &dbl);
    QMouseEvent release2(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(port, &release2);
}

class AirportDialogs : public ::testing::Test {
protected:
    // ResetPlanSet comes first so that plan airports left by another test cannot switch the search
    // into plan-only mode.
    AirportDialogs() {
        ResetPlanSet();
        // Two airports share the city Seattle, so a "seattle" search finds exactly two rows.
        gSceneryAirports = {
            Airport("KSEA", "Seattle-Tacoma Intl", "Seattle", "N47*26.9217'", "W122*18.5000'", 132),
            Airport("KBFI", "Boeing Fld King Co Intl", "Seattle", "N47*31.8000'", "W122*18.1000'", 6),
            Airport("KPAE", "Snohomish Co", "Everett", "N47*54.3000'", "W122*16.9000'", 184),
            Airport("KGEG", "Spokane Intl", "Spokane", "N47*37.2000'", "W117*32.0000'", 719),
        };
        // A runway and enough parking places to need more than one printed page.
        tSceneryRunway runway;
        runway.Number = 16;
        runway.Designator = 1;
        runway.Heading = 179.5f;
        runway.Length = 11900;
        runway.Width = 150;
        runway.Surface = 2;
        runway.PrimaryIlsIdent = "ISEA";
        runway.PrimaryIlsHeading = 179.5f;
        runway.PrimaryIlsFrequency = "110.30";
        gSceneryAirports[0].Runways.push_back(runway);
        // Parking types cycle 8, 9, 10 through i % 3, so the list mixes parking kinds.
        for (int i = 0; i < 120; ++i) {
            tSceneryParking p;
            p.Name = "Gate " + std::to_string(i + 1);
            p.ParkingType = 8 + i % 3;
            p.Radius = 20.0f;
            gSceneryAirports[0].Parkings.push_back(p);
        }
        // The count is set to match the vector before the index is rebuilt, so the index covers
        // all four airports.
        gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
        modAFDBGL::BuildSceneryAirportIndex();
    }
    ~AirportDialogs() override {
        // The runner is cleared first so that no later modal dialog calls a lambda holding this
        // test's locals. Dialogs are closed and their deletions flushed before the globals are
        // emptied, which destroys the singleton dialogs while their data still exists. A later
        // ShowTool therefore builds a fresh dialog.
        SetModalRunner(nullptr);
        if (auto* d = frmAirportSearch::Instance()) d->close();
        if (auto* d = frmDistance::Instance()) d->close();
        DeletePending();
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        ResetPlanSet();
    }
    // Tests queue expected print, save and message calls on it and read back what it recorded.
    ScriptedUserInterface ui;
};

TEST_F(AirportDialogs, SearchListsMatchesAndDoubleClickOpensTheInformation) {
    // Loading the scenery reports two progress steps, and the progress window is closed again by
    // the time ShowTool returns.
    frmAirportSearch* search = frmAirportSearch::ShowTool(nullptr);
    ASSERT_NE(search, nullptr);
    // No plan airports: the check box starts cleared and every row is marked.
    EXPECT_FALSE(search->ckAPOnly->isChecked());
    EXPECT_EQ(ui.ProgressTexts(), (std::vector<std::string>{"Getting Flight Simulator Scenery ...", "Refreshing ..."}));
    EXPECT_FALSE(ui.ProgressOpen());

    // The city matches as well as the name: Boeing Fld King Co Intl has no "seattle" in its name
    // but is found, and lower-case search text works.
    search->txtSearch->setText("seattle");
    search->cmdSearch->click();
    AirportSearchModel* model = search->Model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(search->lblResult->text(), "&Result (2 airports found)");
    // Sorted by the airport column: Boeing before Seattle.
    EXPECT_EQ(model->data(model->index(0, 0)).toString(),
              "Boeing Fld King Co Intl (KBFI) - Seattle/United States [not in AIRPORTS.TXT]");
    // Row 1 is KSEA, whose 132 m altitude shows as 433 ft.
    EXPECT_EQ(model->data(model->index(1, 3)).toString(), "433ft");
    // After a search, the first row becomes current.
    EXPECT_EQ(search->lvSearch->currentIndex().row(), 0);

    std::vector<std::string> shown;
    // The runner is called in place of running the dialog modally. It checks the information
    // dialog, closes it and returns 0 as the result.
    SetModalRunner([&](QDialog* dialog) {
        auto* info = qobject_cast<frmAirportInfo*>(dialog);
        EXPECT_NE(info, nullptr);
        if (!info) return 0;
        shown.push_back(FromQString(info->windowTitle()));
        EXPECT_TRUE(info->txtInfo->toPlainText().startsWith("Airport:         Seattle-Tacoma Intl (KSEA)\n"));
        info->cmdClose->click();
        return 0;
    });
    // After sorting, row 1 is KSEA, so its information dialog is the one expected.
    DoubleClickRow(search->lvSearch, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Airport Information for Seattle-Tacoma Intl (KSEA)"}));
}

TEST_F(AirportDialogs, HeaderClicksSortAndASecondClickFlipsTheDirection) {
    frmAirportSearch* search = frmAirportSearch::ShowTool(nullptr);
    // An empty search text lists every scenery airport.
    search->txtSearch->setText("");
    search->cmdSearch->click();
    AirportSearchModel* model = search->Model();
    ASSERT_EQ(model->rowCount(), 4);
    QHeaderView* header = search->lvSearch->header();
    // The header signal is emitted directly instead of a mouse click on the elevation column,
    // which then sorts as text.
    emit header->sectionClicked(3);
    // Elevations as text: "20ft" < "2359ft" < "433ft" < "604ft".
    std::vector<QString> elevations;
    for (int r = 0; r < 4; ++r) elevations.push_back(model->data(model->index(r, 3)).toString());
    EXPECT_EQ(elevations, (std::vector<QString>{"20ft", "2359ft", "433ft", "604ft"}));
    // A second click on the same column reverses the order, putting "604ft" first.
    emit header->sectionClicked(3);
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), "604ft");
    EXPECT_FALSE(model->Ascending());
}

TEST_F(AirportDialogs, PlanOnlySearchUsesExactCodesAndASecondLaunchShowsTheSameDialog) {
    // The plan holds a lower-case "ksea" with coordinates unlike KSEA's, and KGEG with its own
    // elevation of 2376.
    gPlanAirports = {{"ksea", "N1*00.00'", "W1*00.00'", "1"}, {"KGEG", "N47*37.20'", "W117*32.00'", "2376"}};
    RebuildPlanAirportIndex();
    frmAirportSearch* search = frmAirportSearch::ShowTool(nullptr);
    // With plan airports present, the check box starts checked.
    EXPECT_TRUE(search->ckAPOnly->isChecked());
    EXPECT_EQ(frmAirportSearch::ShowTool(nullptr), search);
    // Only KGEG is listed, although Seattle-Tacoma Intl also contains "intl", because the plan's
    // "ksea" does not match KSEA exactly. The elevation shown is the plan's 2376ft, not the 2359ft
    // that the scenery's 719 m would give.
    search->txtSearch->setText("intl");
    search->cmdSearch->click();
    ASSERT_EQ(search->Model()->rowCount(), 1);
    EXPECT_EQ(search->Model()->data(search->Model()->index(0, 0)).toString(),
              "Spokane Intl (KGEG) - Spokane/United States");
    EXPECT_EQ(search->Model()->data(search->Model()->index(0, 3)).toString(), "2376ft");
    // Closing the dialog and flushing deletions clears the single instance.
    search->cmdClose->click();
    DeletePending();
    EXPECT_EQ(frmAirportSearch::Instance(), nullptr);
}

TEST_F(AirportDialogs, InformationPrintsThroughThePrintSeamOntoPdfPages) {
    TempFolder tmp;
    int pages = 0;
    const std::filesystem::path pdf = tmp / "info.pdf";
    // The callback gets the built document, checks its header and body lines, and prints it to a
    // PDF in a temporary folder. The page count it returns is compared with the PDF file
    // afterwards.
    ui.ExpectPrint(2, [&](const PrintDocument& document) {
          EXPECT_EQ(document.DialogTitle, "Print Airport Information");
          EXPECT_EQ(document.Title.rfind("Airport Information for Seattle-Tacoma Intl (KSEA)", 0), 0u);
          // The dialog comes first: nothing is busy or disabled while the user chooses.
          EXPECT_EQ(ui.BusyDepth(), 0);
          EXPECT_TRUE(ui.DisabledWindows().empty());
          ASSERT_GT(document.Lines.size(), 3u);
          EXPECT_EQ(document.Lines[0].Text.rfind("Airport Information for Seattle-Tacoma Intl (KSEA) - ", 0), 0u);
          EXPECT_EQ(document.Lines[1].Text, "");
          EXPECT_EQ(document.Lines[2].Text, "Airport:         Seattle-Tacoma Intl (KSEA)");
          // Tabs are laid out as blanks for the printer.
          for (const auto& line : document.Lines) EXPECT_EQ(line.Text.find('\t'), std::string::npos);
          // A high-resolution printer writing to a PDF file lets the page count and the line order
          // be read back from disk.
          QPrinter printer(QPrinter::HighResolution);
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(ToQString(pdf.string()));
          pages = PrintToPrinter(document, printer);
          EXPECT_TRUE(PdfReadsLineByLine(document, pdf));
      })
        .ExpectMessageStyle(AirportReport::PrintedMessage, MsgStyle::vbQuestion, MsgResult::vbOK);
    // The runner clicks Print once on the information dialog.
    SetModalRunner([](QDialog* dialog) {
        auto* info = qobject_cast<frmAirportInfo*>(dialog);
        if (info) info->cmdPrint->click();
        return 0;
    });
    // Index 0 is KSEA, whose 120 parkings push the printout past one page.
    frmAirportInfo::ShowDialog(0);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(PdfPageCount(pdf), pages);
}

TEST_F(AirportDialogs, InformationPrintKeepsEveryCharacterOfALongNameAndReportsAPrinterFailure) {
    // With this long name, the check below requires the first printed line to carry the name
    // whole.
    gSceneryAirports[1].Name =
        "Boeing Field King County International Airport Seattle Washington Historic Flight Test Center And Museum";
    TempFolder tmp;
    // The queue is ordered. The first print succeeds and brings the printed message. The second
    // print fails and brings a critical message.
    ui.ExpectPrint(1, [&](const PrintDocument& document) {
          ASSERT_GT(document.Lines.size(), 3u);
          EXPECT_NE(document.Lines[0].Text.find(gSceneryAirports[1].Name), std::string::npos);
          EXPECT_TRUE(PrintsLineByLine(document, tmp / "long.pdf"));
      })
        .ExpectMessage(AirportReport::PrintedMessage)
        .ExpectPrint(PrintFailed)
        .ExpectMessageStyle(AirportReport::PrintFailedMessage, MsgStyle::vbCritical, MsgResult::vbOK);
    SetModalRunner([](QDialog* dialog) {
        auto* info = qobject_cast<frmAirportInfo*>(dialog);
        if (info) {
            // Two clicks in one dialog session use up the two queued print answers in order.
            info->cmdPrint->click();
            info->cmdPrint->click();
        }
        return 0;
    });
    frmAirportInfo::ShowDialog(1);
}

TEST_F(AirportDialogs, InformationSavesThroughTheSaveDialog) {
    TempFolder tmp;
    const std::string path = (tmp / "KSEA.txt").string();
    // The save dialog answers with the temporary path, and the confirming message follows.
    ui.ExpectSave(path).ExpectMessageStyle(AirportReport::SavedMessage, MsgStyle::vbQuestion, MsgResult::vbOK);
    std::string report;
    SetModalRunner([&](QDialog* dialog) {
        auto* info = qobject_cast<frmAirportInfo*>(dialog);
        if (!info) return 0;
        report = info->ReportText();
        info->cmdSave->click();
        return 0;
    });
    frmAirportInfo::ShowDialog(0);
    // The single file request proposes the airport code as the file name.
    ASSERT_EQ(ui.FileRequests().size(), 1u);
    EXPECT_EQ(ui.FileRequests()[0].FileName, "KSEA.txt");
    const std::string saved = tmp.Read("KSEA.txt");
    const std::string head = "Airport Information for Seattle-Tacoma Intl (KSEA) - ";
    EXPECT_EQ(saved.rfind(head, 0), 0u);
    // The saved file is a title line, a blank line and then the report, with CRLF line ends.
    // Everything after the first blank line must equal both the text shown in the dialog and the
    // report built directly from the airport.
    const size_t body = saved.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(saved.substr(body + 4), report);
    EXPECT_EQ(report, AirportReport::BuildReport(gSceneryAirports[0]));
}

TEST_F(AirportDialogs, DistanceListsShareOneModelAndEachPressAddsALine) {
    // A second ShowTool returns the open dialog. Both combo boxes share one model but keep
    // separate current indexes.
    frmDistance* distance = frmDistance::ShowTool(nullptr);
    EXPECT_EQ(frmDistance::ShowTool(nullptr), distance);
    EXPECT_EQ(distance->cmSource->model(), distance->cmDest->model());
    ASSERT_EQ(distance->cmSource->count(), 4);
    EXPECT_EQ(distance->cmSource->currentText(), "KSEA - Seattle-Tacoma Intl (Seattle/United States)");
    EXPECT_EQ(distance->cmDest->currentIndex(), 0);
    // Each press appends one CRLF-ended line. KSEA to KSEA gives 0 nm, then KSEA to KGEG gives 193
    // nm, then KBFI to KGEG gives 193 nm.
    distance->cmdDistance->click();
    distance->cmDest->setCurrentIndex(3);
    distance->cmdDistance->click();
    distance->cmSource->setCurrentIndex(1);
    distance->cmdDistance->click();
    // Independent selections over the one model.
    EXPECT_EQ(distance->cmSource->currentIndex(), 1);
    EXPECT_EQ(distance->cmDest->currentIndex(), 3);
    EXPECT_EQ(distance->ResultText(), "KSEA - > KSEA = 0nm\r\nKSEA - > KGEG = 193nm\r\nKBFI - > KGEG = 193nm\r\n");
    // The stored result keeps CRLF, while the text box reads back plain newlines.
    EXPECT_EQ(FromQString(distance->txtResult->toPlainText()),
              "KSEA - > KSEA = 0nm\nKSEA - > KGEG = 193nm\nKBFI - > KGEG = 193nm\n");
    // The caret stands at the end, so the newest line is in view.
    EXPECT_EQ(distance->txtResult->textCursor().position(), distance->txtResult->toPlainText().size());
}

TEST_F(AirportDialogs, DistanceListsOfALoadedPlanHoldItsAirportsTheSceneryKnows) {
    // XXXX is not in the scenery and is left out. "ksea" is matched to KSEA regardless of case,
    // and the list keeps plan order.
    gPlanAirports = {{"KGEG", "N47*37.20'", "W117*32.00'", "2376"},
                     {"XXXX", "N00*00.00'", "W000*00.00'", "0"},
                     {"ksea", "N47*26.99'", "W122*18.50'", "433"}};
    RebuildPlanAirportIndex();
    // With the plan marked loaded, the lists hold only plan airports, two here, instead of the
    // whole scenery.
    gPlanLoaded = true;
    frmDistance* distance = frmDistance::ShowTool(nullptr);
    ASSERT_EQ(distance->cmDest->count(), 2);
    EXPECT_EQ(distance->cmDest->itemText(0), "KGEG - Spokane Intl (Spokane/United States)");
    EXPECT_EQ(distance->cmDest->itemText(1), "KSEA - Seattle-Tacoma Intl (Seattle/United States)");
    // Item data holds the scenery index, 0 for KSEA.
    EXPECT_EQ(distance->cmDest->itemData(1).toInt(), 0);
    // The source stays on item 0, KGEG, so the line reads KGEG to KSEA.
    distance->cmDest->setCurrentIndex(1);
    distance->cmdDistance->click();
    EXPECT_EQ(distance->ResultText(), "KGEG - > KSEA = 193nm\r\n");
}

TEST_F(AirportDialogs, DistanceWithAnEmptySceneryDoesNothing) {
    // With the scenery emptied, ShowTool tries to load it again from the program folder and the
    // simulator.
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
    // No cache in the program folder and no simulator: the loader says so itself.
    TempFolder programFolder;
    // The optional lets the scoped program path be dropped right after loading, while the dialog
    // stays open for the checks.
    std::optional<ScopedAppPath> program(std::in_place, programFolder.Path());
    MemorySettingsStore settings;
    SetSettingsStore(&settings);
    ui.ExpectMessage("Couldn't find Flight Simulator Path.");
    frmDistance* distance = frmDistance::ShowTool(nullptr);
    SetSettingsStore(nullptr);
    program.reset();
    EXPECT_EQ(distance->cmSource->count(), 0);
    // A press with empty lists adds no line.
    distance->cmdDistance->click();
    EXPECT_EQ(distance->ResultText(), "");
}

TEST_F(AirportDialogs, EscapeUnloadsTheToolDialogs) {
    frmAirportSearch* search = frmAirportSearch::ShowTool(nullptr);
    frmDistance* distance = frmDistance::ShowTool(nullptr);
    // Escape is sent straight to each dialog. Both close and are deleted once the deletions are
    // flushed, clearing their instances.
    for (QDialog* dialog : {static_cast<QDialog*>(search), static_cast<QDialog*>(distance)}) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &escape);
    }
    DeletePending();
    EXPECT_EQ(frmAirportSearch::Instance(), nullptr);
    EXPECT_EQ(frmDistance::Instance(), nullptr);
}

TEST_F(AirportDialogs, MenuOpensOneInstanceOfEachToolAndDeletingTheCacheClosesThem) {
    QMainWindow main;
    QMenu* tools = main.menuBar()->addMenu("&Tools");
    QAction* search = tools->addAction("Airport Se&arch");
    search->setObjectName("mnuToolsAirportSearch");
    QAction* distance = tools->addAction("Airport Distance");
    distance->setObjectName("mnuToolsAirportDistance");
    QAction* deleteCache = tools->addAction("De&lete Cache");
    deleteCache->setObjectName("mnuToolsDeleteCache");
    bool answerYes = false;
    // Qt calls slots in connection order, so this handler runs before any handler that
    // ConnectToolsMenu adds, and it has already cleared the scenery by then. answerYes decides
    // whether the deletion goes ahead.
    QObject::connect(deleteCache, &QAction::triggered, &main, [&] {
        if (!answerYes) return;
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
    });
    ConnectToolsMenu(&main);

    // Each action is triggered twice. The second trigger reuses the open dialog, as the single
    // child of each type below shows.
    search->trigger();
    search->trigger();
    distance->trigger();
    distance->trigger();
    ASSERT_NE(frmAirportSearch::Instance(), nullptr);
    ASSERT_NE(frmDistance::Instance(), nullptr);
    EXPECT_EQ(frmAirportSearch::Instance()->parentWidget(), &main);
    EXPECT_EQ(frmDistance::Instance()->parentWidget(), &main);
    EXPECT_EQ(main.findChildren<frmAirportSearch*>().size(), 1);
    EXPECT_EQ(main.findChildren<frmDistance*>().size(), 1);
    // The load steps ran once per dialog.
    EXPECT_EQ(ui.ProgressTexts().size(), 4u);

    // A cache deletion the user declined keeps the dialogs.
    deleteCache->trigger();
    // Processing events before flushing deletions lets any queued close run first.
    QApplication::processEvents();
    DeletePending();
    EXPECT_NE(frmAirportSearch::Instance(), nullptr);
    answerYes = true;
    // This time the scenery is cleared, and both tool dialogs close.
    deleteCache->trigger();
    QApplication::processEvents();
    DeletePending();
    EXPECT_EQ(frmAirportSearch::Instance(), nullptr);
    EXPECT_EQ(frmDistance::Instance(), nullptr);
}

}  // namespace
