#pragma once

// The real programs run as child processes, as a user starts them: the message boxes they
// show are read back from the log the message service writes for tests, and the locale
// reaches them as it would on the user's machine.

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

struct Box {
    QString icon;
    QString caption;
    QString text;
};

// Every box logged to log so far, in order.
QList<Box> readBoxes(const QString& log);

// The locale a user's session gives a program.
enum class UserLocale {
    Unset,        // no LANG, LC_ALL nor LC_* (a service, a cron job, a minimal desktop)
    Posix,        // LANG=C
    NotGenerated, // LANG=es_AR.UTF-8 on a machine where that locale was never generated
    Generated,    // LANG=es_AR.UTF-8, generated
};

// environment with its locale variables replaced by those of locale. A locale that is not
// generated is one looked for in a folder without locales (LOCPATH); that folder lives with
// the object.
class LocaleEnvironment {
public:
    QProcessEnvironment apply(QProcessEnvironment environment, UserLocale locale) const;

private:
    QTemporaryDir m_noLocales;
};
