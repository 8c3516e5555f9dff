/*
 * Replaces the message presenter while it lives and puts back the one it found when destroyed, so
 * nested recorders must end in reverse order. present() records every box and answers it with the
 * oldest answer queued by expect(). It also notes each box shown with nothing queued or answered
 * with a button the box lacks; allAsExpected() and problems() read these notes.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder()
    : m_previous(ui::MessageService::presenter()) {
    ui::MessageService::setPresenter(this);
}

MessageRecorder::~MessageRecorder() {
    ui::MessageService::setPresenter(m_previous);
}

void MessageRecorder::expect(ui::MessageButton answer) {
    m_answers.append(answer);
}

QStringList MessageRecorder::texts() const {
    QStringList result;
    for (const ui::Message& message : m_shown)
        result.append(message.text);
    return result;
}

void MessageRecorder::clear() {
    m_answers.clear();
    m_shown.clear();
    m_unexpected.clear();
}

bool MessageRecorder::allAsExpected() const {
    return m_unexpected.isEmpty() && m_answers.isEmpty();
}

QString MessageRecorder::problems() const {
    QStringList lines;
    for (const QString& text : m_unexpected)
        lines.append(QStringLiteral("unexpected message box: \"%1\"").arg(text));
    if (!m_answers.isEmpty())
        lines.append(
            QStringLiteral("%1 expected message box(es) never shown").arg(m_answers.size()));
    return lines.join(QLatin1Char('\n'));
}

ui::MessageButton MessageRecorder::present(const ui::Message& message) {
    m_shown.append(message);
    if (m_answers.isEmpty()) {
        m_unexpected.append(message.text);
        // Answering with the default lets the code under test go on instead of waiting for a
        // click.
        return message.defaultButton;
    }
    const ui::MessageButton answer = m_answers.takeFirst();
    if (!message.buttons.contains(answer))
        m_unexpected.append(
            QStringLiteral("%1 (answered with a button it does not have)").arg(message.text));
    return answer;
}
