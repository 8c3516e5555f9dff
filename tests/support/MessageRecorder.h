#pragma once

#include "platform/ui/MessageService.h"

#include <QList>
#include <QString>

// Stands in for the message boxes while it lives. A test queues the answers of the boxes it
// expects (expect()), runs the code, and reads back every box that was shown (shown()).
// A box shown when no answer is queued is answered with its default button and noted as
// unexpected, so nothing hangs; VERIFY_MESSAGES fails the test for it, and for answers that
// were queued but never asked for.
class MessageRecorder : public ui::MessagePresenter {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void expect(ui::MessageButton answer = ui::MessageButton::Ok);

    const QList<ui::Message>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear();

    // True when every box shown was expected and every queued answer was used.
    bool allAsExpected() const;
    QString problems() const;

    ui::MessageButton present(const ui::Message& message) override;

private:
    ui::MessagePresenter* m_previous;
    QList<ui::MessageButton> m_answers;
    QList<ui::Message> m_shown;
    QStringList m_unexpected;
};

#define VERIFY_MESSAGES(recorder)                                                                  \
    QVERIFY2((recorder).allAsExpected(), qPrintable((recorder).problems()))
