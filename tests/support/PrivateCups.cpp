/*
 * Runs a private CUPS scheduler in its own folder (m_dir). The constructor writes two
 * configuration files, points CUPS_SERVER at a local socket, starts cupsd and waits until lpstat
 * -r reports it running; any failure is left in m_problem. The queue commands go through run(),
 * which returns an empty string on success and otherwise a text naming the failure. Queues made by
 * addPdfQueue() write each job to out/<name>.ps, whose pages outputPages() counts. The destructor
 * stops the daemon and unsets CUPS_SERVER, which is set for the whole process.
 */
#include "PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The print system's commands, answering in their own words whatever the tests' locale.
void startCommand(QProcess& process, const QString& program, const QStringList& arguments) {
    // Copying the current environment keeps the CUPS_SERVER the constructor set, so the command
    // reaches the private scheduler. LC_ALL=C fixes the wording that run() and jobs() compare and
    // count.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
}

bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

} // namespace

PrivateCups::PrivateCups() {
    const QDir dir(m_dir.path());
    for (const char* folder : {"etc", "spool/tmp", "cache", "state", "log", "out"})
        dir.mkpath(QString::fromLatin1(folder));
    // The filters run as the print system's own user: they read the spool below the folder
    // and write the jobs' files into "out".
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    // The folder gets rwxr-xr-x so the filters' user can traverse it. "out" also gets write for
    // group and others, so that user can create the jobs' files there.
    QFile::setPermissions(m_dir.path(), readable);
    QFile::setPermissions(dir.filePath(QStringLiteral("out")),
                          readable | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    const QString socket = dir.filePath(QStringLiteral("cups.sock"));
    // Listens only on a socket in the folder, with no browsing, web interface or authentication,
    // and a default policy that denies nothing.
    const QString daemon = QStringLiteral("Listen %1\n"
                                          "LogLevel warn\n"
                                          "Browsing No\n"
                                          "BrowseLocalProtocols none\n"
                                          "WebInterface No\n"
                                          "DefaultAuthType None\n"
                                          "<Location />\n  Order allow,deny\n  Allow all\n"
                                          "</Location>\n"
                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                          "  </Limit>\n</Policy>\n")
                               .arg(socket);
    const QString files = QStringLiteral("ServerRoot %1/etc\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "ErrorLog %1/log/error_log\n"
                                         "AccessLog %1/log/access_log\n"
                                         "PageLog %1/log/page_log\n"
                                         "FileDevice Yes\n"
                                         "ServerBin /usr/lib/cups\n"
                                         "DataDir /usr/share/cups\n")
                              .arg(m_dir.path());
    if (!writeFile(dir.filePath(QStringLiteral("etc/cupsd.conf")), daemon) ||
        !writeFile(dir.filePath(QStringLiteral("etc/cups-files.conf")), files)) {
        m_problem = QStringLiteral("cannot write the daemon's configuration");
        return;
    }
    // Set before the scheduler starts, so the lpstat probe below and every later command talk to
    // this scheduler and not the system's.
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so m_daemon tracks it and the destructor can stop it.
    m_daemon.start(QStringLiteral("cupsd"),
                   {QStringLiteral("-f"), QStringLiteral("-c"),
                    dir.filePath(QStringLiteral("etc/cupsd.conf")), QStringLiteral("-s"),
                    dir.filePath(QStringLiteral("etc/cups-files.conf"))});
    if (!m_daemon.waitForStarted(30000)) {
        m_problem = QStringLiteral("cupsd did not start: ") + m_daemon.errorString();
        return;
    }
    // Ready when the scheduler answers on its socket.
    QString answer;
    // Up to 600 tries about 50 ms apart, roughly 30 seconds, ending early if cupsd exits.
    // waitForFinished(50) is both the pause and the exit check.
    for (int tries = 0; tries < 600 && m_daemon.state() == QProcess::Running; ++tries) {
        answer = run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        if (answer.isEmpty())
            return;
        m_daemon.waitForFinished(50);
    }
    // Reached when cupsd exited or never answered; the last lpstat text and cupsd's own output
    // tell which.
    m_problem = QStringLiteral("cupsd does not answer: ") + answer +
                QString::fromLocal8Bit(m_daemon.readAll());
}

PrivateCups::~PrivateCups() {
    m_daemon.terminate();
    // terminate() asks for a clean shutdown; kill() follows only after 30 seconds without an exit.
    if (!m_daemon.waitForFinished(30000)) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    qunsetenv("CUPS_SERVER");
}

QString PrivateCups::run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    startCommand(process, program, arguments);
    // A hanging command is killed after 60 seconds, so a test does not wait on it forever.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" did not finish");
    }
    const QString printed = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + printed;
    // lpstat -r says whether the scheduler runs in its output, not its status.
    if (program == QLatin1String("lpstat") && arguments == QStringList{QStringLiteral("-r")} &&
        printed != QLatin1String("scheduler is running"))
        return printed;
    return {};
}

QString PrivateCups::output(const QString& name) const {
    return m_dir.filePath(QStringLiteral("out/") + name + QStringLiteral(".ps"));
}

// Counts the "%%Page: " lines of the written PostScript; -1 while the file cannot be opened.
int PrivateCups::outputPages(const QString& name) const {
    QFile file(output(name));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int pages = 0;
    while (!file.atEnd())
        pages += file.readLine().startsWith("%%Page: ") ? 1 : 0;
    return pages;
}

QString PrivateCups::addPdfQueue(const QString& name) {
    // -E enables the queue, and its device is the file output(name).
    QString failed = run(QStringLiteral("lpadmin"),
                         {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                          QStringLiteral("file://") + output(name), QStringLiteral("-P"),
                          QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")});
    // The queue becomes the default destination only if it was created; the first failure is what
    // is returned.
    if (failed.isEmpty())
        failed = run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
    return failed;
}

QString PrivateCups::removeQueue(const QString& name) {
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

QString PrivateCups::reject(const QString& name, const QString& reason) {
    return run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, name});
}

QString PrivateCups::disable(const QString& name) {
    return run(QStringLiteral("cupsdisable"), {name});
}

// One line of lpstat -o per job. Gives 0 on empty output and -1 when lpstat does not finish within
// 60 seconds.
int PrivateCups::jobs(const QString& name, const QString& which) const {
    QProcess process;
    startCommand(process, QStringLiteral("lpstat"),
                 {QStringLiteral("-W"), which, QStringLiteral("-o"), name});
    if (!process.waitForFinished(60000))
        return -1;
    const QByteArray printed = process.readAll().trimmed();
    // Three jobs print three lines with two newlines between them, so 2 + 1 = 3; trimming keeps a
    // final newline from adding one.
    return printed.isEmpty() ? 0 : int(printed.count('\n')) + 1;
}
