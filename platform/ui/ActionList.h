#pragma once

#include "Action.h"
#include "ImageList.h"

#include <QList>
#include <QObject>

namespace ui {

// The commands of a window, each with a category, and their pictures.
class ActionList : public QObject {
    Q_OBJECT
public:
    explicit ActionList(QObject* parent = nullptr);

    ImageList& images() { return m_images; }
    const ImageList& images() const { return m_images; }

    // The new command is owned by the list and named name (its objectName).
    Action* add(const QString& name, const QString& category, const QString& caption);

    const QList<Action*>& actions() const { return m_actions; }
    Action* action(const QString& name) const;

    // Enables or disables every command whose category equals category exactly
    // (case-sensitive), hidden commands included.
    void setCategoryEnabled(const QString& category, bool enabled);

private:
    ImageList m_images;
    QList<Action*> m_actions;
};

} // namespace ui
