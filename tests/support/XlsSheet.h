#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>

// The first sheet of an .xls as the Debian xlrd module reads it back, for checking that each
// value stands under its heading:
//
//     XlsSheet sheet(path);
//     const QStringList headings = {"CÓDIGO", "CUENTA", "DEBE", "HABER"};
//     QCOMPARE(sheet.under(headings, sheet.rowOf("110100")), "110100|Caja|#1000.00|");
//
// A text cell reads as its text, a number cell as "#" and the number with two decimals, an
// empty cell as "". Cells of the row outside the headings' columns follow as "<column>=cell".
class XlsSheet {
public:
    explicit XlsSheet(const QString& path) {
        const QString script =
            QStringLiteral("import json, sys, xlrd\n"
                           "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                           "print(json.dumps([[[c.ctype, c.value] for c in s.row(r)] for r in "
                           "range(s.nrows)]))\n");
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            m_error = QStringLiteral("xlrd could not read %1: %2")
                          .arg(path, QString::fromUtf8(process.readAllStandardError()));
            return;
        }
        m_rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    }

    // Empty when the file was read.
    const QString& error() const { return m_error; }
    int rowCount() const { return int(m_rows.size()); }

    QString cell(int row, int column) const {
        const QJsonArray c = m_rows.at(row).toArray().at(column).toArray();
        switch (c.at(0).toInt()) {
        case 1:
            return c.at(1).toString();
        case 2:
            return u'#' + QString::number(c.at(1).toDouble(), 'f', 2);
        default:
            return QString();
        }
    }

    // The first row with a text cell reading text (from row from on); -1 when there is none.
    int rowOf(const QString& text, int from = 0) const {
        for (int r = from; r < rowCount(); ++r) {
            const QJsonArray row = m_rows.at(r).toArray();
            for (const auto& c : row)
                if (c.toArray().at(0).toInt() == 1 && c.toArray().at(1).toString() == text)
                    return r;
        }
        return -1;
    }

    // The columns of the headings: those of the first row that holds every one of them. A
    // heading that wraps reads on in the rows below its first line, the ends of its lines
    // trimmed.
    QList<int> columnsOf(const QStringList& headings) const {
        for (int r = 0; r < rowCount(); ++r) {
            QList<int> columns;
            const int width = int(m_rows.at(r).toArray().size());
            for (const QString& heading : headings) {
                for (int c = 0; c < width; ++c) {
                    if (headingAt(r, c, heading) && !columns.contains(c)) {
                        columns.append(c);
                        break;
                    }
                }
            }
            if (columns.size() == headings.size())
                return columns;
        }
        return {};
    }

    // The cells of row under each heading, then the row's other cells with their column,
    // joined by "|".
    QString under(const QStringList& headings, int row) const {
        const QList<int> columns = columnsOf(headings);
        if (columns.isEmpty())
            return QStringLiteral("<no row holds the headings %1>").arg(headings.join(u'|'));
        if (row < 0 || row >= rowCount())
            return QStringLiteral("<no such row>");
        QStringList cells;
        for (int c : columns)
            cells.append(cell(row, c));
        const int width = int(m_rows.at(row).toArray().size());
        for (int c = 0; c < width; ++c)
            if (!columns.contains(c) && !cell(row, c).isEmpty())
                cells.append(QStringLiteral("%1=%2").arg(c).arg(cell(row, c)));
        return cells.join(u'|');
    }

private:
    bool headingAt(int row, int column, const QString& heading) const {
        QString text;
        for (int r = row; r < rowCount() && r < row + 4; ++r) {
            const QJsonArray c = m_rows.at(r).toArray().at(column).toArray();
            if (c.at(0).toInt() != 1)
                return false;
            const QString line = c.at(1).toString();
            text += (r == row ? QString() : QStringLiteral(" ")) + line.trimmed();
            if (text == heading.trimmed())
                return true;
            if (!heading.startsWith(text))
                return false;
        }
        return false;
    }

    QJsonArray m_rows;
    QString m_error;
};
