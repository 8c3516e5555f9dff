/*
 * Explains why a print queue refused a job by asking the local CUPS server about the printer.
 * queueState builds the printer's ipp URI on localhost, asks whether it accepts jobs and for its
 * state message and reasons, and reports the queue as missing when the request fails. refusal
 * turns that state into a Spanish sentence, or an empty string when the queue exists and accepts;
 * lastJobRefusal first checks CUPS's last error, left by the calling thread's previous request,
 * and prefers the queue's reason over the error text.
 */
#include "PrintQueue.h"

#include <cups/cups.h>

#include <memory>

namespace report {
namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

struct QueueState {
    bool exists = false;
    // Starts as accepting so a response without the attribute is not taken as a refusal.
    bool accepting = true;
    QString message; // the administrator's reason, or the queue's own
};

QueueState queueState(const QString& printerName) {
    QueueState state;
    const QByteArray name = printerName.toUtf8();
    char uri[HTTP_MAX_URI];
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                         "/printers/%s", name.constData()) != HTTP_URI_STATUS_OK)
        return state;
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message",
                                         "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    const Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")); // frees the request
    // Any status past the last successful one is an error, and the state stays "not in the
    // system".
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return state;
    state.exists = true;
    if (ipp_attribute_t* accepting =
            ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = ippGetBoolean(accepting, 0) != 0;
    if (ipp_attribute_t* message =
            ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
        state.message = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
    // The first keyword of printer-state-reasons is used only when the printer gave no message
    // text.
    if (state.message.isEmpty())
        if (ipp_attribute_t* reasons =
                ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD))
            state.message = QString::fromUtf8(ippGetString(reasons, 0, nullptr));
    return state;
}

} // namespace

PrintQueue::PrintQueue(QString printerName)
    : m_printerName(std::move(printerName)) {}

QString PrintQueue::sentence(const QString& reason) const {
    return QStringLiteral("La impresora \"%1\" no aceptó el trabajo: %2. No se imprimió nada.")
        .arg(m_printerName, reason);
}

QString PrintQueue::refusal() const {
    const QueueState state = queueState(m_printerName);
    if (!state.exists)
        return sentence(QStringLiteral("ya no está en el sistema de impresión"));
    if (!state.accepting)
        return sentence(state.message.isEmpty() ? QStringLiteral("no acepta trabajos")
                                                : state.message);
    return {};
}

QString PrintQueue::lastJobRefusal() const {
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    // Read before refusal(), whose own request replaces CUPS's last error and its text.
    const QString why = QString::fromUtf8(cupsLastErrorString());
    // The queue's own reason says more than the print system's word for the refusal.
    const QString queue = refusal();
    return queue.isEmpty() ? sentence(why) : queue;
}

} // namespace report
