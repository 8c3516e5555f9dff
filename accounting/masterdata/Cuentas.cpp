/*
 * Shows the current fiscal year's chart of accounts as a tree over one dataset that runs in its
 * own read-committed transaction, which FormCreate starts and FormCloseQuery commits. Add and
 * Modify put the dataset into insert or edit mode and then run the single account editor, created
 * once in FormCreate, through exec(). Delete acts on the dataset directly and rereads the chart
 * when a summarising account goes. Before each insert the selected account is captured into
 * m_valoresNueva, and the new-record hook fills the new row's code, parent, chapter and usual
 * balance from it.
 */
#include "Cuentas.h"

#include "Cuenta.h"
#include "InformePlanCuentas.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/CommandButtons.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Command.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TreeList.h"

#include <QLineEdit>
#include <QStyle>

#include <memory>

// Global handle to the window; being a QPointer, it becomes null once the window is destroyed.
QPointer<TfrmCuentas> frmCuentas;

namespace {

// Navigation line shared by most of the help texts below.
const QString siguienteAnterior =
    QStringLiteral("Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]");

} // namespace

// dtsCuentas is built on *trsCuentas, so the transaction must already exist when it is
// constructed. That holds because the header declares treCuentas, trsCuentas, dtsCuentas and
// srcCuentas in this order, and members are initialised in declaration order. Reordering those
// declarations would break it.
TfrmCuentas::TfrmCuentas(QWidget* owner)
    : TfrmABMForm(owner)
    , treCuentas(new ui::DBTreeList(this))
    , trsCuentas(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::ReadCommitted))
    , dtsCuentas(new db::DataSet(*trsCuentas))
    , srcCuentas(new ui::DataSource(dtsCuentas, this)) {
    setObjectName(QStringLiteral("frmCuentas"));
    setWindowTitle(QStringLiteral("Plan de Cuentas"));
    trsCuentas->setObjectName(QStringLiteral("trsCuentas"));
    dtsCuentas->setObjectName(QStringLiteral("dtsCuentas"));
    srcCuentas->setObjectName(QStringLiteral("srcCuentas"));

    // Only the current year's accounts are read, and ordering by CODIGO loads siblings in code
    // order.
    dtsCuentas->setSelectSql(QStringLiteral("select * from CUENTAS\n"
                                            "where REF_EJERCICIO = :ID_EJERCICIO\n"
                                            "order by CODIGO"));
    dtsCuentas->setInsertSql(QStringLiteral(
        "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, NIVEL_AUTO,\n"
        "  APERTURA_CENTRO_COSTOS, DESCRIPCION, CODIGO, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE,\n"
        "  LEYENDA_HABER, AJUSTA_INFLACION)\n"
        "values (:ID_CUENTA, :REF_EJERCICIO, :REF_PADRE, :REF_CAPITULO, :NIVEL_AUTO,\n"
        "  :APERTURA_CENTRO_COSTOS, :DESCRIPCION, :CODIGO, :IMPUTABLE, :SALDO_HABITUAL, "
        ":LEYENDA_DEBE,\n"
        "  :LEYENDA_HABER, :AJUSTA_INFLACION)"));
    // The row is found by its old id, so the update still matches even if ID_CUENTA itself
    // changed.
    dtsCuentas->setModifySql(QStringLiteral(
        "update CUENTAS set ID_CUENTA = :ID_CUENTA, REF_EJERCICIO = :REF_EJERCICIO,\n"
        "  REF_PADRE = :REF_PADRE, REF_CAPITULO = :REF_CAPITULO, NIVEL_AUTO = :NIVEL_AUTO,\n"
        "  APERTURA_CENTRO_COSTOS = :APERTURA_CENTRO_COSTOS, DESCRIPCION = :DESCRIPCION,\n"
        "  CODIGO = :CODIGO, IMPUTABLE = :IMPUTABLE, SALDO_HABITUAL = :SALDO_HABITUAL,\n"
        "  LEYENDA_DEBE = :LEYENDA_DEBE, LEYENDA_HABER = :LEYENDA_HABER,\n"
        "  AJUSTA_INFLACION = :AJUSTA_INFLACION\n"
        "where ID_CUENTA = :OLD_ID_CUENTA"));
    dtsCuentas->setDeleteSql(
        QStringLiteral("delete from CUENTAS where ID_CUENTA = :OLD_ID_CUENTA"));
    dtsCuentas->setRefreshSql(QStringLiteral("select ID_CUENTA, REF_EJERCICIO, REF_PADRE, "
                                             "REF_CAPITULO, NIVEL_AUTO, APERTURA_CENTRO_COSTOS,\n"
                                             "  DESCRIPCION, CODIGO, IMPUTABLE, SALDO_HABITUAL, "
                                             "LEYENDA_DEBE, LEYENDA_HABER, AJUSTA_INFLACION\n"
                                             "from CUENTAS where ID_CUENTA = :ID_CUENTA"));
    // New rows take their ID_CUENTA from the GEN_CUENTAS_ID generator.
    dtsCuentas->setKeyGenerator(QStringLiteral("ID_CUENTA"), QStringLiteral("GEN_CUENTAS_ID"));
    // dtsCuentasBeforeInsert reads the current row, so it has to run while that row is still the
    // selected account. dtsCuentasNewRecord then fills the fresh row from what was captured.
    connect(dtsCuentas, &db::DataSet::beforeInsert, this, &TfrmCuentas::dtsCuentasBeforeInsert);
    connect(dtsCuentas, &db::DataSet::newRecord, this, &TfrmCuentas::dtsCuentasNewRecord);

    treCuentas->setObjectName(QStringLiteral("treCuentas"));
    treCuentas->setKeyField(QStringLiteral("ID_CUENTA"));
    treCuentas->setParentField(QStringLiteral("REF_PADRE"));
    // Rows whose REF_PADRE is -1 are shown at the top level of the tree.
    treCuentas->setRootValue(-1);
    ui::ImageList imagenes;
    imagenes.add(style()->standardIcon(QStyle::SP_DirIcon));  // 0: summarising account
    imagenes.add(style()->standardIcon(QStyle::SP_FileIcon)); // 1: postable account
    treCuentas->setImages(imagenes);
    // The IMPUTABLE value serves as the image index: 0 picks the first icon added and 1 the
    // second.
    treCuentas->setImageField(QStringLiteral("IMPUTABLE"));
    // Accounts added in this window take their place among their siblings by code.
    treCuentas->setOrderField(QStringLiteral("CODIGO"));
    treCuentas->setColumns(
        {{QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 350},
         {QStringLiteral("Código"), QStringLiteral("CODIGO"), 89, Qt::AlignCenter}});
    treCuentas->setDataSource(srcCuentas);
    bindHint(treCuentas);

    actListar->setShortcut(QKeySequence(Qt::Key_F8));
    actExpandirTodo = framework::addCommand(
        this, ABMActions, QStringLiteral("actExpandirTodo"), QStringLiteral("Expandir Todo"),
        (Qt::CTRL | Qt::Key_E).toCombined(), QStyle::SP_ArrowDown);
    actContraerTodo = framework::addCommand(
        this, ABMActions, QStringLiteral("actContraerTodo"), QStringLiteral("Contraer Todo"),
        (Qt::CTRL | Qt::Key_C).toCombined(), QStyle::SP_ArrowUp);
    ui::connectCommand(actExpandirTodo, this, [this] { actExpandirTodoExecute(); });
    ui::connectCommand(actContraerTodo, this, [this] { actContraerTodoExecute(); });
    btnExpandirTodo =
        framework::makeCommandButton(this, QStringLiteral("btnExpandirTodo"), actExpandirTodo);
    btnContraerTodo =
        framework::makeCommandButton(this, QStringLiteral("btnContraerTodo"), actContraerTodo);
    bindHint(btnExpandirTodo);
    bindHint(btnContraerTodo);
    // Tab moves from the tree through the buttons in their visual order.
    setTabOrderChain({treCuentas, btnAgregar, btnModificar, btnEliminar, btnListar, btnExpandirTodo,
                      btnContraerTodo, btnCerrar});

    // Help texts are keyed by object name, so each key must match a setObjectName call; "form"
    // holds the window's own text.
    mulHints.add(QStringLiteral("treCuentas"),
                 {QStringLiteral("Árbol de jerarquía de Cuentas"),
                  QStringLiteral("Moverse por las cuentas <flecha_abajo> o <flecha_arriba>"),
                  QStringLiteral("Siguiente [TAB] - Anterior [SHIFT+TAB]")});
    mulHints.add(
        QStringLiteral("btnAgregar"),
        {QStringLiteral("Agrega una Cuenta [+] o [F5]"),
         QStringLiteral(
             "Por defecto la misma tendrá como sumarizadora la cuenta seleccionada actual,"),
         QStringLiteral("o en caso de ésta ser imputable, su sumarizadora."), siguienteAnterior});
    mulHints.add(QStringLiteral("btnModificar"),
                 {QStringLiteral("Modificar Cuenta seleccionada [*] o [F6]"), siguienteAnterior});
    mulHints.add(QStringLiteral("btnEliminar"),
                 {QStringLiteral("Eliminar Cuenta seleccionada [-] o [F7]"),
                  QStringLiteral("La misma no podrá tener asientos con movimientos asignados."),
                  QStringLiteral("Si es sumarizadora, las cuentas hijas también serán eliminadas."),
                  siguienteAnterior});
    mulHints.add(QStringLiteral("btnListar"),
                 {QStringLiteral("Lista el Plan de Cuentas [F8]"), siguienteAnterior});
    mulHints.add(QStringLiteral("btnExpandirTodo"),
                 {QStringLiteral("Abre la jerarquía del árbol del Plan de Cuentas [CTRL+E]"),
                  siguienteAnterior});
    mulHints.add(QStringLiteral("btnContraerTodo"),
                 {QStringLiteral("Contrae la jerarquía del árbol del Plan de Cuentas [CTRL+C]"),
                  siguienteAnterior});
    mulHints.add(QStringLiteral("btnCerrar"),
                 {QStringLiteral("Cierra el Plan de Cuentas [F12] o [ESC]"), siguienteAnterior});
    mulHints.add(
        QStringLiteral("form"),
        {QStringLiteral("Plan de Cuentas del Ejercicio Actual"),
         QStringLiteral(
             "Agregar [+] o [F5] - Modificar [*] o [F6] - Eliminar [-] o [F7] - Listar [F8]"),
         QStringLiteral("Expandir Todo [CTRL+E] - Contraer Todo [CTRL+C] - Cerrar [F12] o [ESC]"),
         QStringLiteral("Actualizar (RED) [F10]")});

    // FormCreate runs last because it opens the dataset, which needs the SQL, parameters and tree
    // set up above.
    setClientSize(520, 440);
    FormCreate();
}

