#include "ReportFixtures.h"

#include "platform/report/Export.h"
#include "support/TextColumns.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace report;

namespace {

// Runs a program of the machine; a missing program fails the test.
QString run(const QString& program, const QStringList& arguments, bool latin1 = false) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning().noquote() << program << arguments << process.errorString()
                             << process.readAllStandardError();
        return QStringLiteral("<failed>");
    }
    const QByteArray out = process.readAllStandardOutput();
    return latin1 ? QString::fromLatin1(out) : QString::fromUtf8(out);
}

// A two-page journal printed on 5 March 2024 at 09:07.
PageList smallJournal(int entries = 3) {
    Report r;
    fixtures::buildJournal(r);
    r.element("lblFechaInforme")->onPrint([](PrintEvent& e) { e.text = "05/03/2024 09:07"; });
    r.element("lblTotalDebe")->onPrint([](PrintEvent& e) { e.text = "7.407,42"; });
    auto rows = fixtures::journalRows(entries, 2);
    return r.generate(rows);
}

QString reference(const QString& name) {
    QFile file(QStringLiteral(MARVESTA_TEST_DATA_DIR "/platform/report/reference/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing reference %1>").arg(file.fileName());
    return QString::fromUtf8(file.readAll());
}

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads every sheet of an .xls through the Debian xlrd module, as JSON rows of
// [type, value] cells (type 1 text, 2 number).
QJsonArray readXls(const QString& path) {
    const QString script = QStringLiteral(
        "import json, sys, xlrd\n"
        "book = xlrd.open_workbook(sys.argv[1])\n"
        "print(json.dumps([[[[c.ctype, c.value] for c in s.row(r)] for r in range(s.nrows)]"
        " for s in book.sheets()]))\n");
    const QString out = run(QStringLiteral("/usr/bin/python3"), {"-c", script, path});
    return QJsonDocument::fromJson(out.toUtf8()).array();
}

} // namespace

class tst_ReportExport : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void textMatchesReference();
    void textColumnsHoldTheirWidestValues_data();
    void textColumnsHoldTheirWidestValues();
    void rtfMatchesReferenceAndReadsBack();
    void pdfTextIsExtractable();
    void xlsCellsHoldTextsAndNumbers();
    void xlsKeepsEmptyCellsInTheirColumns();
    void xlsColumnsFollowWhatPrintsOnALine_data();
    void xlsColumnsFollowWhatPrintsOnALine();
    void xlsTitlesAreWhole_data();
    void xlsTitlesAreWhole();
    void largeXlsSpreadsOverSheets();
    void unwritableFileRaisesExportError_data();
    void unwritableFileRaisesExportError();
    void replacesAnExistingFile();

private:
    QTemporaryDir m_dir;
};

void tst_ReportExport::textMatchesReference() {
    const QString path = m_dir.filePath("diario.txt");
    TextExport().write(smallJournal(), path);
    QCOMPARE(fileText(path), reference("journal.txt"));
}

