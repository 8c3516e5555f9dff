#pragma once

#include "PageChecks.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

// A plain-text report read back column by column, as a reader lines up its amounts with
// the headings above them: a heading's column ends where the heading ends on the heading
// line, and an amount stands under it when it ends in that same character column.
//
//     const TextColumns text(exported);
//     const QList<int> ends = text.headingEnds({"DEBE", "HABER"});
//     QCOMPARE(text.under(ends, text.lineOf("TOTALES :")), "7.407,42|");
//     QCOMPARE(text.strayAmounts(ends), QStringList());
class TextColumns {
public:
    explicit TextColumns(const QString& text)
        : m_lines(text.split(QRegularExpression(QStringLiteral("[\n\f]")))) {}

    const QStringList& lines() const { return m_lines; }

    // The first line holding the headings left to right, each after the one before, and
    // the character column after the end of each; empty when no line holds them all.
    QList<int> headingEnds(const QStringList& headings) const {
        for (const QString& line : m_lines) {
            QList<int> ends;
            qsizetype from = 0;
            for (const QString& heading : headings) {
                const qsizetype at = wordAt(line, heading, from);
                if (at < 0)
                    break;
                from = at + heading.size();
                ends.append(int(from));
            }
            if (ends.size() == headings.size())
                return ends;
        }
        return {};
    }

    // The first line containing text (from line from on); -1 when there is none.
    int lineOf(const QString& text, int from = 0) const {
        for (int l = from; l < m_lines.size(); ++l)
            if (m_lines.at(l).contains(text))
                return l;
        return -1;
    }

    // The amounts of a line that end at each of the ends, "" where none does, joined by
    // "|"; amounts ending elsewhere follow as "@column=amount".
    QString under(const QList<int>& ends, int line) const {
        if (line < 0 || line >= m_lines.size())
            return QStringLiteral("<no line %1>").arg(line);
        QStringList cells(ends.size());
        QStringList others;
        for (const auto& [end, amount] : amountsOf(m_lines.at(line))) {
            const qsizetype column = ends.indexOf(end);
            if (column >= 0)
                cells[column] = amount;
            else
                others << QStringLiteral("@%1=%2").arg(end).arg(amount);
        }
        return (cells + others).join(u'|');
    }

    // Every amount of the text that ends in no column of ends: one line per fault.
    QStringList strayAmounts(const QList<int>& ends) const {
        QStringList faults;
        for (int l = 0; l < m_lines.size(); ++l)
            for (const auto& [end, amount] : amountsOf(m_lines.at(l)))
                if (!ends.contains(end))
                    faults << QStringLiteral("line %1: '%2' ends at %3: %4")
                                  .arg(l + 1)
                                  .arg(amount)
                                  .arg(end)
                                  .arg(m_lines.at(l).trimmed());
        return faults;
    }

    // The character columns the amounts of the text end at, left to right, each once.
    QList<int> amountEnds() const {
        QList<int> ends;
        for (const QString& line : m_lines)
            for (const auto& [end, amount] : amountsOf(line))
                if (!ends.contains(end))
                    ends.append(end);
        std::sort(ends.begin(), ends.end());
        return ends;
    }

    // The words of a line that are amounts, with the column after each one's end.
    static QList<std::pair<int, QString>> amountsOf(const QString& line) {
        static const QRegularExpression word(QStringLiteral("\\S+"));
        QList<std::pair<int, QString>> amounts;
        for (const QRegularExpressionMatch& m : word.globalMatch(line))
            if (pagechecks::amountPattern().match(m.captured()).hasMatch())
                amounts.append({int(m.capturedEnd()), m.captured()});
        return amounts;
    }

private:
    // Where text stands on line from from on as words of their own (blanks or the line's
    // ends on either side); -1 when it does not.
    static qsizetype wordAt(const QString& line, const QString& text, qsizetype from) {
        for (qsizetype at = line.indexOf(text, from); at >= 0; at = line.indexOf(text, at + 1)) {
            const qsizetype after = at + text.size();
            if ((at == 0 || line.at(at - 1) == u' ') &&
                (after == line.size() || line.at(after) == u' '))
                return at;
        }
        return -1;
    }

    QStringList m_lines;
};
