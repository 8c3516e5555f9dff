#include "support/ApplicationTestMain.h"
#include "support/SampleData.h"

#include "accounting/framework/WindowFixture.h"

#include "accounting/masterdata/Cuentas.h"
#include "accounting/masterdata/InformePlanCuentas.h"
#include "platform/db/DataSet.h"

using report::PageItem;

// The printed chart of accounts as a page list: the sample chart, with 80 postable accounts
// under 110300 so that it runs over more than one page.
class tst_InformePlanCuentas : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_app;
    QPointer<TfrmCuentas> m_list;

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
        return sql + QStringLiteral("set generator GEN_CUENTAS_ID to 200;\n");
    }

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

private slots:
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
        QCOMPARE(codes.size(), 86);
        QCOMPARE(codes.mid(0, 6),
                 (QStringList{"100000", "110000", "110100", "110200", "110300", "110301"}));
        QCOMPARE(codes.last(), QStringLiteral("300000"));
        QStringList sorted = codes;
        sorted.sort();
        QCOMPARE(codes, sorted);
        QCOMPARE(names.mid(0, 6),
                 (QStringList{"Activo", "    Caja y Bancos", "        Caja", "        Banco Nación",
                              "        Bancos", "            Banco 01"}));
        QCOMPARE(names.last(), QStringLiteral("Capital Social"));
    }

    void layoutOfEveryPage() {
        TfrmInformePlanCuentas informe(m_list);
        const report::PageList pages = informe.Prepare();
        QCOMPARE(pages.title, QStringLiteral("Plan de Cuentas"));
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
            QCOMPARE(textOf(page, "txtPagina"), QString::number(p + 1));
            QCOMPARE(textOf(page, "lblCodigo"), QStringLiteral("CÓDIGO"));
            QCOMPARE(textOf(page, "lblCuenta"), QStringLiteral("CUENTA"));
            QCOMPARE(textOf(page, "lblFechaInforme"),
                     QStringLiteral("<none>")); // the footer is a rule only
            const PageItem* heading = named(page, "lblCodigo").first();
            const PageItem* code = named(page, "txtCodigo").first();
            QCOMPARE(heading->align, report::Align::Center);
            QCOMPARE(code->align, report::Align::Center);
            QCOMPARE(code->rect.center().x(),
                     heading->rect.center().x()); // centred under its heading
            QCOMPARE(code->font, (report::Font{QStringLiteral("Courier New"), 10}));
            QCOMPARE(named(page, "txtDescripcion").first()->align, report::Align::Left);
            int rules = 0;
            for (const PageItem& item : page.items)
                rules += item.kind == PageItem::Kind::Line ? 1 : 0;
            QCOMPARE(rules, 3); // above and below the column headings, and the footer's
        }
    }

    void printingWalksTheChartAndLeavesItOnTheLastRow() {
        m_list->dtsCuentas->first();
        TfrmInformePlanCuentas informe(m_list);
        QCOMPARE(informe.DataSet, m_list->dtsCuentas);
        informe.Prepare();
        QCOMPARE(m_list->dtsCuentas->value(QStringLiteral("CODIGO")).toString(),
                 QStringLiteral("300000"));
    }
};

MARVESTA_TEST_MAIN(tst_InformePlanCuentas)
#include "tst_InformePlanCuentas.moc"