void tst_ReportExport::textColumnsHoldTheirWidestValues_data() {
    // Rows of a code, a name and a debit or a credit in 8 points, under headings in 10
    // points that end with their amounts, then "TOTAL :" and the totals; on the page
    // header "PÁGINA :" and the page number. Each case lists its rows (code, name, debit,
    // credit; an empty text prints nothing), the totals and the two headings.
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<int>>("headingEnds"); // after DEBE and HABER; 0: wherever
    QTest::addColumn<QStringList>("expected");   // code or label, amounts under the headings

    // Where the paper puts the headings' ends: the text keeps them while the values fit.
    QTest::newRow("values that fit keep the paper's columns")
        << QList<QStringList>{{"110100", "Caja", "1.234,56", ""}, {"210200", "Bancos", "", "99,00"}}
        << QStringList{"1.234,56", "99,00"} << QStringList{"DEBE", "HABER"} << QList<int>{40, 50}
        << QStringList{"110100|1.234,56|", "210200||99,00", "TOTAL :|1.234,56|99,00"};
    // Sums of 19 characters in columns of 9: each column widens to its widest value, on
    // every line, also where a line holds only a short one.
    QTest::newRow("sums wider than their columns")
        << QList<QStringList>{{"110100", "Caja", "-999.999.999.999,99", "0,01"},
                              {"210200", "Bancos", "", "-999.999.999.999,99"},
                              {"300000", "Capital", "1,00", ""}}
        << QStringList{"-999.999.999.999,98", "-999.999.999.999,98"} << QStringList{"DEBE", "HABER"}
        << QList<int>{0, 0}
        << QStringList{"110100|-999.999.999.999,99|0,01", "210200||-999.999.999.999,99",
                       "300000|1,00|", "TOTAL :|-999.999.999.999,98|-999.999.999.999,98"};
    // A name of 30 characters in a room of 19: the amounts move right of the longest one.
    QTest::newRow("names longer than their room")
        << QList<QStringList>{{"110100", "Proveedores del exterior de la", "9.999.999,99", ""},
                              {"210200", "Caja", "", "9.999.999,99"}}
        << QStringList{"9.999.999,99", "9.999.999,99"} << QStringList{"DEBE", "HABER"}
        << QList<int>{0, 0}
        << QStringList{"110100|9.999.999,99|", "210200||9.999.999,99",
                       "TOTAL :|9.999.999,99|9.999.999,99"};
    // Headings of 12 and 13 characters over columns of 9: the second moves right of the
    // first, and its values with it.
    QTest::newRow("headings longer than their columns")
        << QList<QStringList>{{"110100", "Caja", "1,00", ""}, {"210200", "Bancos", "", "2,00"}}
        << QStringList{"1,00", "2,00"} << QStringList{"DEBE DEL MES", "HABER DEL MES"}
        << QList<int>{40, 0} << QStringList{"110100|1,00|", "210200||2,00", "TOTAL :|1,00|2,00"};
}

void tst_ReportExport::textColumnsHoldTheirWidestValues() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, headings);
    QFETCH(QList<int>, headingEnds);
    QFETCH(QStringList, expected);
    const Font small{QStringLiteral("Courier New"), 8};
    Report r;
    Band& header = r.band(BandKind::PageHeader);
    header.setHeight(5);
    header.addLabel("lblPagina", {150, 0, 25, 4}, QStringLiteral("PÁGINA :")).setFont(small);
    header.addSystemField("txtPagina", {175, 0, 15, 4}, "{page}")
        .setFont(small)
        .setAlign(Align::Right);
    Band& columns = r.band(BandKind::ColumnHeader);
    columns.setHeight(5);
    columns.addLabel("lblCodigo", {0, 0, 15, 5}, QStringLiteral("CÓDIGO"));
    columns.addLabel("lblCuenta", {15, 0, 40, 5}, "CUENTA");
    columns.addLabel("lblDebe", {55, 0, 20, 5}, headings.at(0)).setAlign(Align::Right);
    columns.addLabel("lblHaber", {75, 0, 20, 5}, headings.at(1)).setAlign(Align::Right);
    Band& detail = r.band(BandKind::Detail);
    detail.setHeight(4);
    detail.addField("txtCodigo", {0, 0, 15, 4}, "CODIGO").setFont(small);
    detail.addField("txtCuenta", {15, 0, 40, 4}, "CUENTA").setFont(small);
    detail.addField("txtDebe", {55, 0, 20, 4}, "DEBE").setFont(small).setAlign(Align::Right);
    detail.addField("txtHaber", {75, 0, 20, 4}, "HABER").setFont(small).setAlign(Align::Right);
    // The label's room ends where the first total's begins, as in a ledger's footer.
    Band& summary = r.band(BandKind::Summary);
    summary.setHeight(5);
    summary.addLabel("lblTotal", {15, 0, 30, 5}, "TOTAL :").setAlign(Align::Right);
    summary.addLabel("lblTotalDebe", {45, 0, 30, 5}, totals.at(0))
        .setFont(small)
        .setAlign(Align::Right);
    summary.addLabel("lblTotalHaber", {75, 0, 20, 5}, totals.at(1))
        .setFont(small)
        .setAlign(Align::Right);
    TableRowSource source({"CODIGO", "CUENTA", "DEBE", "HABER"});
    for (const QStringList& row : rows)
        source.addRow({row.at(0), row.at(1), row.at(2), row.at(3)});
    const PageList pages = r.generate(source);
    const QString path = m_dir.filePath("columnas.txt");
    TextExport().write(pages, path);
    const TextColumns text(fileText(path));

    QCOMPARE(pagechecks::amountsNotReadApart(pages, fileText(path)), QStringList());
    const QList<int> ends = text.headingEnds(headings);
    QCOMPARE(ends.size(), 2);
    for (int i = 0; i < 2; ++i)
        if (headingEnds.at(i) > 0)
            QCOMPARE(ends.at(i), headingEnds.at(i));
    QCOMPARE(text.strayAmounts(ends), QStringList());
    QStringList read;
    for (const QString& line : expected) {
        const QString label = line.section(u'|', 0, 0);
        read << label + u'|' + text.under(ends, text.lineOf(label));
    }
    QCOMPARE(read, expected);
    // The page number stands after its label as on the paper (9 blanks apart), however the
    // columns widen.
    const QString pageLine = text.lines().at(text.lineOf(QStringLiteral("PÁGINA :")));
    QVERIFY2(pageLine.endsWith(QStringLiteral("PÁGINA :") + QString(9, u' ') + u'1'),
             qPrintable(pageLine));
}

