/*
 * Tests the printed chart of accounts TfrmInformePlanCuentas, built on a TfrmCuentas list. The
 * database is seeded once for the whole case; each test gets a fresh list, also stored in
 * frmCuentas before any report is made. Prepare() returns a page list whose items are found by
 * name through named and textOf. Exports are written to a temporary file through each filter and
 * read back with unrtf, pdftotext or python3 with xlrd; a reader that fails returns a marker text
 * instead of lines. The last test checks that printing keeps the dataset's current row.
 */
#include "support/ApplicationTestMain.h"
#include "support/PageChecks.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/masterdata/Cuentas.h"
#include "accounting/masterdata/InformePlanCuentas.h"
#include "platform/db/DataSet.h"
#include "platform/report/Export.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using report::PageItem;

// The printed chart of accounts as a page list: the sample chart, with 80 postable accounts
// under 110300 so that it runs over more than one page.
class tst_InformePlanCuentas : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    // Guarded pointer to the list created in init and deleted in cleanup.
    QPointer<TfrmCuentas> m_list;

    // Adds the non-postable 110300 "Bancos" as ID 6 under account 2. The loop then adds 80
    // postable accounts under it: i = 7 gives ID 107, code 110307 and "Banco 07", so IDs run 101
    // to 180 and codes 110301 to 110380.
    static QString seed() {
        // Inserted in reverse code order, so that only the select's order can print them sorted.
        QString sql =
            sampleBooksSql() +
            QStringLiteral(
                "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, "
                "CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, "
                "AJUSTA_INFLACION) values (6, 1, 2, 1, '110300', 'Bancos', 0, 1, 0, 0);\n");
        for (int i = 80; i >= 1; --i)
            sql += QStringLiteral("insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, "
                                  "REF_CAPITULO, CODIGO, "
                                  "DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, "
                                  "AJUSTA_INFLACION) "
                                  "values (%1, 1, 6, 1, '1103%2', 'Banco %2', 1, 1, 0, 0);\n")
                       .arg(100 + i)
                       .arg(i, 2, 10, QLatin1Char('0'));
        // The generator is set above the highest inserted ID (180), so accounts added later don't
        // collide.
        return sql + QStringLiteral("set generator GEN_CUENTAS_ID to 200;\n");
    }

    // Returns pointers into page.items in page order; they are valid only while that page lives.
    static QList<const PageItem*> named(const report::Page& page, const QString& name) {
        QList<const PageItem*> found;
        for (const PageItem& item : page.items)
            if (item.name == name)
                found.append(&item);
        return found;
    }
    static QString textOf(const report::Page& page, const QString& name) {
        const auto found = named(page, name);
        return found.isEmpty() ? QStringLiteral("<none>") : found.first()->text;
    }

    // Output of a program of the machine; a missing program fails the test.
    static QString run(const QString& program, const QStringList& arguments, bool latin1 = false) {
        QProcess process;
        process.start(program, arguments);
        // Waits at most 60 s. A timeout, crash or non-zero exit returns a "<program failed: …>"
        // line that the later matches then show.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return QStringLiteral("<%1 failed: %2>").arg(program, process.errorString());
        const QByteArray out = process.readAllStandardOutput();
        return latin1 ? QString::fromLatin1(out) : QString::fromUtf8(out);
    }

    // The lines of an exported file as its readers give them back: .xls rows as their cells
    // joined by two blanks.
    static QStringList readBack(const QString& format, const QString& path) {
        QString text;
        if (format == QLatin1String(".txt")) {
            QFile file(path);
            text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        } else if (format == QLatin1String(".rtf")) {
            // unrtf writes the document's 8-bit characters as they are (Latin-1 here).
            text = run(QStringLiteral("unrtf"), {QStringLiteral("--text"), path}, true);
        } else if (format == QLatin1String(".pdf")) {
            text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
        } else {
            const QString script =
                QStringLiteral("import sys, xlrd\n"
                               "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                               "for r in range(s.nrows):\n"
                               "    print('  '.join(str(c.value) for c in s.row(r)))\n");
            // xlrd gives numeric cells as floats, so the page number of the .xls comes back as
            // 1.0; the header pattern allows that.
            text = run(QStringLiteral("/usr/bin/python3"), {"-c", script, path});
        }
        // pdftotext ends each page with a form feed, so splitting on it as well keeps the first
        // line of a page apart from the last line of the one before.
        return text.split(QRegularExpression(QStringLiteral("[\n\f]")));
    }

    // Returns the first line containing the text, or a marker naming it, so a failing check prints
    // what was missing.
    static QString lineWith(const QStringList& lines, const QString& text) {
        for (const QString& line : lines)
            if (line.contains(text))
                return line;
        return QStringLiteral("<no line with %1>").arg(text);
    }

