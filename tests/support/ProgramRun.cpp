/*
 * Reads back the message boxes a child program logged, one JSON object per line, and builds the
 * locale environment a child program is started with. The two parts are independent. The LOCPATH
 * that apply sets points into the object's own temporary folder, so the LocaleEnvironment must
 * outlive every process started with its result.
 */
#include "ProgramRun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// A log that cannot be opened gives an empty list, and blank lines such as the one after the last
// newline are skipped; a line that is not a JSON object still adds a Box, with three empty
// strings.
QList<Box> readBoxes(const QString& log) {
    QList<Box> boxes;
    QFile file(log);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) {
                const QJsonObject box = QJsonDocument::fromJson(line).object();
                boxes.append({box.value(QStringLiteral("icon")).toString(),
                              box.value(QStringLiteral("caption")).toString(),
                              box.value(QStringLiteral("text")).toString()});
            }
    return boxes;
}

QProcessEnvironment LocaleEnvironment::apply(QProcessEnvironment environment,
                                             UserLocale locale) const {
    // Every inherited locale variable is dropped first, so an LC_ALL from the runner's own session
    // cannot override the chosen case.
    for (const QString& name : environment.keys())
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
            name.startsWith(QLatin1String("LC_")))
            environment.remove(name);
    // Cleared even for Generated, so that case looks up the system's locales although the runner
    // had set a LOCPATH.
    environment.remove(QStringLiteral("LOCPATH"));
    switch (locale) {
    case UserLocale::Unset:
        environment.insert(QStringLiteral("LOCPATH"), m_noLocales.path());
        break;
    case UserLocale::Posix:
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        environment.insert(QStringLiteral("LOCPATH"), m_noLocales.path());
        break;
    // Same LANG as Generated; only the LOCPATH pointing at a folder without locales makes the
    // lookup fail.
    case UserLocale::NotGenerated:
        environment.insert(QStringLiteral("LANG"), QStringLiteral("es_AR.UTF-8"));
        environment.insert(QStringLiteral("LOCPATH"), m_noLocales.path());
        break;
    case UserLocale::Generated:
        environment.insert(QStringLiteral("LANG"), QStringLiteral("es_AR.UTF-8"));
        break;
    }
    return environment;
}
