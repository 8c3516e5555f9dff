/*
 * Sets up books and a query window for the query-window and filter-dialog tests. The books text
 * extends the sample books, and its procedure filters through the work rows of the reading
 * transaction. On show, the window starts its own snapshot transaction, hands it to the base along
 * with the procedure's parameters, opens the procedure, then builds its report and export dialog
 * over that same data set. The fixture opens the program on these books and installs a preview
 * handler if none is set yet.
 */
#pragma once

#include "ReportHostFixture.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/StandardConsultaForm.h"
#include "accounting/framework/StandardExportacionForm.h"
#include "accounting/framework/StandardReport.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

// Books for the query-window and filter-dialog tests: the sample year 2026 with three
// entry types and five entries (one without a type, one special, one still being edited),
// a year 2027 without entries and with one postable account, and a report procedure that
// follows the convention every report procedure follows. It sums debits and credits per
// account code and also says how many work rows of its own transaction it saw.
inline QString consultaPruebaSql() {
    // Ids continue from 2 and each generator is set to the highest id used here, so rows the tests
    // add never collide. In the procedure, a negative NUMERO_DESDE with the number filter on
    // raises the exception. The two work-row counts are read once, before the loop, so every
    // returned row carries the same values. Only entries with VALIDO = 1 count, so entry 5 and its
    // 9999.00 never appear. Entry 3 has no type and passes the type filter only when
    // TIPOS_ASIENTO_SIN_CATEGORIZAR is 1. A null ASIENTO_ESPECIAL never equals a work row, so with
    // that filter on only entry 4 can pass.
    return sampleBooksSql() + QStringLiteral(R"(
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (2, 1, 20, 'Compras');
insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION) values (3, 1, 30, 'Sueldos');
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (2, 1, 2, 1, 2, '2026-02-10', 'Compra', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (3, 2, 4, 'Banco', 200.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (4, 2, 3, 'Caja', null, 200.00);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (3, 1, null, 1, 3, '2026-03-15', 'Sin tipo', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (5, 3, 3, 'Caja', 50.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (6, 3, 5, 'Capital', null, 50.00);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (4, 1, 3, 1, 4, '2026-04-20', 'Apertura', 1);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (7, 4, 4, 'Banco', 70.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (8, 4, 5, 'Capital', null, 70.00);
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (5, 1, 1, 0, 5, '2026-05-05', 'En edición', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (9, 5, 3, 'Caja', 9999.00, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (10, 5, 5, 'Capital', null, 9999.00);
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (2, 1, 'Ejercicio 2027', '2027-01-01', '2027-12-31', 0, 1, 6, 1);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (6, 2, null, 1, '100000', 'Activo', 0, 1, 0, 0, 0);
insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, DESCRIPCION, IMPUTABLE,
  SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)
  values (7, 2, 6, 1, '110100', 'Caja', 1, 1, 0, 0, 0);
set generator GEN_EJERCICIOS_ID to 2;
set generator GEN_CUENTAS_ID to 7;
set generator GEN_TIPOS_ASIENTO_ID to 3;
set generator GEN_ASIENTOS_ID to 5;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 10;
create exception E_INFORME_PRUEBA 'El informe de prueba no admite números negativos';
set term ^ ;
create procedure INFORME_PRUEBA (
  ID_EJERCICIO integer,
  FILTRA_NUMERO integer, NUMERO_DESDE integer, NUMERO_HASTA integer,
  FILTRA_FECHA integer, FECHA_DESDE date, FECHA_HASTA date,
  FILTRA_TIPOS_ASIENTO integer, TIPOS_ASIENTO_SIN_CATEGORIZAR integer,
  FILTRA_ASIENTOS_ESPECIALES integer,
  FILTRA_CUENTA integer, CUENTA_DESDE varchar(8), CUENTA_HASTA varchar(8))
returns (CODIGO varchar(8), DEBITOS numeric(18,2), CREDITOS numeric(18,2),
  TIPOS_VISTOS integer, ESPECIALES_VISTOS integer)
as
begin
  if (FILTRA_NUMERO = 1 and NUMERO_DESDE < 0) then
    exception E_INFORME_PRUEBA;
  select count(*) from TMP_TIPOS_ASIENTO where ID_TRANSACCION = current_transaction
    into :TIPOS_VISTOS;
  select count(*) from TMP_ASIENTOS_ESPECIALES where ID_TRANSACCION = current_transaction
    into :ESPECIALES_VISTOS;
  for select C.CODIGO, sum(M.DEBE), sum(M.HABER)
      from ASIENTOS A
      join MOVIMIENTOS_ASIENTO M on M.REF_ASIENTO = A.ID_ASIENTO
      join CUENTAS C on C.ID_CUENTA = M.REF_CUENTA
      where A.REF_EJERCICIO = :ID_EJERCICIO and A.VALIDO = 1
        and (:FILTRA_NUMERO = 0 or A.NUMERO between :NUMERO_DESDE and :NUMERO_HASTA)
        and (:FILTRA_FECHA = 0 or A.FECHA between :FECHA_DESDE and :FECHA_HASTA)
        and (:FILTRA_TIPOS_ASIENTO = 0
          or exists (select 1 from TMP_TIPOS_ASIENTO T
                     where T.ID_TRANSACCION = current_transaction
                       and T.REF_TIPO_ASIENTO = A.REF_TIPO_ASIENTO)
          or (A.REF_TIPO_ASIENTO is null and :TIPOS_ASIENTO_SIN_CATEGORIZAR = 1))
        and (:FILTRA_ASIENTOS_ESPECIALES = 0
          or exists (select 1 from TMP_ASIENTOS_ESPECIALES E
                     where E.ID_TRANSACCION = current_transaction
                       and E.REF_ASIENTO_ESPECIAL = A.ASIENTO_ESPECIAL))
        and (:FILTRA_CUENTA = 0 or C.CODIGO between :CUENTA_DESDE and :CUENTA_HASTA)
      group by C.CODIGO
      order by C.CODIGO
      into :CODIGO, :DEBITOS, :CREDITOS
  do
    suspend;
end^
set term ; ^
)");
}

// The report of the test window: one line per row, code and sums.
class TfrmInformePrueba : public TfrmStandardReport {
public:
    TfrmInformePrueba(QWidget* owner, db::DataSet* rows)
        : TfrmStandardReport(owner) {
        Report.setTitle(QStringLiteral("Informe de Prueba"));
        // The report reads the window's own data set through this pointer, so it prints whatever
        // rows the window holds when it runs.
        DataSet = rows;
        report::Band& detail = Report.band(report::BandKind::Detail);
        detail.setHeight(5);
        detail.addField(QStringLiteral("txtCodigo"), {0, 0, 30, 5}, QStringLiteral("CODIGO"));
        // The ",0.00" format prints the sums with thousands grouping and two decimals.
        detail.addField(QStringLiteral("txtDebitos"), {40, 0, 40, 5}, QStringLiteral("DEBITOS"),
                        QStringLiteral(",0.00"));
        detail.addField(QStringLiteral("txtCreditos"), {90, 0, 40, 5}, QStringLiteral("CREDITOS"),
                        QStringLiteral(",0.00"));
    }
};

// A report window as every report window is built on the base: its own snapshot
// transaction, one data set over the procedure, a grid, its report and the standard
// export dialog.
class TfrmConsultaPrueba : public TfrmStandardConsultaForm {
public:
    // The members are declared in this same order, which matters: the data set needs the
    // transaction and the source needs the data set. The transaction runs on the shared dbConta
    // connection as a snapshot, and every part has the window as its parent.
    explicit TfrmConsultaPrueba(QWidget* owner)
        : TfrmStandardConsultaForm(owner)
        , trsPrueba(new db::Transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot, this))
        , dtsPrueba(new db::DataSet(*trsPrueba, this))
        , srcPrueba(new ui::DataSource(dtsPrueba, this))
        , grdPrueba(new ui::DBGrid(this)) {
        setObjectName(QStringLiteral("frmConsultaPrueba"));
        setWindowTitle(QStringLiteral("Informe de Prueba"));
        dtsPrueba->setObjectName(QStringLiteral("dtsPrueba"));
        // The parameter names match the procedure's arguments, and the base fills them at show
        // through AsignarParametros.
        dtsPrueba->setSelectSql(QStringLiteral(
            "select * from INFORME_PRUEBA(:ID_EJERCICIO, :FILTRA_NUMERO, :NUMERO_DESDE, "
            ":NUMERO_HASTA, :FILTRA_FECHA, :FECHA_DESDE, :FECHA_HASTA, :FILTRA_TIPOS_ASIENTO, "
            ":TIPOS_ASIENTO_SIN_CATEGORIZAR, :FILTRA_ASIENTOS_ESPECIALES, :FILTRA_CUENTA, "
            ":CUENTA_DESDE, :CUENTA_HASTA)"));
        grdPrueba->setObjectName(QStringLiteral("grdPrueba"));
        grdPrueba->setDataSource(srcPrueba);
        grdPrueba->setColumns({{QStringLiteral("Código"), QStringLiteral("CODIGO"), 80},
                               {QStringLiteral("Débitos"), QStringLiteral("DEBITOS"), 120},
                               {QStringLiteral("Créditos"), QStringLiteral("CREDITOS"), 120}});
        grdPrueba->setGeometry(10, 10, 520, 360);
        // The command is kept in a member so tests can reach it directly.
        actMayorCuenta =
            AgregarComando(QStringLiteral("actMayorCuenta"), QStringLiteral("btnMayorCuenta"),
                           QStringLiteral("Mayor de Cuenta"), QStyle::SP_ArrowRight);
    }

    // The order matters. The procedure reads work rows of current_transaction, so the base must be
    // given this transaction before the parameters are set and the data set opens. Each show then
    // builds a fresh report and export dialog over the opened rows.
    void FormShow() override {
        TfrmStandardConsultaForm::FormShow();
        trsPrueba->start();
        AsignarTransaccion(*trsPrueba);
        AsignarParametros(dtsPrueba->params());
        dtsPrueba->open();
        frmInforme = new TfrmInformePrueba(this, dtsPrueba);
        frmExportacion = new TfrmStandardExportacionForm(this);
    }

    void FormClose() override {
        TfrmStandardConsultaForm::FormClose();
        // Counted after the base's close, so a test can see how many times the window closed.
        ++Cierres;
    }

    void GuardarPosicion(QString& posicion) override {
        // The position is that of dtsPrueba, the only data set the window reads.
        PosicionDataSet::Guardar(*dtsPrueba, posicion);
    }
    void RestaurarPosicion(const QString& posicion) override {
        PosicionDataSet::Restaurar(*dtsPrueba, posicion);
    }

    db::Transaction* trsPrueba;
    db::DataSet* dtsPrueba;
    ui::DataSource* srcPrueba;
    ui::DBGrid* grdPrueba;
    ui::Action* actMayorCuenta;
    int Cierres = 0;
};

// The program open on the test books (or on others given), with its preview window
// registered.
struct LibrosPrueba : WindowFixture {
    explicit LibrosPrueba(const QString& seed = consultaPruebaSql())
        : WindowFixture(seed) {
        // The handler is installed only when none is set, so later fixtures keep the first one.
        if (!report::previewHandler())
            report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
    }
};