private slots:
    // One fixture serves every test of the case; only the list window is rebuilt for each test.
    void initTestCase() { m_app = std::make_unique<WindowFixture>(seed()); }
    void init() {
        m_list = new TfrmCuentas(frmMain);
        frmCuentas = m_list;
    }
    void cleanup() { delete m_list; }
    void cleanupTestCase() {
        VERIFY_MESSAGES(m_app->strayMessages());
        m_app.reset();
    }

    void namesIndentedByLevelInCodeOrder() {
        TfrmInformePlanCuentas informe(m_list);
        const report::PageList pages = informe.Prepare();
        QStringList codes, names;
        for (const report::Page& page : pages.pages) {
            for (const PageItem* item : named(page, QStringLiteral("txtCodigo")))
                codes << item->text;
            for (const PageItem* item : named(page, QStringLiteral("txtDescripcion")))
                names << item->text;
        }
        // 86 codes: the 80 bank accounts plus 6 others, from 100000 to 300000.
        QCOMPARE(codes.size(), 86);
        QCOMPARE(codes.mid(0, 6),
                 (QStringList{"100000", "110000", "110100", "110200", "110300", "110301"}));
        QCOMPARE(codes.last(), QStringLiteral("300000"));
        QStringList sorted = codes;
        sorted.sort();
        // The accounts were inserted in reverse, so a sorted result can only come from the
        // report's own order.
        QCOMPARE(codes, sorted);
        // Each level adds four spaces: Activo at level 0, "Caja y Bancos" at 4, Caja at 8, and
        // "Banco 01", under 110300, at 12.
        QCOMPARE(names.mid(0, 6),
                 (QStringList{"Activo", "    Caja y Bancos", "        Caja", "        Banco Nación",
                              "        Bancos", "            Banco 01"}));
        QCOMPARE(names.last(), QStringLiteral("Capital Social"));
    }

    void layoutOfEveryPage() {
        TfrmInformePlanCuentas informe(m_list);
        const report::PageList pages = informe.Prepare();
        QCOMPARE(pages.title, QStringLiteral("Plan de Cuentas"));
        // An empty list from overprinted means no two items overlap on any page.
        QCOMPARE(pagechecks::overprinted(pages), QStringList());
        // A4 in millimetres; the 80 bank rows must push the chart onto a second page.
        QCOMPARE(pages.paperSize, QSizeF(210, 297));
        QVERIFY(pages.pages.size() >= 2);
        for (int p = 0; p < pages.pages.size(); ++p) {
            const report::Page& page = pages.pages[p];
            QCOMPARE(textOf(page, "txtEmpresa"), QStringLiteral("Quorlane S.A."));
            QCOMPARE(named(page, "txtEmpresa").first()->font.pointSize, 16.0);
            QCOMPARE(named(page, "txtEmpresa").first()->align, report::Align::Center);
            QCOMPARE(textOf(page, "lblTitulo"), QStringLiteral("Plan de Cuentas"));
            QCOMPARE(textOf(page, "txtEjercicio"), QStringLiteral("Ejercicio 2026"));
            QCOMPARE(textOf(page, "lblPagina"), QStringLiteral("PÁGINA :"));
            // Every page repeats the whole header, and its number counts from 1.
            QCOMPARE(textOf(page, "txtPagina"), QString::number(p + 1));
            QCOMPARE(textOf(page, "lblCodigo"), QStringLiteral("CÓDIGO"));
            QCOMPARE(textOf(page, "lblCuenta"), QStringLiteral("CUENTA"));
            QCOMPARE(textOf(page, "lblFechaInforme"),
                     QStringLiteral("<none>")); // the footer is a rule only
            const PageItem* heading = named(page, "lblCodigo").first();
            const PageItem* code = named(page, "txtCodigo").first();
            QCOMPARE(heading->align, report::Align::Center);
            QCOMPARE(code->align, report::Align::Center);
            // Exact equality: the code column's centre must match its heading's centre.
            QCOMPARE(code->rect.center().x(),
                     heading->rect.center().x()); // centred under its heading
            QCOMPARE(code->font, (report::Font{QStringLiteral("Courier New"), 10}));
            QCOMPARE(named(page, "txtDescripcion").first()->align, report::Align::Left);
            int rules = 0;
            for (const PageItem& item : page.items)
                rules += item.kind == PageItem::Kind::Line ? 1 : 0;
            // Counts line items on each page; each page must have exactly three rules.
            QCOMPARE(rules, 3); // above and below the column headings, and the footer's
        }
    }

    void exportsKeepTheHeaderAndDetailInPlace_data() {
        QTest::addColumn<QString>("format");
        for (const char* format : {".txt", ".rtf", ".xls", ".pdf"})
            QTest::newRow(format) << QString::fromLatin1(format);
    }
    void exportsKeepTheHeaderAndDetailInPlace() {
        QFETCH(QString, format);
        const std::unique_ptr<report::ExportFilter> filters[] = {
            std::make_unique<report::TextExport>(), std::make_unique<report::RtfExport>(),
            std::make_unique<report::XlsExport>(), std::make_unique<report::PdfExport>()};
        const report::ExportFilter* filter = nullptr;
        // Takes the filter whose extension equals the row's format.
        for (const auto& f : filters)
            if (f->extension() == format)
                filter = f.get();
        // The directory and the exported file are removed when dir goes out of scope at the end of
        // the test.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan") + format);
        TfrmInformePlanCuentas informe(m_list);
        informe.ExportToFilter(*filter, path);
        const QStringList lines = readBack(format, path);

        // The year at the left, the title after it, the page number last, on one line.
        const QString header = lineWith(lines, QStringLiteral("Plan de Cuentas"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\s*Ejercicio 2026\\s+Plan de Cuentas\\s+"
                                                   "PÁGINA :\\s+1(\\.0)?\\s*$"))
                     .match(header)
                     .hasMatch(),
                 qPrintable(header));
        const QString detail = lineWith(lines, QStringLiteral("Banco 01"));
        // The detail line must be only the code and the name, with nothing before or after them.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\s*110301\\s+Banco 01\\s*$"))
                     .match(detail)
                     .hasMatch(),
                 qPrintable(detail));
        // Only the text export keeps positions as character columns, so only it is measured.
        if (format != QLatin1String(".txt"))
            return;
        // On the character grid (12 a inch) of a 210 mm page with 10 mm margins: the year
        // from the margin, the title centred on column 49.6, the number ending at 200 mm.
        QCOMPARE(header.indexOf(QStringLiteral("Ejercicio")), 5);
        const double titleCentre = header.indexOf(QStringLiteral("Plan de Cuentas")) +
                                   QStringLiteral("Plan de Cuentas").size() / 2.0;
        QVERIFY2(std::abs(titleCentre - 49.6) <= 1, qPrintable(header));
        QCOMPARE(header.size(), 94);
    }

    // An account added in the window is the chart's last row until it is read again; the
    // report prints it in its place by code and leaves the current row where it was.
    void printingKeepsCodeOrderAndTheCurrentRow() {
        // The appended 105000 is posted as the dataset's last row. Its code places it between
        // 100000 and 110000, so the report must put it in code order and not where it sits in the
        // dataset. After 110200 is located, the report must leave the current row there. With it
        // the chart has 87 codes.
        db::DataSet* chart = m_list->dtsCuentas;
        chart->last();
        chart->append();
        chart->field(QStringLiteral("CODIGO")).setValue(QStringLiteral("105000"));
        chart->field(QStringLiteral("DESCRIPCION")).setValue(QStringLiteral("Fondo fijo"));
        chart->field(QStringLiteral("REF_PADRE")).setValue(1);
        chart->field(QStringLiteral("REF_CAPITULO")).setValue(1);
        chart->field(QStringLiteral("SALDO_HABITUAL")).setValue(1);
        chart->post();
        QCOMPARE(chart->currentRow(), chart->recordCount() - 1);
        QVERIFY(chart->locate(QStringLiteral("CODIGO"), QStringLiteral("110200")));
        const int row = chart->currentRow();

        TfrmInformePlanCuentas informe(m_list);
        // The report prints from the list's own dataset, so it sees the unsaved row and must keep
        // the cursor where it found it.
        QCOMPARE(informe.DataSet, chart);
        QStringList codes;
        for (const report::Page& page : informe.Prepare().pages)
            for (const PageItem* item : named(page, QStringLiteral("txtCodigo")))
                codes << item->text;
        QCOMPARE(codes.mid(0, 3), (QStringList{"100000", "105000", "110000"}));
        QCOMPARE(codes.size(), 87);
        QCOMPARE(chart->currentRow(), row);
        QCOMPARE(chart->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("110200"));
    }
};

MARVESTA_TEST_MAIN(tst_InformePlanCuentas)
#include "tst_InformePlanCuentas.moc"
