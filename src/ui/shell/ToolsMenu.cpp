/*
 * Hooks the Tools menu and the main window's entry fields into a main window by the object names
 * of its items. Each option switch item becomes checkable, and a click flips the switch and shows
 * its new value. The airport tools open through their dialog classes, and they are closed again
 * whenever the scenery table they list is found empty after a command. The field checks run
 * through an event filter on each field, which puts the focus back when a check refuses the text.
 */
#include "ui/shell/ToolsMenu.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "core/shell/FieldValidation.h"
#include "core/shell/OptionSwitches.h"
#include "core/simulator/SceneryAirports.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/simulator/frmAirportSearch.h"
#include "ui/simulator/frmDistance.h"
#include "ui/simulator/frmResizeGates.h"

void mnuToolsAirportSearch_Click(QWidget* mainWindow) { frmAirportSearch::ShowTool(mainWindow); }

void mnuToolsAirportDistance_Click(QWidget* mainWindow) { frmDistance::ShowTool(mainWindow); }

void mnuToolsResizeGates_Click(QWidget* mainWindow) {
    // ShowDialog is modal, so the table is checked only after the dialog has closed.
    frmResizeGates::ShowDialog(mainWindow);
    // A rewrite empties the scenery table; lists of its old positions go with it.
    if (gSceneryAirportCount == 0) UnloadAirportTools();
}

void UnloadAirportTools() {
    // Instance() is null when a tool is not open; an open tool is closed and reopens from the
    // table on its next use.
    if (frmAirportSearch* search = frmAirportSearch::Instance()) search->close();
    if (frmDistance* distance = frmDistance::Instance()) distance->close();
}

void ShowSwitchChecks(QWidget* mainWindow) {
    // Items are matched by their object names. A switch whose item is missing is skipped, and
    // Value points at the switch's bool.
    for (const OptionSwitches::tOptionSwitch& option : OptionSwitches::Switches())
        if (auto* item = mainWindow->findChild<QAction*>(QString::fromStdString(option.MenuItem))) {
            item->setCheckable(true);
            item->setChecked(*option.Value);
        }
}

void ConnectToolsMenu(QWidget* mainWindow, ToolsMenuHooks hooks) {
    for (const OptionSwitches::tOptionSwitch& option : OptionSwitches::Switches()) {
        auto* item = mainWindow->findChild<QAction*>(QString::fromStdString(option.MenuItem));
        // A window without this item simply does not get this switch.
        if (!item) continue;
        item->setCheckable(true);
        // A pointer to the table entry is captured, so the lambda reads the switch through it on
        // every click.
        const OptionSwitches::tOptionSwitch* switched = &option;
        QObject::connect(item, &QAction::triggered, mainWindow, [item, switched, clear = hooks.ClearUndoState] {
            // The mark is set from the value Toggle returns. Qt's own flip of the checkable item
            // is overwritten, so the mark and the switch stay in step.
            item->setChecked(OptionSwitches::Toggle(*switched, clear));
        });
    }
    if (auto* item = mainWindow->findChild<QAction*>("mnuToolsAirportSearch"))
        QObject::connect(item, &QAction::triggered, mainWindow, [mainWindow] { mnuToolsAirportSearch_Click(mainWindow); });
    if (auto* item = mainWindow->findChild<QAction*>("mnuToolsAirportDistance"))
        QObject::connect(item, &QAction::triggered, mainWindow,
                         [mainWindow] { mnuToolsAirportDistance_Click(mainWindow); });
    if (auto* item = mainWindow->findChild<QAction*>("mnuToolsResizeGates"))
        QObject::connect(item, &QAction::triggered, mainWindow, [mainWindow] { mnuToolsResizeGates_Click(mainWindow); });
    // Queued, so it runs after the command's own handler, whatever the order of
    // connection: only a table that the command emptied closes the dialogs.
    if (auto* item = mainWindow->findChild<QAction*>("mnuToolsDeleteCache"))
        QObject::connect(
            item, &QAction::triggered, mainWindow,
            [] {
                // Runs through the queued connection after the delete has finished, so it sees the
                // table as the delete left it.
                if (gSceneryAirportCount == 0) UnloadAirportTools();
            },
            Qt::QueuedConnection);
}

namespace {

// Runs a field's check when the focus moves from it to another control of the
// window (not when another window or a menu takes it).
class FieldValidationFilter : public QObject {
public:
    using Check = bool (*)(std::string_view, WindowRef);
    // The filter is a child of the field, so it is deleted along with the field.
    FieldValidationFilter(QWidget* mainWindow, QLineEdit* field, Check check)
        : QObject(field), mainWindow_(mainWindow), field_(field), check_(check) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // checking_ keeps a nested FocusOut from running the check again while the check is still
        // running, for example while its message box is up.
        if (watched != field_ || event->type() != QEvent::FocusOut || checking_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A focus loss to another window, a pop-up or the menu bar is not a move within the
        // window, so the text is left unchecked.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
        checking_ = true;
        // The main window goes in as the owner of any message; the QPointer gives null if that
        // window is gone.
        const bool keep = check_(FromQString(field_->text()), RefOf(mainWindow_));
        checking_ = false;
        if (keep) {
            QPointer<QLineEdit> field = field_;
            // The focus is returned after a zero-length timer, once the current focus change has
            // finished. The QPointer and the timer's context object both drop the call if the
            // field has been deleted in the meantime.
            QTimer::singleShot(0, field_, [field] {
                if (field) field->setFocus(Qt::OtherFocusReason);
            });
        }
        // The event is never consumed, so the focus change itself always goes ahead.
        return false;
    }

private:
    QPointer<QWidget> mainWindow_;
    QLineEdit* field_;
    Check check_;
    bool checking_ = false;
};

}  // namespace

void InstallFieldValidation(QWidget* mainWindow, const ValidatedFields& fields) {
    // Pairs each field with its check. The start and end time fields share the time check.
    const struct {
        QLineEdit* field;
        FieldValidationFilter::Check check;
    } checks[] = {
        {fields.txtStartNumber, &FieldValidation::ValidateStartNumber},
        {fields.txtTTStart, &FieldValidation::ValidateTimeField},
        {fields.txtTTEnd, &FieldValidation::ValidateTimeField},
        {fields.txtTTPercent, &FieldValidation::ValidatePercentField},
    };
    // A null field is skipped, and each field that is given gets its own filter.
    for (const auto& c : checks)
        if (c.field) c.field->installEventFilter(new FieldValidationFilter(mainWindow, c.field, c.check));
}
