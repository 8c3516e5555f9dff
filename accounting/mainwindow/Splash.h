#pragma once

#include <QWidget>

class QTimer;

// The start-up picture: a borderless window on top of the others that closes itself, and is
// freed, when its timer fires 2500 ms after it was made.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* owner);
    ~TfrmSplash() override;

    QTimer* tmrClose;

    void tmrCloseTimer();
};

extern TfrmSplash* frmSplash;