// frmCuenta is a QPointer, so if the editor is already gone the delete does nothing.
TfrmCuentas::~TfrmCuentas() {
    // The editor and the tree go before the rows they show, the rows before their transaction.
    delete frmCuenta;
    delete treCuentas;
    delete dtsCuentas;
    delete trsCuentas;
}

// The two buttons stay 55 px from the right edge and the tree takes the rest. At the initial 520 ×
// 440 the buttons sit at x 465 and the tree is 445 × 350.
void TfrmCuentas::resizeEvent(QResizeEvent* event) {
    TfrmABMForm::resizeEvent(event);
    const int x = width() - 55;
    btnExpandirTodo->move(x, 210);
    btnContraerTodo->move(x, 260);
    treCuentas->setGeometry(10, 10, width() - 75, height() - 90);
}

// The transaction is started before the dataset opens, and the year parameter comes from the data
// module. The code box is capped at the year's code length only when that year verifies codes; for
// example, a length of 6 allows at most six characters.
void TfrmCuentas::FormCreate() {
    trsCuentas->start();
    dtsCuentas->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    dtsCuentas->open();
    actExpandirTodoExecute();
    frmCuenta = new TfrmCuenta(this);
    if (TfrmCuenta::VerificaCodigoCuentas())
        frmCuenta->edtCodigo->setMaxLength(TfrmCuenta::LongitudCodigoCuentas());
}

