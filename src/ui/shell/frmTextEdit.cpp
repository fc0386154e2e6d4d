/*
 * Runs a modal dialog with a label, a plain-text box and OK and Cancel buttons. EditText turns the
 * escaped value into editor text and shows it. Accepted text goes through StorableText, and when
 * that gives nothing the box is reset to the starting text and the dialog runs again. The loop
 * therefore ends only on text StorableText accepts or on a cancel. An event filter on the text box
 * turns Ctrl+Tab into a typed tab.
 */
#include "ui/shell/frmTextEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/TextEscape.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

frmTextEdit::frmTextEdit(QWidget* owner) : QDialog(owner) {
    setObjectName("frmTextEdit");
    setWindowTitle("Edit");
    lblText = new QLabel(this);
    lblText->setObjectName("lblText");
    txtText = new QPlainTextEdit(this);
    txtText->setObjectName("txtText");
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtText->setToolTip("NOTE: To add a tab press CTRL+TAB!");
    // Tab moves on to the buttons; CTRL+TAB types a tab.
    txtText->setTabChangesFocus(true);
    // The filter is needed because tabChangesFocus makes every Tab, Ctrl+Tab included, leave the
    // box.
    txtText->installEventFilter(this);
    lblText->setBuddy(txtText);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addWidget(txtText, 1);
    layout->addLayout(buttons);
    resize(460, 300);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmTextEdit::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride is caught too, so Ctrl+Tab is not taken as a shortcut before its KeyPress
    // arrives. The tab is typed only on KeyPress, so one press gives one tab.
    if (watched == txtText && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier)) {
            if (event->type() == QEvent::KeyPress) txtText->insertPlainText("\t");
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<std::string> frmTextEdit::EditText(const std::string& Text, const std::string& Caption,
                                                 std::string_view File, QWidget* Owner) {
    frmTextEdit dialog(Owner);
    const std::string shown = EditorTextFromValue(Text);
    dialog.txtText->setPlainText(ToQString(shown));
    // The leading "&" makes the caption's first letter a mnemonic that, through the buddy, moves
    // focus to the text box.
    dialog.lblText->setText("&" + ToQString(Caption));
    std::optional<std::string> edited;
    while (!edited) {
        if (RunModal(&dialog) != QDialog::Accepted) return std::nullopt;
        edited = StorableText(dialog.txtText->toPlainText(), LCase(Caption), File, RefOf(Owner));
        if (!edited) dialog.txtText->setPlainText(ToQString(shown));
    }
    // Nothing changed: the value goes back exactly as it came, so a confirm
    // never rewrites a value the user did not touch.
    if (*edited == shown) return Text;
    // Converts the changed editor text back to the escaped form.
    return ValueFromEditorText(*edited);
}
