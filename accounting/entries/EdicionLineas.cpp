/*
 * Helpers shared by the entry and template editors. They build the account and legend columns of
 * the lines grid, add and remove lines, open the chart of accounts, create a row inside the
 * editor's transaction, discard it again, and refuse requests in one of three ways.
 */
#include "EdicionLineas.h"

#include "accounting/framework/EstilosGrilla.h"
#include "accounting/masterdata/Cuentas.h"
#include "platform/db/DataSet.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/os/Error.h"
#include "platform/ui/MessageService.h"

#include <QKeyEvent>

namespace asientos {

// For Informacion and Error, a box is shown and false is returned. For Apertura, the throw means
// the return is never reached.
bool Rechazar(QWidget* editor, Rechazo forma, const QString& texto) {
    switch (forma) {
    case Rechazo::Informacion:
        ui::MessageService::information(editor, texto);
        break;
    case Rechazo::Error:
        ui::MessageService::error(editor, texto);
        break;
    case Rechazo::Apertura:
        throw os::Error(texto);
    }
    return false;
}

QList<ui::GridColumn> ColumnasCuenta(db::DataSet* cuentas, const QString& colCodigo,
                                     const QString& colCuenta, AnchosLista anchos,
                                     Qt::Alignment alineacionCodigo) {
    const ui::GridLookup porCodigo{
        cuentas,
        QStringLiteral("ID_CUENTA"),
        QStringLiteral("CODIGO"),
        {{QStringLiteral("Código"), QStringLiteral("CODIGO"), anchos.codigo},
         {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), anchos.descripcion}},
        anchos.lista};
    // Both look-ups are keyed by ID_CUENTA and differ only in the field they show: CODIGO in one
    // column, DESCRIPCION in the other. Both columns are bound to REF_CUENTA, so picking in either
    // one sets the same account.
    ui::GridLookup porNombre = porCodigo;
    porNombre.displayField = QStringLiteral("DESCRIPCION");
    return {{.caption = QStringLiteral("Código"),
             .field = campo::Cuenta,
             .width = 85,
             .alignment = alineacionCodigo,
             .kind = ui::GridColumn::Kind::Lookup,
             .name = colCodigo,
             .lookup = porCodigo},
            {.caption = QStringLiteral("Cuenta"),
             .field = campo::Cuenta,
             .width = 200,
             .kind = ui::GridColumn::Kind::Lookup,
             .name = colCuenta,
             .lookup = porNombre}};
}

ui::GridColumn ColumnaLeyenda(const QString& colLeyenda) {
    return {.caption = QStringLiteral("Leyenda"),
            .field = campo::Leyenda,
            .width = 250,
            .name = colLeyenda};
}

void MostrarLineas(ui::DBGrid* grilla, ui::DataSource* lineas, bool conPie) {
    grilla->setDataSource(lineas);
    grilla->setFooterVisible(conPie);
    grilla->setAppending(true);
    AplicarEstilosGrilla(*grilla);
}

void AgregarLinea(ui::DBGrid* grilla, db::DataSet* lineas, const QString& columna) {
    lineas->last(); // a complete line still being typed is stored now
    lineas->append();
    grilla->setFocus(Qt::OtherFocusReason);
    grilla->setFocusedColumn(columna);
}

void EliminarLinea(ui::DBGrid* grilla, db::DataSet* lineas) {
    if (!lineas->isOpen() || lineas->isEmpty())
        return;
    // The cell's pending text is thrown away rather than written to the row.
    grilla->closeCellEditor(false);
    // The state is read before cancel, because cancel ends the insert state. A line that was never
    // stored only needs the cancel; a stored one is then removed.
    const bool nueva = lineas->state() == db::DataSet::State::Insert;
    lineas->cancel(); // never stored: simply dropped; else its changes need no post
    if (!nueva)
        lineas->remove();
}

void AbrirPlanCuentas(QWidget* editor, db::DataSet* cuentas) {
    frmCuentas = new TfrmCuentas(editor); // frees itself when closed
    frmCuentas->exec();
    // Closing makes the chart be read again, so accounts just added can be chosen. It is reopened
    // only while the editor's transaction is active; with an idle editor it stays closed.
    cuentas->close();
    if (cuentas->transaction().isActive())
        cuentas->open();
}

int CrearEnTransaccion(db::Transaction& transaccion, db::StoredProc& procedimiento,
                       const QString& entrada, const db::Value& valor, const QString& salida) {
    // The transaction stays open on return; the editor commits it or discards it with
    // DescartarEnTransaccion.
    transaccion.start();
    procedimiento.setInput(entrada, valor);
    procedimiento.execute();
    return procedimiento.output(salida).toInt();
}

void DescartarEnTransaccion(std::initializer_list<db::DataSet*> datos,
                            db::Transaction& transaccion) {
    // The data sets are closed before the rollback. On an idle editor, only the closes happen.
    for (db::DataSet* dataSet : datos)
        dataSet->close();
    if (transaccion.isActive())
        transaccion.rollback();
}

// Only Escape is consumed. Any other key returns false and is left to the caller.
bool IgnorarEscape(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        return false;
    event->accept();
    return true;
}

} // namespace asientos
