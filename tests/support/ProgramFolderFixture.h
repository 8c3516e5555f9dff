#pragma once

#include "platform/os/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

// A temporary folder that stands for the program's own folder while the object lives:
// "config.dat" and "CONTA.HLP" are looked for there.
class ProgramFolderFixture {
public:
    ProgramFolderFixture() {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot create a temporary program folder");
        os::ProgramFolder::setPath(m_dir.path());
    }
    ~ProgramFolderFixture() { os::ProgramFolder::setPath(QString()); }
    ProgramFolderFixture(const ProgramFolderFixture&) = delete;
    ProgramFolderFixture& operator=(const ProgramFolderFixture&) = delete;

    QString path() const { return m_dir.path(); }
    QString configPath() const { return m_dir.filePath(QStringLiteral("config.dat")); }

    void writeConfig(const QByteArray& content) const {
        QFile file(configPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write config.dat");
        file.write(content);
    }
    // Empty when there is no file.
    QByteArray config() const {
        QFile file(configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool hasConfig() const { return QFile::exists(configPath()); }

private:
    QTemporaryDir m_dir;
};
