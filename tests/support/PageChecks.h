#pragma once

#include "platform/report/PageList.h"
#include "platform/report/TextMeter.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// Printed pages as a reader sees them, checked from the page list and from the PDF export.
// Where a text's ink lies is measured with the metrics the painter draws with (TextMeter):
// from the top of its rect, one line high, as wide as its text, placed by its alignment.
//
//     QCOMPARE(overprinted(pages), QStringList());
//     QCOMPARE(amountsNotReadApart(pages, pdfText(file)), QStringList());
namespace pagechecks {

struct Extent {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

inline Extent extentOf(const report::PageItem& item) {
    const double width = report::TextMeter::width(item.text, item.font);
    double left = item.rect.left();
    if (item.align == report::Align::Right)
        left = item.rect.right() - width;
    else if (item.align == report::Align::Center)
        left = item.rect.center().x() - width / 2;
    return {left, left + width, item.rect.top(),
            item.rect.top() + report::TextMeter::lineHeight(item.font)};
}

inline QString describe(const report::PageItem& item) {
    return QStringLiteral("'%1' (%2)").arg(item.text, item.name);
}

// Texts of one page that overprint: two whose lines share height and whose extents share
// width, and any that reaches off the paper. One line per fault; empty when there is none.
inline QStringList overprinted(const report::PageList& pages) {
    constexpr double tolerance = 0.01; // millimetres; rows that only touch do not overlap
    QStringList faults;
    int number = 0;
    for (const report::Page& page : pages.pages) {
        ++number;
        QList<std::pair<const report::PageItem*, Extent>> texts;
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItem::Kind::Text && !item.text.trimmed().isEmpty())
                texts.append({&item, extentOf(item)});
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const auto& [a, ea] = texts.at(i);
            if (ea.left < -tolerance || ea.right > pages.paperSize.width() + tolerance ||
                ea.bottom > pages.paperSize.height() + tolerance)
                faults
                    << QStringLiteral("page %1: %2 leaves the paper").arg(number).arg(describe(*a));
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const auto& [b, eb] = texts.at(j);
                const bool sameLine =
                    ea.top < eb.bottom - tolerance && eb.top < ea.bottom - tolerance;
                const bool sameWidth =
                    ea.left < eb.right - tolerance && eb.left < ea.right - tolerance;
                if (sameLine && sameWidth)
                    faults << QStringLiteral("page %1: %2 over %3 by %4 mm")
                                  .arg(number)
                                  .arg(describe(*a), describe(*b))
                                  .arg(std::min(ea.right, eb.right) - std::max(ea.left, eb.left), 0,
                                       'f', 2);
            }
        }
    }
    return faults;
}

// An amount as the reports print it with the tests' locale: "1.234,56", "-9.999.999,99".
inline const QRegularExpression& amountPattern() {
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    return pattern;
}

// The amounts printed on the pages, one entry per text item.
inline QStringList amountsOf(const report::PageList& pages) {
    QStringList amounts;
    for (const report::Page& page : pages.pages)
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItem::Kind::Text &&
                amountPattern().match(item.text.trimmed()).hasMatch())
                amounts << item.text.trimmed();
    return amounts;
}

// pdftotext -layout of a PDF file; a text naming the failure when it does not run.
inline QString pdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>")
            .arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The faces a PDF file embeds, as pdffonts names them ("ABCDEF+LiberationMono"); a text
// naming the failure when it does not run.
inline QStringList pdfFonts(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {file});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {QStringLiteral("<pdffonts failed: %1>")
                    .arg(QString::fromUtf8(process.readAllStandardError()))};
    // A heading, a rule, then one face a line, its name first.
    QStringList fonts;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines.at(i).trimmed().isEmpty())
            fonts << lines.at(i).section(u' ', 0, 0, QString::SectionSkipEmpty);
    return fonts;
}

// Amounts printed by one element in more than one font (each element prints the values of
// one column). One line per element; empty when there is none.
inline QStringList amountsUnlikeInTheirColumn(const report::PageList& pages) {
    QHash<QString, QList<report::Font>> fonts;
    QStringList order;
    for (const report::Page& page : pages.pages)
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItem::Kind::Text &&
                amountPattern().match(item.text.trimmed()).hasMatch()) {
                QList<report::Font>& seen = fonts[item.name];
                if (seen.isEmpty())
                    order << item.name;
                if (!seen.contains(item.font))
                    seen << item.font;
            }
    QStringList faults;
    for (const QString& name : std::as_const(order))
        if (fonts.value(name).size() > 1) {
            QStringList names;
            for (const report::Font& font : fonts.value(name))
                names << QStringLiteral("%1 %2").arg(font.family).arg(font.pointSize);
            faults << QStringLiteral("%1 in %2").arg(name, names.join(QStringLiteral(", ")));
        }
    return faults;
}

// What a reader of the text does not find as printed: each amount of the pages must be a
// word of its own as many times as it is printed, and no word may be amounts run together
// (or an amount with something stuck to it). One line per fault; empty when there is none.
inline QStringList amountsNotReadApart(const report::PageList& pages, const QString& text) {
    QHash<QString, int> printed;
    for (const QString& amount : amountsOf(pages))
        ++printed[amount];
    QHash<QString, int> read;
    QStringList faults;
    static const QRegularExpression amountInside(QStringLiteral("\\d,\\d\\d"));
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (amountPattern().match(word).hasMatch())
            ++read[word];
        else if (word.contains(amountInside))
            faults << QStringLiteral("'%1' reads as one word").arg(word);
    }
    for (auto it = printed.cbegin(); it != printed.cend(); ++it)
        if (read.value(it.key()) != it.value())
            faults << QStringLiteral("'%1' printed %2 times, read %3 times")
                          .arg(it.key())
                          .arg(it.value())
                          .arg(read.value(it.key()));
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        if (!printed.contains(it.key()))
            faults << QStringLiteral("'%1' read but never printed").arg(it.key());
    return faults;
}

} // namespace pagechecks
