#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// An ordered list of named items, each a list of lines: texts a window carries in its
// layout and looks up by position or by name.
class MultiStrings {
public:
    struct Item {
        QString name;
        QStringList lines;
    };

    // Ends every line of an item's text.
    static QString lineBreak() { return QStringLiteral("\n"); }

    void add(const QString& name, const QStringList& lines = {}) { m_items.append({name, lines}); }
    void clear() { m_items.clear(); }
    int count() const { return static_cast<int>(m_items.size()); }
    const Item& item(int index) const { return m_items.at(index); }

    // Index of the first item of that name, compared without regard to case; -1 if none.
    int indexOf(const QString& name) const;

    // The lines of an item, each followed by a line break; false (and text untouched) when
    // there is no such item.
    bool textAt(int index, QString& text) const;
    bool textOf(const QString& name, QString& text) const;

private:
    QList<Item> m_items;
};

} // namespace ui
