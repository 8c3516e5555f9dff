/*
 * Tests the tree list that builds a hierarchy from a data set's key and parent columns and shows
 * chosen fields as columns. Each test reopens the data set through open(), which swaps in an
 * expression for the parent column to set up a case, and reads the result back with lines() and
 * nodeOf(). The database is created once. init gives every test a fresh transaction, data set,
 * data source and tree. cleanup destroys them in the reverse order and then commits.
 */
#include "support/ConnectedDatabase.h"
#include "support/SampleData.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TreeList.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QStyle>
#include <QtTest>

#include <functional>
#include <memory>

// The tree list over the sample chart of accounts (100000 > 110000 > 110100, 110200;
// 300000), read through selects that bend the parent column to reach each rule.
class tst_TreeList : public QObject {
    Q_OBJECT

    std::unique_ptr<ConnectedDatabase> m_db;
    // Started in init and committed in cleanup, so each test runs in its own transaction.
    std::unique_ptr<db::Transaction> m_transaction;
    // The rows the tree reads; open() replaces their select.
    std::unique_ptr<db::DataSet> m_rows;
    std::unique_ptr<ui::DataSource> m_source;
    // Reset first in cleanup, before the source and rows it was given.
    std::unique_ptr<ui::DBTreeList> m_tree;
    // Index 0 holds the folder icon and index 1 the file icon; the IMPUTABLE field picks one per
    // row.
    ui::ImageList m_images;

    // Closes first so the new select takes effect when the data set reopens. Aliasing the
    // expression as REF_PADRE lets the tree keep its parent field. expandAll lets every node be
    // checked as open.
    void open(const QString& parentColumn, const QString& where = QStringLiteral("1 = 1")) {
        m_rows->close();
        m_rows->setSelectSql(
            QStringLiteral("select ID_CUENTA, %1 as REF_PADRE, CODIGO, DESCRIPCION, IMPUTABLE "
                           "from CUENTAS where %2 order by ID_CUENTA")
                .arg(parentColumn, where));
        m_rows->open();
        m_tree->expandAll();
    }

