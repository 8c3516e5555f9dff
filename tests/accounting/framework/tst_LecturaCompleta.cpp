// Report windows on a server beside another user who keeps committing: once every row is
// read (a small book at once, a large one once expanded, previewed or exported) the window's
// reading transaction ends and the old record versions are free to go, while the window
// still shows, previews and exports the rows of its one consistent reading.

#include "accounting/entries/ServerPrograms.h"
#include "accounting/framework/WindowFixture.h"

#include "support/ApplicationTestMain.h"
#include "support/ManyEntries.h"
#include "support/OldestSnapshot.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/StandardReport.h"
#include "accounting/reports/BalanceSaldos.h"
#include "accounting/reports/Diario.h"
#include "accounting/reports/Mayor.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Export.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Past the 2000 rows a ledger or journal reads for its first screen.
constexpr int kLargeBook = 1100;
constexpr int kLargeBookLines = 2 * (kLargeBook + 1);

// An entry saved by another user, after the report was opened.
const QString kLaterEntry = QStringLiteral(
    "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA,\n"
    "  CONCEPTO, ASIENTO_ESPECIAL) values (5000, 1, 1, 1, 5000, '2026-06-30', 'Posterior', null);\n"
    "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE,\n"
    "  HABER) values (10001, 5000, 3, 'Tarde', 7.00, null);\n"
    "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE,\n"
    "  HABER) values (10002, 5000, 5, 'Tarde', null, 7.00);\n");

// How the user gets every row of a large ledger read.
enum class ReadAll { Expand, Preview, Export };

QString textOf(const report::PageList& pages) {
    QString all;
    for (const report::Page& page : pages.pages)
        for (const report::PageItem& item : page.items)
            all += item.text + u'\n';
    return all;
}

} // namespace

Q_DECLARE_METATYPE(ReadAll)

class tst_LecturaCompleta : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerDatabase> m_server;
    std::unique_ptr<ServerProgram> m_program;
    std::unique_ptr<ServerMonitor> m_monitor;
    std::unique_ptr<CommittingUser> m_user;
    QList<QPointer<QWidget>> m_windows;

    void start(int entries) {
        m_server = std::make_unique<ServerDatabase>(manyEntriesSql(entries));
        m_program = std::make_unique<ServerProgram>(m_server->name());
        m_monitor = std::make_unique<ServerMonitor>(*m_server);
        m_user = std::make_unique<CommittingUser>(*m_server);
    }

    template <typename W> W* show(W* window) {
        m_windows << window;
        if (!showActive(window))
            qWarning("%s did not become active", qPrintable(window->objectName()));
        return window;
    }

    qint64 program() const { return attachmentOf(*dtaSource->trsGenerica); }

