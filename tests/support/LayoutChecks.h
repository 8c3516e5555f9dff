#pragma once

#include <QDir>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// A window as a person sees it: grabbed to a PNG in the temporary folder
// (marvesta-layouts/) to look at, and checked for captions cut short and for controls
// outside the window or reaching into its help panel.
inline QString savedGrab(QWidget* window, const QString& name) {
    const QString folder = QDir::temp().filePath(QStringLiteral("marvesta-layouts"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    window->grab().save(path);
    return path;
}

inline QStringList clipped(QWidget* window) {
    QStringList found;
    auto* help = window->findChild<QLabel*>(QStringLiteral("lblAyuda"));
    const QRect panel = help ? help->geometry() : QRect();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child == help || child->objectName() == "shpBordeAyuda")
            continue;
        const QString name = child->objectName().isEmpty()
                                 ? QString::fromLatin1(child->metaObject()->className())
                                 : child->objectName();
        if (auto* label = qobject_cast<QLabel*>(child);
            label && label->sizeHint().width() > label->width())
            found << QStringLiteral("\"%1\" needs %2 px, has %3")
                         .arg(label->text())
                         .arg(label->sizeHint().width())
                         .arg(label->width());
        if (panel.isValid() && child->geometry().intersects(panel))
            found << name + QStringLiteral(" runs into the help panel");
        if (!window->rect().contains(child->geometry()))
            found << name + QStringLiteral(" leaves the window");
    }
    return found;
}
