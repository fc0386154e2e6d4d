#pragma once
// A page of the main window's tab strip. Its controls sit where the design put
// them and are kept in place by the page's own proportional layout when the
// page grows or shrinks with the window. Enter anywhere on the page presses the
// page's default button (outside dialogs Qt has no default button of its own);
// a focused button takes Enter itself.

#include <QPushButton>
#include <QWidget>

#include "ui/shell/cResize.h"

class TabPage : public QWidget {
    Q_OBJECT
public:
    // The size the page's controls were placed for.
    static constexpr int DesignWidth = 776;
    static constexpr int DesignHeight = 468;

    TabPage(const QString& name, QWidget* parent = nullptr);

    QPushButton* DefaultButton() const { return defaultButton_; }
    void SetDefaultButton(QPushButton* button);
    // The control that the tab switch gives the focus to (or raises).
    QWidget* FirstControl() const { return firstControl_; }
    bool FocusFirstControl() const { return focusFirst_; }
    const cResize& Layout() const { return resize_; }

protected:
    // Places a child at its design rectangle.
    template <class T>
    T* Place(T* widget, const char* name, int x, int y, int w, int h) {
        widget->setObjectName(name);
        widget->setGeometry(x, y, w, h);
        return widget;
    }
    QPushButton* Button(const char* name, const QString& caption, int x, int y, int w, int h);
    void SetFirstControl(QWidget* control, bool focus) {
        firstControl_ = control;
        focusFirst_ = focus;
    }
    // Registers a control for the layout (modes: top, left, height, width).
    void Map(QWidget* control, int top, int left, int height, int width) { resize_.Map(control, top, left, height, width, 1); }

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    cResize resize_;
    QPushButton* defaultButton_ = nullptr;
    QWidget* firstControl_ = nullptr;
    bool focusFirst_ = true;
};
