#pragma once

#include <QDir>
#include <QLabel>
#include <QWidget>

// A window as a person sees it: grabbed to a PNG in the temporary folder
// (marvesta-layouts/) for someone to look at.
inline QString savedGrab(QWidget* window, const QString& name) {
    const QString folder = QDir::temp().filePath(QStringLiteral("marvesta-layouts"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    window->grab().save(path);
    return path;
}

// Captions cut short, and controls reaching into the help panel at the window's bottom.
inline QStringList clipped(QWidget* window) {
    QStringList found;
    auto* help = window->findChild<QLabel*>(QStringLiteral("lblAyuda"));
    const QRect panel = help ? help->geometry() : QRect();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child == help || child->objectName() == "shpBordeAyuda")
            continue;
        if (auto* label = qobject_cast<QLabel*>(child);
            label && label->sizeHint().width() > label->width())
            found << QStringLiteral("\"%1\" needs %2 px, has %3")
                         .arg(label->text())
                         .arg(label->sizeHint().width())
                         .arg(label->width());
        if (panel.isValid() && child->geometry().intersects(panel))
            found << QStringLiteral("%1 runs into the help panel")
                         .arg(child->objectName().isEmpty()
                                  ? QString::fromLatin1(child->metaObject()->className())
                                  : child->objectName());
    }
    return found;
}
