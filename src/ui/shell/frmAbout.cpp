/*
 * Builds the about dialog in code: a painted icon, the title, version and description labels, and
 * OK and System Info buttons in nested box layouts. ShowDialog runs a stack instance modally
 * through RunModal, so tests can drive it without a display. The System Info button looks for the
 * system information program and starts it detached; when no program is found or it cannot start,
 * a message says it is unavailable. GetKeyValue only passes through to modSysInfo.
 */
#include "ui/shell/frmAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/MsgBox.h"
#include "core/shell/SysInfo.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

namespace {
QPixmap IconPicture() {
    // The icon is painted at run time: a filled 48-pixel circle on a transparent background with a
    // bold letter centred in it.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 48, 96));
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 44, 44);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSize(20);
    font.setBold(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, "Q");
    return pixmap;
}
}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName("frmAbout");
    setWindowTitle(QString("About ") + modMsgBox::AppTitle);

    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(IconPicture());
    lblTitle = new QLabel(modMsgBox::AppTitle, this);
    lblTitle->setObjectName("lblTitle");
    QFont big = lblTitle->font();
    // The title is one and a half times the label's default point size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel("Version 2.0.272 Alpha", this);
    lblVersion->setObjectName("lblVersion");
    lblDescription = new QLabel(
        "Builds and rearranges AI traffic for Microsoft Flight Simulator 2002 and 2004.", this);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setWordWrap(true);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    // OK is the default button, so Enter closes the box.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton("&System Info ...", this);
    cmdSysInfo->setObjectName("cmdSysInfo");
#ifndef Q_OS_WIN
    // Only Windows has a system information program.
    cmdSysInfo->hide();
#endif

    // The texts stack vertically beside the icon, which is top-aligned. The stretch before the
    // buttons pushes them to the right.
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(8);
    texts->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    // OK accepts the dialog, which ends the modal run in ShowDialog.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::ShowDialog(QWidget* owner) {
    // The box lives on the stack and is destroyed when the modal run returns.
    frmAbout about(owner);
    RunModal(&about);
}

bool frmAbout::GetKeyValue(uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                           std::string& KeyVal) {
    // Forwards to modSysInfo, which fills KeyVal.
    return modSysInfo::GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

void frmAbout::StartSysInfo() {
    // The finder gets a callback that tests whether a file exists, so it never touches the file
    // system itself.
    const auto program =
        modSysInfo::FindSystemInfoProgram([](const std::string& path) { return FileExists(PathFromText(path)); });
    // Both cases fall through to the same message: no program found, or a program that could not
    // be started.
    if (program && QProcess::startDetached(QStringFromPathText(*program), {})) return;
    modMsgBox::MsgBoxEx(modSysInfo::UnavailableMessage, 0, "", RefOf(this));
}
