#pragma once
// Edits a single-line value whose line breaks, tabs and slashes are escaped
// ("\n", "\t", "\/") as ordinary multi-line text.

#include <QDialog>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmTextEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmTextEdit(QWidget* owner = nullptr);

    // Shows Text (escaped form) for editing under the label Caption, modally over
    // Owner. Returns the edited value in its escaped form; the original Text
    // unchanged when the user changed nothing; "" when the user emptied the box;
    // nothing when the user cancelled or closed the window. A text with a letter
    // that File (a Windows-1252 file) cannot hold is refused with a message and
    // the box shows Text again, still open.
    static std::optional<std::string> EditText(const std::string& Text, const std::string& Caption,
                                               std::string_view File, QWidget* Owner);

    QLabel* lblText = nullptr;
    QPlainTextEdit* txtText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
