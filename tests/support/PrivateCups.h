#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A print system of the test's own: a CUPS daemon with its configuration, spool, logs and
// socket in a temporary folder, never the machine's. While the object lives the test
// program's print jobs go to it (CUPS_SERVER, read by the print system's client library on
// its first use, so make it before anything prints); it is stopped with the object. It
// starts with no printer installed.
class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty when the daemon answers; else why it does not.
    const QString& problem() const { return m_problem; }

    // A PDF printer (the cups-pdf driver) that accepts jobs and writes each, as the driver
    // hands it on (PostScript), into output(name); it becomes the default printer. Returns
    // what failed, empty when done.
    QString addPdfQueue(const QString& name);
    QString output(const QString& name) const;
    // The pages of the last job the queue wrote; -1 when it wrote none.
    int outputPages(const QString& name) const;
    // The administrator's commands on a queue: each returns what failed, empty when done.
    QString removeQueue(const QString& name);
    QString reject(const QString& name, const QString& reason); // cupsreject -r
    QString disable(const QString& name);                       // cupsdisable: jobs are held

    // The queue's jobs, "completed" or "not-completed", as lpstat lists them.
    int jobs(const QString& name, const QString& which) const;

private:
    QString run(const QString& program, const QStringList& arguments) const;

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_problem;
};
