#pragma once

#include <QString>

namespace report {

// What the print system says of a print queue. Qt hands a job to the queue and tells
// neither that the queue refuses jobs nor that it refused the one handed to it; the print
// system's own client library does.
class PrintQueue {
public:
    explicit PrintQueue(QString printerName);

    // Why the queue would refuse a job now (it is gone, or it does not accept jobs), as a
    // sentence that names the printer and the queue's reason; empty when it takes jobs. A
    // queue that only holds its jobs (stopped by its administrator) takes them.
    QString refusal() const;
    // Why the print system refused the last job this thread handed it; empty when it took
    // it.
    QString lastJobRefusal() const;

private:
    QString sentence(const QString& reason) const;

    QString m_printerName;
};

} // namespace report
