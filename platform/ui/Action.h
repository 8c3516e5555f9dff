#pragma once

#include <QAction>

namespace ui {

class ImageList;

// A command of an action list: a QAction with a category, a hint and a picture taken from
// the list's images by index.
//
// Qt reports a hidden action as disabled; a command keeps its own enabled state while it is
// hidden, so the controls bound to it that do not follow visibility (command-bar buttons)
// still know whether it may run. Set it with setCommandEnabled, never with setEnabled.
class Action : public QAction {
    Q_OBJECT
public:
    Action(const QString& name, const QString& category, const QString& caption,
           const ImageList* images, QObject* parent);

    const QString& category() const { return m_category; }

    const QString& hint() const { return m_hint; }
    void setHint(const QString& hint);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

    bool isCommandEnabled() const { return m_commandEnabled; }
    void setCommandEnabled(bool enabled);

signals:
    void commandEnabledChanged(bool enabled);

private:
    QString m_category;
    QString m_hint;
    const ImageList* m_images;
    int m_imageIndex = -1;
    bool m_commandEnabled = true;
};

} // namespace ui
