#pragma once
// The modeless airport tools (search, distance): one instance each, created and
// loaded on first use; Escape closes like the Close button, and closing gives the
// focus back to the main window.

#include <QDialog>
#include <QPointer>

class AirportToolDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // Shows the single instance held in `instance`, creating and loading it on
    // first use; a second call brings the open instance forward.
    template <class T>
    static T* ShowSingle(QPointer<T>& instance, QWidget* owner) {
        if (!instance) {
            instance = new T(owner);
            instance->show();
            instance->Form_Load();
        } else {
            instance->show();
        }
        instance->raise();
        instance->activateWindow();
        return instance;
    }

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
};
