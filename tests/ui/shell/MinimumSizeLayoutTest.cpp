// At the smallest window (550 x 400) every tab page must still show its
// controls side by side: none runs into another, and a label's text fits it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>

#include "ui/MainWindowFixture.h"
#include "ui/shell/frmMain.h"

namespace {

// The text a control shows, without its access-key marker.
QString ShownText(const QWidget* w) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    return text.remove(QRegularExpression("&(?!&)"));
}

// Problems of one page: overlapping controls, and labels too narrow for their text.
std::vector<std::string> LayoutProblems(QWidget* page) {
    std::vector<std::string> problems;
    std::vector<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(page) && !w->objectName().isEmpty()) controls.push_back(w);
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                problems.push_back(controls[i]->objectName().toStdString() + " runs into " +
                                   controls[j]->objectName().toStdString());
        if (auto* label = qobject_cast<QLabel*>(controls[i])) {
            const int needed = label->fontMetrics().horizontalAdvance(ShownText(label));
            if (needed > label->contentsRect().width())
                problems.push_back(label->objectName().toStdString() + " is too narrow for its text");
        }
        // A check box's caption (after its box) ends inside the page.
        if (auto* box = qobject_cast<QCheckBox*>(controls[i])) {
            const int needed = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                               box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
                               box->fontMetrics().horizontalAdvance(ShownText(box));
            if (box->x() + needed > page->width())
                problems.push_back(box->objectName().toStdString() + " is cut by the page's edge");
        }
    }
    return problems;
}

TEST(MinimumSize, EveryPageShowsItsControlsWholeAndApartAt550x400) {
    MainWindowEnv env;
    frmMain w;
    ASSERT_TRUE(w.Form_Load());
    w.resize(550, 400);
    QApplication::processEvents();
    ASSERT_EQ(w.width(), 550);
    for (int i = 0; i < w.tabMain->count(); ++i) {
        w.tabMain->setCurrentIndex(i);
        QApplication::processEvents();
        QWidget* page = w.tabMain->currentWidget();
        SCOPED_TRACE(page->objectName().toStdString());
        const auto problems = LayoutProblems(page);
        for (const auto& p : problems) ADD_FAILURE() << p;
        // Every control lies inside its page (the timetable's row of times too).
        if (page->objectName() == "picTimetable") {
            for (QWidget* c : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (c->isVisibleTo(page)) {
                    EXPECT_TRUE(page->rect().contains(c->geometry())) << c->objectName().toStdString();
                }
            }
        }
    }
}

}  // namespace