private slots:
    void initTestCase() { ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad")); }

    void cleanup() {
        for (const QPointer<QWidget>& window : std::as_const(m_windows))
            delete window.data();
        m_windows.clear();
        m_user.reset();
        m_monitor.reset();
        m_program.reset();
        m_server.reset();
    }

    void smallBooksEndTheirReadingAtOnce() {
        start(20);
        auto* balance = show(new TfrmBalanceSaldos(nullptr));
        auto* mayor = show(new TfrmMayor(nullptr));
        QVERIFY(!balance->trsBalanceSaldos->isActive());
        QVERIFY(!mayor->trsMayor->isActive());
        QVERIFY2(m_monitor->holdingTransactionsOf(program()).isEmpty(),
                 qPrintable(m_monitor->transactionsOf(program()).join(u' ')));
        QTRY_VERIFY_SNAPSHOT_FOLLOWS(*m_monitor, *m_user);

        // The rows stay for the grids and the reports.
        QVERIFY(balance->dtsBalanceSaldos->isOpen());
        QVERIFY(balance->dtsBalanceSaldos->recordCount() > 0);
        const QString balancePages = textOf(balance->frmInforme->Prepare());
        QVERIFY2(balancePages.contains(QStringLiteral("Capital Social")), qPrintable(balancePages));
        QCOMPARE(mayor->grdMayor->masterCount(), 2); // Caja, Capital Social
        QCOMPARE(mayor->dtsMayorMovimientos->recordCount(), 2 * 21);
        const QString ledgerPages = textOf(mayor->frmInforme->Prepare());
        QVERIFY2(ledgerPages.contains(QStringLiteral("Cobranza 21")), qPrintable(ledgerPages));
        QVERIFY(!mayor->trsMayor->isActive());
    }

    void largeLedgerEndsItsReadingOnceAllIsRead_data() {
        QTest::addColumn<ReadAll>("how");
        QTest::newRow("expanded") << ReadAll::Expand;
        QTest::newRow("previewed") << ReadAll::Preview;
        QTest::newRow("exported") << ReadAll::Export;
    }

    void largeLedgerEndsItsReadingOnceAllIsRead() {
        QFETCH(ReadAll, how);
        start(kLargeBook);
        auto* mayor = show(new TfrmMayor(nullptr));
        // The first screen, read in steps: the reading stays open, one snapshot.
        QVERIFY(mayor->dtsMayorMovimientos->isFetching());
        QVERIFY(mayor->trsMayor->isActive());
        m_server->runSql(kLaterEntry);

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("mayor.txt"));
        QString printed;
        switch (how) {
        case ReadAll::Expand:
            QTest::mouseClick(child<QAbstractButton>(mayor, "btnExpandirTodo"), Qt::LeftButton);
            printed = textOf(mayor->frmInforme->Prepare());
            break;
        case ReadAll::Preview:
            printed = textOf(mayor->frmInforme->Prepare());
            break;
        case ReadAll::Export: {
            mayor->frmInforme->ExportToFilter(report::TextExport(), file);
            QFile text(file);
            QVERIFY(text.open(QIODevice::ReadOnly));
            printed = QString::fromUtf8(text.readAll());
            break;
        }
        }
        QTRY_VERIFY(!mayor->trsMayor->isActive());
        QVERIFY2(m_monitor->holdingTransactionsOf(program()).isEmpty(),
                 qPrintable(m_monitor->transactionsOf(program()).join(u' ')));
        QTRY_VERIFY_SNAPSHOT_FOLLOWS(*m_monitor, *m_user);

        // What was read is the book as it stood when the window opened.
        QCOMPARE(mayor->dtsMayorMovimientos->recordCount(), kLargeBookLines);
        QVERIFY(printed.contains(QStringLiteral("Cobranza %1").arg(kLargeBook + 1)));
        QVERIFY(!printed.contains(QStringLiteral("Posterior")));
        // Still shown, printed again from the rows kept.
        mayor->grdMayor->expandAll();
        QCOMPARE(mayor->grdMayor->masterCount(), 2);
        QCOMPARE(textOf(mayor->frmInforme->Prepare()).count(QStringLiteral("Cobro\n")), kLargeBook);
    }

    void largeJournalEndsItsReadingOncePreviewed() {
        start(kLargeBook);
        auto* diario = show(new TfrmDiario(nullptr));
        QVERIFY(diario->trsDiario->isActive());
        const QString pages = textOf(diario->frmInforme->Prepare());
        QVERIFY(pages.contains(QStringLiteral("Cobranza %1").arg(kLargeBook + 1)));
        QTRY_VERIFY(!diario->trsDiario->isActive());
        QCOMPARE(diario->dtsDiarioMovimientos->recordCount(), kLargeBookLines);
        QVERIFY2(m_monitor->holdingTransactionsOf(program()).isEmpty(),
                 qPrintable(m_monitor->transactionsOf(program()).join(u' ')));
        QTRY_VERIFY_SNAPSHOT_FOLLOWS(*m_monitor, *m_user);
    }
};

MARVESTA_TEST_MAIN(tst_LecturaCompleta)
#include "tst_LecturaCompleta.moc"