// Closing is never refused: the dataset is closed and any open work in the chart's transaction is
// committed.
bool TfrmCuentas::FormCloseQuery() {
    dtsCuentas->close();
    if (trsCuentas->isActive())
        trsCuentas->commit();
    return true;
}

// insert() fires the before-insert and new-record hooks, so the editor opens already pre-filled.
// Focus returns to the tree whether the editor was confirmed or cancelled.
void TfrmCuentas::actAgregarExecute() {
    dtsCuentas->insert();
    frmCuenta->exec();
    treCuentas->setFocus();
}

// With no accounts there is nothing to edit, so the editor is not shown.
void TfrmCuentas::actModificarExecute() {
    if (dtsCuentas->isEmpty())
        return;
    dtsCuentas->edit();
    frmCuenta->exec();
    treCuentas->setFocus();
}

// The question defaults to No. Whether the account summarises and its row number are both read
// before remove(), because the row no longer exists afterwards.
void TfrmCuentas::actEliminarExecute() {
    if (dtsCuentas->isEmpty())
        return;
    if (!ui::MessageService::question(nullptr, QStringLiteral("¿Confirma baja?"),
                                      ui::MessageButton::No))
        return;
    const bool sumarizadora = dtsCuentas->value(QStringLiteral("IMPUTABLE")).toInt() == 0;
    const int fila = dtsCuentas->currentRow();
    dtsCuentas->remove();
    // The database took the sub-accounts with it: read the chart again so that they do
    // not linger in the tree, where changing one would reach a row that is gone.
    if (sumarizadora) {
        // After reopening, the same position is kept when possible. For example, if row 10 was
        // deleted and 8 rows remain, row 7 is selected.
        dtsCuentas->close();
        dtsCuentas->open();
        if (!dtsCuentas->isEmpty())
            dtsCuentas->setCurrentRow(std::min(fila, dtsCuentas->recordCount() - 1));
    }
}

