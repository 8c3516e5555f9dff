#pragma once

#include "support/MessageRecorder.h"
#include "support/ProgramFolderFixture.h"
#include "support/ServerDatabase.h"

#include "accounting/mainwindow/Main.h"
#include "accounting/mainwindow/Splash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

// Every header and line, as the server holds them committed.
inline QString storedEntries(const ServerDatabase& server) {
    QStringList all;
    for (const QStringList& row :
         isqlQuery(server.name(),
                   QStringLiteral(
                       "select 'A', ID_ASIENTO, NUMERO, VALIDO, FECHA, coalesce(CONCEPTO, '-') "
                       "from ASIENTOS union all select 'M', ID_MOVIMIENTO, REF_ASIENTO, "
                       "REF_CUENTA, coalesce(LEYENDA, '-'), coalesce(DEBE, 0) || '/' || "
                       "coalesce(HABER, 0) from MOVIMIENTOS_ASIENTO;")))
        all << row.join(u',');
    all.sort();
    return all.join(u'\n');
}

// The program as a user starts it on a server database: config.dat names the server and
// company 1 is current.
struct ServerProgram {
    explicit ServerProgram(const QString& database) {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.0.0"));
        folder.writeConfig("[BASE_DE_DATOS]\nPATH=" + database.toUtf8() +
                           "\n[GENERAL]\nEMPRESA_ACTUAL=1\n");
        main = std::make_unique<TfrmMain>();
        if (frmSplash)
            frmSplash->close();
    }
    MessageRecorder messages;
    ProgramFolderFixture folder;
    std::unique_ptr<TfrmMain> main;
};

// A second running program: this same test executable started in its child mode (the
// environment variable `modeVariable` holds the mode, `databaseVariable` the server
// database), talking in lines over its standard input and output.
class OtherProgram {
public:
    OtherProgram(const ServerDatabase& server, const char* modeVariable,
                 const char* databaseVariable, const QString& mode) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(modeVariable), mode);
        environment.insert(QString::fromLatin1(databaseVariable), server.name());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {});
    }
    ~OtherProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The line the child printed next ("LISTO"); empty when none came in time.
    QString readLine(int timeoutMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < timeoutMs &&
               m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(200);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void send(const QByteArray& command) { m_process.write(command + '\n'); }
    void killHard() {
        m_process.kill(); // SIGKILL: no rollback, no detach from the program's side
        m_process.waitForFinished();
    }
    bool finished(int timeoutMs = 30000) { return m_process.waitForFinished(timeoutMs); }

private:
    QProcess m_process;
};
