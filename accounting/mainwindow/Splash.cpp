/*
 * Builds the splash window, a frameless, always-on-top window that shows Pictures::splash() inside
 * a one-pixel black border and is centred on its screen. A single-shot timer started in the
 * constructor calls tmrCloseTimer after 2500 ms. That call closes the window and, through
 * WA_DeleteOnClose, deletes it; the destructor then clears frmSplash if it still points here.
 */
#include "Splash.h"

#include "Pictures.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , tmrClose(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::WaitCursor);
    setFixedSize(400, 275);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    // 398 x 273 plus the 1 px layout margins fills the 400 x 275 window, so the black background
    // shows only as the border.
    picture->setPixmap(Pictures::splash().scaled(398, 273));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(picture);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmSplash { background: black; }"));
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());

    tmrClose->setObjectName(QStringLiteral("tmrClose"));
    tmrClose->setSingleShot(true);
    tmrClose->setInterval(2500);
    connect(tmrClose, &QTimer::timeout, this, &TfrmSplash::tmrCloseTimer);
    tmrClose->start();
}

TfrmSplash::~TfrmSplash() {
    if (frmSplash == this)
        frmSplash = nullptr;
}

void TfrmSplash::tmrCloseTimer() {
    close();
}