// The report is reachable through the global handle while it previews, and the unique_ptr destroys
// it when PreviewModal returns or throws.
void TfrmCuentas::actListarExecute() {
    frmInformePlanCuentas = new TfrmInformePlanCuentas(this);
    const std::unique_ptr<TfrmInformePlanCuentas> informe(frmInformePlanCuentas);
    informe->PreviewModal();
}

// Reopening rereads the chart in the read-committed transaction, which picks up rows committed
// elsewhere.
void TfrmCuentas::actActualizarExecute() {
    dtsCuentas->close();
    dtsCuentas->open();
}

void TfrmCuentas::actExpandirTodoExecute() {
    treCuentas->expandAll();
}

void TfrmCuentas::actContraerTodoExecute() {
    treCuentas->collapseAll();
}

// Returns an empty string when no account has that id.
QString TfrmCuentas::CodigoDeCuenta(const db::Value& id) {
    db::Statement sql(*trsCuentas,
                      QStringLiteral("Select CODIGO from CUENTAS where ID_CUENTA = :ID_CUENTA"));
    sql.params().set(QStringLiteral("ID_CUENTA"), id);
    sql.execute();
    return sql.next() ? sql.value(0).toString() : QString();
}

// Nothing is captured when the chart is empty or no row is current; Recordar then receives an
// empty optional. Recordar is also given CodigoDeCuenta so it can look up the codes of other
// accounts by id.
void TfrmCuentas::dtsCuentasBeforeInsert() {
    std::optional<cuentas::CuentaSeleccionada> seleccionada;
    if (!dtsCuentas->isEmpty() && dtsCuentas->currentRow() >= 0) {
        seleccionada = cuentas::CuentaSeleccionada{
            dtsCuentas->value(QStringLiteral("ID_CUENTA")),
            dtsCuentas->value(QStringLiteral("CODIGO")).toString(),
            dtsCuentas->value(QStringLiteral("IMPUTABLE")).toInt() != 0,
            dtsCuentas->value(QStringLiteral("REF_PADRE")),
            dtsCuentas->value(QStringLiteral("REF_CAPITULO")),
            dtsCuentas->value(QStringLiteral("SALDO_HABITUAL")),
        };
    }
    m_valoresNueva = cuentas::ValoresCuentaNueva::Recordar(
        seleccionada, [this](const db::Value& id) { return CodigoDeCuenta(id); });
}

// Every new account starts in the current year as postable, with cost-centre opening, inflation
// adjustment and NIVEL_AUTO off. The captured values are applied only when m_valoresNueva.hay is
// set. An empty initial code leaves CODIGO untouched, while parent, chapter and usual balance are
// always copied in that case.
void TfrmCuentas::dtsCuentasNewRecord() {
    dtsCuentas->field(QStringLiteral("REF_EJERCICIO")).setValue(dtaSource->IdEjercicioActual);
    dtsCuentas->field(QStringLiteral("IMPUTABLE")).setValue(1);
    dtsCuentas->field(QStringLiteral("APERTURA_CENTRO_COSTOS")).setValue(0);
    dtsCuentas->field(QStringLiteral("AJUSTA_INFLACION")).setValue(0);
    dtsCuentas->field(QStringLiteral("NIVEL_AUTO")).setValue(0);
    if (!m_valoresNueva.hay)
        return;
    const QString codigo = m_valoresNueva.CodigoInicial();
    if (!codigo.isEmpty())
        dtsCuentas->field(QStringLiteral("CODIGO")).setValue(codigo);
    dtsCuentas->field(QStringLiteral("REF_PADRE")).setValue(m_valoresNueva.padre);
    dtsCuentas->field(QStringLiteral("REF_CAPITULO")).setValue(m_valoresNueva.capitulo);
    dtsCuentas->field(QStringLiteral("SALDO_HABITUAL")).setValue(m_valoresNueva.saldoHabitual);
}