    // Walks the model depth first, indenting two spaces per level and printing column 1 (the
    // code), so "    110100" sits two levels down.
    QStringList lines(const QModelIndex& parent = {}, int depth = 0) const {
        QStringList found;
        const QAbstractItemModel* model = m_tree->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex node = model->index(row, 0, parent);
            found << QString(depth * 2, u' ') + model->index(row, 1, parent).data().toString();
            found << lines(node, depth + 1);
        }
        return found;
    }

    // Matches the exact code anywhere in column 1 and returns that row's column 0 index, or an
    // invalid index when no row has the code.
    QModelIndex nodeOf(const QString& code) const {
        const QModelIndexList found =
            m_tree->model()->match(m_tree->model()->index(0, 1), Qt::DisplayRole, code, 1,
                                   Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first().siblingAtColumn(0);
    }

private slots:
    // Built once from the sample books and shared by every test.
    void initTestCase() { m_db = std::make_unique<ConnectedDatabase>(sampleBooksSql()); }

    void init() {
        m_transaction = std::make_unique<db::Transaction>(m_db->database);
        m_transaction->start();
        m_rows = std::make_unique<db::DataSet>(*m_transaction);
        m_source = std::make_unique<ui::DataSource>(m_rows.get());
        m_tree = std::make_unique<ui::DBTreeList>();
        m_tree->setKeyField(QStringLiteral("ID_CUENTA"));
        m_tree->setParentField(QStringLiteral("REF_PADRE"));
        // Rows whose parent is -1 become top nodes, which the "root value -1" case relies on
        // through coalesce.
        m_tree->setRootValue(-1);
        m_images = {};
        // The order of adding gives folder index 0 and file index 1.
        m_images.add(qApp->style()->standardIcon(QStyle::SP_DirIcon));
        m_images.add(qApp->style()->standardIcon(QStyle::SP_FileIcon));
        m_tree->setImages(m_images);
        m_tree->setImageField(QStringLiteral("IMPUTABLE"));
        // Each column gives a caption, a field and a width, with an optional alignment.
        m_tree->setColumns(
            {{QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 350},
             {QStringLiteral("Código"), QStringLiteral("CODIGO"), 89, Qt::AlignCenter}});
        m_tree->setDataSource(m_source.get());
        m_tree->resize(500, 300);
        m_tree->show();
    }

    // Reverses init: the tree goes first, then its source, then the rows, and only then is the
    // transaction committed.
    void cleanup() {
        m_tree.reset();
        m_source.reset();
        m_rows.reset();
        m_transaction->commit();
        m_transaction.reset();
    }

    // Each row gives the parent expression, the where clause and the indented codes the tree must
    // show.
    void shape_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("null parent at the top")
            << "REF_PADRE"
            << "1 = 1" << QStringList{"100000", "  110000", "    110100", "    110200", "300000"};
        QTest::newRow("root value -1 at the top")
            << "coalesce(REF_PADRE, -1)"
            << "1 = 1" << QStringList{"100000", "  110000", "    110100", "    110200", "300000"};
        // Leaving out ID 1 leaves 110000 pointing at a parent that is not among the rows, so
        // 110000 rises to the top.
        QTest::newRow("missing parent at the top")
            << "REF_PADRE"
            << "ID_CUENTA <> 1" << QStringList{"110000", "  110100", "  110200", "300000"};
        // Rows 3 and 4 point at each other. The expected lines put 110100 at the top with 110200
        // under it, outside 110000.
        QTest::newRow("a loop starts at the top")
            << "case ID_CUENTA when 3 then 4 when 4 then 3 else REF_PADRE end"
            << "1 = 1" << QStringList{"100000", "  110000", "110100", "  110200", "300000"};
        QTest::newRow("empty") << "REF_PADRE"
                               << "1 = 0" << QStringList{};
    }
    void shape() {
        QFETCH(QString, parent);
        QFETCH(QString, where);
        QFETCH(QStringList, expected);
        // The tester watches the model's signals and indexes through the open and the close below.
        QAbstractItemModelTester tester(m_tree->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        open(parent, where);
        QCOMPARE(lines(), expected);
        m_rows->close();
        // Closing the data set empties the tree.
        QCOMPARE(m_tree->model()->rowCount(), 0);
    }

    void headersIconsAndSelection() {
        open(QStringLiteral("REF_PADRE"));
        const QAbstractItemModel* model = m_tree->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Descripción"));
        QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(
            nodeOf("110000").siblingAtColumn(1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(m_tree->columnWidth(0), 350);
        // Equal cache keys show the node draws the very icon from the image list: 110000 gets
        // index 0 and 110100 gets index 1.
        QCOMPARE(nodeOf("110000").data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                 m_images.icon(0).cacheKey());
        QCOMPARE(nodeOf("110100").data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                 m_images.icon(1).cacheKey());
        // Only the first column carries the icon.
        QVERIFY(!nodeOf("110100").siblingAtColumn(1).data(Qt::DecorationRole).isValid());
        QVERIFY(!(model->flags(nodeOf("110100")) & Qt::ItemIsEditable));
        QCOMPARE(m_tree->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    void currentRowFollowsBothWays() {
        open(QStringLiteral("REF_PADRE"));
        // Moving the data set's cursor moves the tree's current index and selects its whole row.
        m_rows->locate(QStringLiteral("CODIGO"), QStringLiteral("110200"));
        QCOMPARE(m_tree->currentIndex().siblingAtColumn(1).data().toString(),
                 QStringLiteral("110200"));
        QVERIFY(m_tree->selectionModel()->isRowSelected(m_tree->currentIndex().row(),
                                                        m_tree->currentIndex().parent()));
        m_tree->setFocus();
        // Down from 110200 reaches 300000, the next visible row, and the data set follows.
        // Clicking 110000 then moves the data set back to that account.
        QTest::keyClick(m_tree.get(), Qt::Key_Down);
        QCOMPARE(m_rows->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("300000"));
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {},
                          m_tree->visualRect(nodeOf("110000")).center());
        QCOMPARE(m_rows->value(QStringLiteral("CODIGO")).toString(), QStringLiteral("110000"));
    }

    void expandAndCollapseAll() {
        open(QStringLiteral("REF_PADRE"));
        m_tree->collapseAll();
        QVERIFY(!m_tree->isExpanded(nodeOf("100000")));
        QVERIFY(!m_tree->isExpanded(nodeOf("110000")));
        m_tree->expandAll();
        QVERIFY(m_tree->isExpanded(nodeOf("100000")));
        QVERIFY(m_tree->isExpanded(nodeOf("110000")));
    }

    void expandedNodesSurviveAReopen() {
        open(QStringLiteral("REF_PADRE"));
        // Only 110000 is collapsed before the close and reopen. Its state and the open state of
        // 100000 must both come back.
        m_tree->setExpanded(nodeOf("110000"), false);
        m_rows->close();
        m_rows->open();
        QVERIFY(m_tree->isExpanded(nodeOf("100000")));
        QVERIFY(!m_tree->isExpanded(nodeOf("110000")));
        // lines() walks the model, so all five accounts count even while 110000 is collapsed.
        QCOMPARE(lines().size(), 5);
    }

    void siblingsInTheOrderField() {
        // Set before open, so siblings come in description order.
        m_tree->setOrderField(QStringLiteral("DESCRIPCION"));
        open(QStringLiteral("REF_PADRE"));
        // "Banco Nación" before "Caja"; "Activo" before "Capital Social".
        QCOMPARE(lines(),
                 (QStringList{"100000", "  110000", "    110200", "    110100", "300000"}));
    }

    void disabledControlsHoldTheTreeUntilEnabled() {
        open(QStringLiteral("REF_PADRE"));
        // While controls are disabled the tree stays on 100000 even though the rows move to the
        // last one. Enabling them moves the tree to 300000 and keeps the expansion.
        m_rows->disableControls();
        m_rows->last();
        QCOMPARE(m_tree->currentIndex().siblingAtColumn(1).data().toString(),
                 QStringLiteral("100000"));
        m_rows->enableControls();
        QCOMPARE(m_tree->currentIndex().siblingAtColumn(1).data().toString(),
                 QStringLiteral("300000"));
        QVERIFY(m_tree->isExpanded(nodeOf("110000")));
    }

    // Adding, moving and deleting an account touch its node only: no reset of the tree, other
    // nodes keep their expansion, and the tree matches one built afresh after every step.
    void editsTouchOnlyTheirNode() {
        // These statements let post and remove write to CUENTAS. OLD_ID_CUENTA is the key as it
        // was before the edit.
        m_rows->setInsertSql(QStringLiteral(
            "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, "
            "DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION) "
            "values (:ID_CUENTA, 1, :REF_PADRE, 1, :CODIGO, :DESCRIPCION, :IMPUTABLE, 1, 0, 0)"));
        m_rows->setModifySql(
            QStringLiteral("update CUENTAS set REF_PADRE = :REF_PADRE, DESCRIPCION = :DESCRIPCION "
                           "where ID_CUENTA = :OLD_ID_CUENTA"));
        m_rows->setDeleteSql(
            QStringLiteral("delete from CUENTAS where ID_CUENTA = :OLD_ID_CUENTA"));
        m_tree->setOrderField(QStringLiteral("DESCRIPCION"));
        open(QStringLiteral("REF_PADRE"));
        m_tree->setExpanded(nodeOf("110000"), false);
        QAbstractItemModelTester tester(m_tree->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // No step may reset the model, so this count must stay at zero.
        QSignalSpy resets(m_tree->model(), &QAbstractItemModel::modelReset);
        // Builds a second model over the same rows, with the same key, parent, order and columns,
        // and walks it like lines(). Each step is compared against this reference.
        const auto rebuilt = [this] {
            ui::TreeListModel fresh;
            fresh.setKeyField(QStringLiteral("ID_CUENTA"));
            fresh.setParentField(QStringLiteral("REF_PADRE"));
            fresh.setOrderField(QStringLiteral("DESCRIPCION"));
            fresh.setColumns(m_tree->treeModel()->columns());
            fresh.setDataSet(m_rows.get());
            QStringList found;
            std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent,
                                                                    int depth) {
                for (int row = 0; row < fresh.rowCount(parent); ++row) {
                    found << QString(depth * 2, u' ') +
                                 fresh.index(row, 1, parent).data().toString();
                    walk(fresh.index(row, 0, parent), depth + 1);
                }
            };
            walk({}, 0);
            return found;
        };
        // Sets a field of the current record by name.
        const auto set = [this](const char* field, const db::Value& value) {
            m_rows->field(QString::fromLatin1(field)).setValue(value);
        };

        // The new account 120000 goes under ID 1 and sorts before 110000 by description.
        m_rows->insert();
        set("ID_CUENTA", db::Value(qint64(6)));
        set("CODIGO", db::Value(QStringLiteral("120000")));
        set("DESCRIPCION", db::Value(QStringLiteral("Bienes de Uso")));
        set("IMPUTABLE", db::Value(qint64(1)));
        set("REF_PADRE", db::Value(qint64(1)));
        m_rows->post();
        QCOMPARE(lines(), rebuilt());
        QCOMPARE(lines(), (QStringList{"100000", "  120000", "  110000", "    110200", "    110100",
                                       "300000"}));
        // After the post, 110000 stays collapsed and the new row becomes current.
        QVERIFY(!m_tree->isExpanded(nodeOf("110000")));
        QCOMPARE(m_tree->currentIndex(), nodeOf("120000"));

        // The move under ID 2 with the description "Anticipos" puts 120000 first among 110000's
        // children.
        m_rows->edit();
        set("REF_PADRE", db::Value(qint64(2)));
        set("DESCRIPCION", db::Value(QStringLiteral("Anticipos")));
        m_rows->post();
        QCOMPARE(lines(), rebuilt());
        QCOMPARE(m_tree->currentIndex(), nodeOf("120000"));
        QVERIFY(m_tree->isExpanded(nodeOf("110000"))); // opened to show the current account
        QCOMPARE(lines(), (QStringList{"100000", "  110000", "    120000", "    110200",
                                       "    110100", "300000"}));

        // The delete, and then an insert that is cancelled, must both leave the five sample
        // accounts.
        m_rows->remove();
        QCOMPARE(lines(), rebuilt());
        m_rows->insert();
        m_rows->cancel();
        QCOMPARE(lines(), rebuilt());
        QCOMPARE(lines().size(), 5);
        QVERIFY(m_tree->isExpanded(nodeOf("100000")));
        QCOMPARE(resets.count(), 0);
        // The rollback drops this test's writes, and the restart gives cleanup a transaction to
        // commit.
        m_rows->close();
        m_transaction->rollback();
        m_transaction->start();
    }
};

QTEST_MAIN(tst_TreeList)
#include "tst_TreeList.moc"