void tst_ReportExport::rtfMatchesReferenceAndReadsBack() {
    const QString path = m_dir.filePath("diario.rtf");
    RtfExport().write(smallJournal(), path);
    QCOMPARE(fileText(path), reference("journal.rtf"));
    // unrtf writes the document's 8-bit characters as they are (Latin-1 here).
    const QString text = run("unrtf", {"--text", path}, true);
    for (const char* expected :
         {"EMPRESA DEMO", "Informe Diario", "PÁGINA : 1", "CÓDIGO", "Asiento 3", "1.234,59",
          "2.469,15", "TOTALES :", "7.407,42", "Página : 1 de 1", "05/03/2024 09:07"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

void tst_ReportExport::pdfTextIsExtractable() {
    const QString path = m_dir.filePath("diario.pdf");
    const PageList pages = smallJournal(20);
    QCOMPARE(pages.pages.size(), 2);
    PdfExport().write(pages, path);
    QVERIFY(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+2\\n")));
    QVERIFY(run("pdfinfo", {path}).contains("595 x 842 pts (A4)"));
    const QString text = run("pdftotext", {"-layout", path, "-"});
    for (const char* expected :
         {"EMPRESA DEMO", "Informe Diario", "PÁGINA : 2", "CÓDIGO", "Asiento 20", "1.234,76",
          "Página : 1 de 2", "Página : 2 de 2", "05/03/2024 09:07"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
}

void tst_ReportExport::xlsCellsHoldTextsAndNumbers() {
    const QString path = m_dir.filePath("diario.xls");
    XlsExport().write(smallJournal(), path);
    const QJsonArray sheets = readXls(path);
    QCOMPARE(sheets.size(), 1);
    const QJsonArray rows = sheets.at(0).toArray();
    const QJsonArray empty{0, ""};
    // Columns: code (and entry number), name (and date), then the concept, whose room
    // holds the debit's; the company name stands in the first column it spans, the title
    // over the names in theirs, the page number over the debits in theirs.
    QCOMPARE(rows.at(0).toArray(), (QJsonArray{QJsonArray{1, "EMPRESA DEMO"}, empty, empty}));
    QCOMPARE(rows.at(1).toArray(),
             (QJsonArray{empty, QJsonArray{1, "Informe Diario"}, QJsonArray{1, "PÁGINA : 1"}}));
    QCOMPARE(rows.at(2).toArray(),
             (QJsonArray{QJsonArray{1, "CÓDIGO"}, QJsonArray{1, "CUENTA"}, QJsonArray{1, "DEBE"}}));
    QCOMPARE(rows.at(3).toArray(), (QJsonArray{QJsonArray{2, 1}, QJsonArray{1, "02/03/2024"},
                                               QJsonArray{1, "Asiento 1"}}));
    QCOMPARE(rows.at(4).toArray(), (QJsonArray{QJsonArray{1, "1001"}, QJsonArray{1, "Cuenta 1"},
                                               QJsonArray{2, 1234.57}}));
    QCOMPARE(rows.at(5).toArray().at(2).toArray(), (QJsonArray{2, 2469.13}));
    const QJsonArray last = rows.last().toArray();
    QCOMPARE(last, (QJsonArray{QJsonArray{1, "Página : 1 de 1"}, empty,
                               QJsonArray{1, "05/03/2024 09:07"}}));
    // Header 3 rows, 3 entries of 1 + 2 rows, summary, footer.
    QCOMPARE(rows.size(), 3 + 9 + 1 + 1);
}

void tst_ReportExport::xlsKeepsEmptyCellsInTheirColumns() {
    // Headings centred over right-aligned amounts, lines with the debit or the credit
    // empty, and totals that a print handler writes with their number.
    Report r;
    Band& columns = r.band(BandKind::ColumnHeader);
    columns.setHeight(5);
    columns.addLabel("lblCodigo", {0, 0, 20, 5}, "CÓDIGO").setAlign(Align::Center);
    columns.addLabel("lblLeyenda", {22, 0, 60, 5}, "LEYENDA").setAlign(Align::Center);
    columns.addLabel("lblDebe", {100, 0, 40, 5}, "DEBE").setAlign(Align::Center);
    columns.addLabel("lblHaber", {145, 0, 45, 5}, "HABER").setAlign(Align::Center);
    Band& detail = r.band(BandKind::Detail);
    detail.setHeight(4);
    detail.addField("txtCodigo", {0, 0, 20, 4}, "CODIGO");
    detail.addField("txtLeyenda", {22, 0, 60, 4}, "LEYENDA");
    detail.addField("txtDebe", {100, 0, 40, 4}, "DEBE", ",0.00").setAlign(Align::Right);
    detail.addField("txtHaber", {145, 0, 45, 4}, "HABER", ",0.00").setAlign(Align::Right);
    Band& summary = r.band(BandKind::Summary);
    summary.setHeight(5);
    summary.addLabel("lblTotal", {22, 0, 60, 5}, "TOTAL :").setAlign(Align::Right);
    const auto total = [](const char* units) {
        return [units](PrintEvent& e) {
            e.number = fixtures::amount(units);
            e.text = QStringLiteral("texto del total");
        };
    };
    summary.addLabel("lblTotalDebe", {96, 0, 44, 5}, QString())
        .setAlign(Align::Right)
        .onPrint(total("-999999999999.99"));
    summary.addLabel("lblTotalHaber", {141, 0, 49, 5}, QString())
        .setAlign(Align::Right)
        .onPrint(total("9999999.99"));
    TableRowSource rows({"CODIGO", "LEYENDA", "DEBE", "HABER"});
    rows.addRow({QStringLiteral("110100"), QStringLiteral("Cobro"), fixtures::amount("-9999999.99"),
                 Value()});
    rows.addRow({QStringLiteral("210200"), QString(), Value(), fixtures::amount("7000.00")});
    rows.addRow({QStringLiteral("300000"), QStringLiteral("Capital"), Value(), Value()});
    const QString path = m_dir.filePath("columnas.xls");
    XlsExport().write(r.generate(rows), path);
    const QJsonArray sheet = readXls(path).at(0).toArray();
    const QJsonArray empty{0, ""};
    QCOMPARE(sheet, (QJsonArray{
                        QJsonArray{QJsonArray{1, "CÓDIGO"}, QJsonArray{1, "LEYENDA"},
                                   QJsonArray{1, "DEBE"}, QJsonArray{1, "HABER"}},
                        QJsonArray{QJsonArray{1, "110100"}, QJsonArray{1, "Cobro"},
                                   QJsonArray{2, -9999999.99}, empty},
                        QJsonArray{QJsonArray{1, "210200"}, empty, empty, QJsonArray{2, 7000}},
                        QJsonArray{QJsonArray{1, "300000"}, QJsonArray{1, "Capital"}, empty, empty},
                        QJsonArray{empty, QJsonArray{1, "TOTAL :"}, QJsonArray{2, -999999999999.99},
                                   QJsonArray{2, 9999999.99}}}));
}

void tst_ReportExport::xlsColumnsFollowWhatPrintsOnALine_data() {
    QTest::addColumn<QString>("layout");
    // A record on two lines, code above its amounts, and "TOTALES :" on the line of the
    // totals, its room over most of the first total's: the label keeps a column of its own
    // and each total stays under its heading.
    QTest::newRow("label beside the first total") << "totales";
    // Level columns that overlap their neighbours by half, one filled per row: each level
    // keeps its column, under its heading.
    QTest::newRow("overlapping level columns") << "niveles";
    // A heading centred over an entry's number and date: the number stands under it.
    QTest::newRow("heading over number and date") << "asiento";
    // A record's code and name on a line over its amounts, each overlapping an amount's
    // room by half: all four keep columns of their own, the code and name first.
    QTest::newRow("code and name over the amounts") << "cuenta";
    // The page number's label past the middle of a column whose last room holds the number:
    // it takes the column it stands in rather than one between the amounts.
    QTest::newRow("page number over the last amounts") << "pagina";
}

void tst_ReportExport::xlsColumnsFollowWhatPrintsOnALine() {
    QFETCH(QString, layout);
    Report r;
    Band& columns = r.band(BandKind::ColumnHeader);
    columns.setHeight(5);
    Band& detail = r.band(BandKind::Detail);
    const auto amount = [&](const char* name, const QRectF& rect, const char* field) {
        detail.addField(name, rect, field, ",0.00").setAlign(Align::Right);
    };
    const QJsonArray empty{0, ""};
    const auto text = [](const char* t) { return QJsonArray{1, t}; };
    const auto number = [](double n) { return QJsonArray{2, n}; };
    std::optional<TableRowSource> rows;
    QJsonArray expected;
    if (layout == QLatin1String("totales")) {
        columns.addLabel("lblEnero", {6, 0, 25, 5}, "ENERO").setAlign(Align::Right);
        columns.addLabel("lblFebrero", {31, 0, 25, 5}, "FEBRERO").setAlign(Align::Right);
        detail.setHeight(8);
        detail.addField("txtCodigo", {0, 0, 20, 4}, "CODIGO");
        amount("txtEnero", {6, 4, 25, 4}, "ENERO");
        amount("txtFebrero", {31, 4, 25, 4}, "FEBRERO");
        Band& summary = r.band(BandKind::Summary);
        summary.setHeight(4);
        summary.addLabel("lblTotales", {0, 0, 20, 4}, "TOTALES :");
        summary.addLabel("lblTotalEnero", {6, 0, 25, 4}, "1.000,00")
            .setAlign(Align::Right)
            .onPrint([](PrintEvent& e) { e.number = fixtures::amount("1000.00"); });
        summary.addLabel("lblTotalFebrero", {31, 0, 25, 4}, "-999.999.999.999,99")
            .setAlign(Align::Right)
            .onPrint([](PrintEvent& e) { e.number = fixtures::amount("-999999999999.99"); });
        rows.emplace(QStringList{"CODIGO", "ENERO", "FEBRERO"});
        rows->addRow({QStringLiteral("110100"), fixtures::amount("1000.00"),
                      fixtures::amount("-999999999999.99")});
        expected = {QJsonArray{empty, text("ENERO"), text("FEBRERO")},
                    QJsonArray{text("110100"), empty, empty},
                    QJsonArray{empty, number(1000), number(-999999999999.99)},
                    QJsonArray{text("TOTALES :"), number(1000), number(-999999999999.99)}};
    } else if (layout == QLatin1String("niveles")) {
        columns.addLabel("lblCodigo", {0, 0, 20, 5}, "CÓDIGO");
        detail.setHeight(4);
        detail.addField("txtCodigo", {0, 0, 20, 4}, "CODIGO");
        for (int level = 1; level <= 3; ++level) {
            const QRectF room(30 + 15 * (level - 1), 0, 30, 4);
            const QString name = QStringLiteral("NIVEL%1").arg(level);
            columns.addLabel("lbl" + name, room, QStringLiteral("NIVEL %1").arg(level))
                .setAlign(Align::Right);
            amount(qPrintable("txt" + name), room, qPrintable(name));
        }
        rows.emplace(QStringList{"CODIGO", "NIVEL1", "NIVEL2", "NIVEL3"});
        rows->addRow(
            {QStringLiteral("100000"), fixtures::amount("-999999999999.99"), Value(), Value()});
        rows->addRow(
            {QStringLiteral("110000"), Value(), fixtures::amount("-999999999999.99"), Value()});
        rows->addRow({QStringLiteral("111000"), Value(), Value(), fixtures::amount("0.01")});
        expected = {QJsonArray{text("CÓDIGO"), text("NIVEL 1"), text("NIVEL 2"), text("NIVEL 3")},
                    QJsonArray{text("100000"), number(-999999999999.99), empty, empty},
                    QJsonArray{text("110000"), empty, number(-999999999999.99), empty},
                    QJsonArray{text("111000"), empty, empty, number(0.01)}};
    } else if (layout == QLatin1String("cuenta")) {
        columns.addLabel("lblEnero", {8, 0, 21, 5}, "ENERO").setAlign(Align::Right);
        columns.addLabel("lblFebrero", {30.5, 0, 21, 5}, "FEBRERO").setAlign(Align::Right);
        detail.setHeight(8);
        detail.addField("txtCodigo", {0, 0, 18.5, 4}, "CODIGO").setAlign(Align::Center);
        detail.addField("txtCuenta", {18.5, 0, 51.5, 4}, "CUENTA");
        amount("txtEnero", {6.5, 4, 22.5, 4}, "ENERO");
        amount("txtFebrero", {29, 4, 22.5, 4}, "FEBRERO");
        rows.emplace(QStringList{"CODIGO", "CUENTA", "ENERO", "FEBRERO"});
        rows->addRow({QStringLiteral("110100"), QStringLiteral("Caja"),
                      fixtures::amount("-999999999999.99"), fixtures::amount("0.01")});
        expected = {QJsonArray{empty, empty, text("ENERO"), text("FEBRERO")},
                    QJsonArray{text("110100"), text("Caja"), empty, empty},
                    QJsonArray{empty, empty, number(-999999999999.99), number(0.01)}};
    } else if (layout == QLatin1String("pagina")) {
        Band& header = r.band(BandKind::PageHeader);
        header.setHeight(5);
        header.addLabel("lblPagina", {49, 0, 16, 4}, "PÁGINA :");
        header.addSystemField("txtPagina", {65, 0, 14, 4}, "{page}").setAlign(Align::Right);
        detail.setHeight(4);
        const char* names[] = {"UNO", "DOS", "TRES"};
        for (int k = 0; k < 3; ++k) {
            const QRectF room(10 + 22.5 * k, 0, 22.5, 4);
            columns.addLabel(QStringLiteral("lbl") + names[k], room, names[k])
                .setAlign(Align::Right);
            amount(qPrintable(QStringLiteral("txt") + names[k]), room, names[k]);
        }
        rows.emplace(QStringList{"UNO", "DOS", "TRES"});
        rows->addRow({fixtures::amount("1.00"), fixtures::amount("-999999999999.99"),
                      fixtures::amount("3.00")});
        expected = {QJsonArray{empty, text("PÁGINA :"), text("1")},
                    QJsonArray{text("UNO"), text("DOS"), text("TRES")},
                    QJsonArray{number(1), number(-999999999999.99), number(3)}};
    } else {
        columns.addLabel("lblAsiento", {0, 0, 30, 5}, "ASIENTO").setAlign(Align::Center);
        columns.addLabel("lblConcepto", {32, 0, 40, 5}, "CONCEPTO").setAlign(Align::Center);
        detail.setHeight(4);
        detail.addField("txtNumero", {0, 0, 10, 4}, "NUMERO").setAlign(Align::Right);
        detail.addField("txtFecha", {12, 0, 18, 4}, "FECHA", "dd/mm/yyyy").setAlign(Align::Center);
        detail.addField("txtConcepto", {32, 0, 40, 4}, "CONCEPTO");
        rows.emplace(QStringList{"NUMERO", "FECHA", "CONCEPTO"});
        rows->addRow({std::int64_t(999999), QDate(2026, 12, 31), QStringLiteral("Cobro")});
        rows->addRow({std::int64_t(7), QDate(2026, 1, 2), QString()});
        expected = {QJsonArray{text("ASIENTO"), empty, text("CONCEPTO")},
                    QJsonArray{number(999999), text("31/12/2026"), text("Cobro")},
                    QJsonArray{number(7), text("02/01/2026"), empty}};
    }
    const QString path = m_dir.filePath(layout + ".xls");
    XlsExport().write(r.generate(*rows), path);
    QCOMPARE(readXls(path).at(0).toArray(), expected);
}

void tst_ReportExport::xlsTitlesAreWhole_data() {
    QTest::addColumn<QString>("title");
    // Wider than its column: broken inside the word on paper.
    QTest::newRow("13 letters, no space") << QStringLiteral("Ajuste+Cierre");
    // Over three lines, broken at spaces and, in its long word, inside it.
    QTest::newRow("40 letters") << QStringLiteral("Saldos al cierre Reexpresados+Ajustados");
    QTest::newRow("short") << QStringLiteral("Saldo");
}

void tst_ReportExport::xlsTitlesAreWhole() {
    // A title the user typed over a narrow amount column wraps on paper; its cell in the
    // sheet holds all of it, in the title row, and nothing of it spills into the rows below.
    QFETCH(QString, title);
    Report r;
    Band& columns = r.band(BandKind::ColumnHeader);
    columns.setHeight(5);
    columns.addLabel("lblCodigo", {0, 0, 20, 5}, "CÓDIGO");
    columns.addLabel("lblColumna", {30, 0, 22, 5}, title).setAlign(Align::Right).setWordWrap(true);
    Band& detail = r.band(BandKind::Detail);
    detail.setHeight(4);
    detail.addField("txtCodigo", {0, 0, 20, 4}, "CODIGO");
    detail.addField("txtSaldo", {30, 0, 22, 4}, "SALDO", ",0.00").setAlign(Align::Right);
    TableRowSource rows({"CODIGO", "SALDO"});
    rows.addRow({QStringLiteral("110100"), fixtures::amount("1234.50")});
    const PageList pages = r.generate(rows);
    const QString path = m_dir.filePath("titulos.xls");
    XlsExport().write(pages, path);
    const QJsonArray sheet = readXls(path).at(0).toArray();
    QCOMPARE(sheet, (QJsonArray{QJsonArray{QJsonArray{1, "CÓDIGO"}, QJsonArray{1, title}},
                                QJsonArray{QJsonArray{1, "110100"}, QJsonArray{2, 1234.5}}}));
}

void tst_ReportExport::largeXlsSpreadsOverSheets() {
    // 70,000 lines of 3 cells: more than a sheet holds, and a stream long enough to need
    // more FAT sectors than the compound file's header lists.
    PageList pages;
    for (int p = 0; p < 700; ++p) {
        Page page;
        for (int line = 0; line < 100; ++line) {
            const double top = 10 + line * 2.5;
            PageItem text;
            text.rect = QRectF(10, top, 30, 2.5);
            text.text = QStringLiteral("Linea %1 de la pagina").arg(p * 100 + line);
            page.items.append(text);
            text.rect.moveLeft(60);
            text.text = QStringLiteral("Concepto largo %1").arg(line);
            page.items.append(text);
            text.rect.moveLeft(150);
            text.number = db::Decimal::fromUnits(p * 100 + line, 2);
            text.text = text.number->toString();
            page.items.append(text);
        }
        pages.pages.append(page);
    }
    const QString path = m_dir.filePath("grande.xls");
    XlsExport().write(pages, path);
    QVERIFY(QFileInfo(path).size() > 512 * 128 * 109);
    const QJsonArray sheets = readXls(path);
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets.at(0).toArray().size(), 65536);
    QCOMPARE(sheets.at(1).toArray().size(), 70000 - 65536);
    const QJsonArray lastRow = sheets.at(1).toArray().last().toArray();
    QCOMPARE(lastRow.at(0).toArray(), (QJsonArray{1, "Linea 69999 de la pagina"}));
    QCOMPARE(lastRow.at(2).toArray(), (QJsonArray{2, 699.99}));
}

void tst_ReportExport::unwritableFileRaisesExportError_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("xls") << ".xls";
    QTest::newRow("rtf") << ".rtf";
    QTest::newRow("pdf") << ".pdf";
    QTest::newRow("txt") << ".txt";
}

void tst_ReportExport::unwritableFileRaisesExportError() {
    QFETCH(QString, format);
    std::unique_ptr<ExportFilter> filter;
    for (ExportFilter* f : std::initializer_list<ExportFilter*>{new XlsExport, new RtfExport,
                                                                new PdfExport, new TextExport}) {
        if (f->extension() == format)
            filter.reset(f);
        else
            delete f;
    }
    QVERIFY(filter);
    const QString path = m_dir.filePath("no/existe/informe" + format);
    try {
        filter->write(smallJournal(), path);
        QFAIL("no error");
    } catch (const os::Error& error) {
        QVERIFY(dynamic_cast<const ExportError*>(&error));
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }
    QVERIFY(!QFile::exists(path));
}

void tst_ReportExport::replacesAnExistingFile() {
    const QString path = m_dir.filePath("diario.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    TextExport().write(smallJournal(), path);
    QCOMPARE(fileText(path), reference("journal.txt"));
}

QTEST_MAIN(tst_ReportExport)
#include "tst_ReportExport.moc"
