#pragma once

#include "accounting/framework/ConsultaPrueba.h"

#include <QString>

// Books with the widest values the reports print and show, and every text at its full
// length (company, fiscal year, account names, concepts, legends and cost centres of 30
// characters, codes of 8, entry numbers of 6 digits). Fiscal year 2026 of company 1:
//
//   10000000 ... 11111110   a chain of summarising accounts, levels 0 to 6 (chapter Activo)
//   11111111 Proveedores    level 7, opened by cost centre: entry 1 holds 10.001 credits of
//                           9.999.999,99 (balance -100.009.999.899,99, 19 characters: as
//                           wide as -999.999.999.999,99), then one more every fifth entry
//   11111112 Notas          level 7: entry 1 holds 10.001 debits of -9.999.999,99, then one
//                           more every fifth entry
//   20000000 Pasivo         level 0 (chapter Pasivo) with 21000000 Caja and 22000000 Bancos
//                           below: entries 999.700 to 999.999, 02/01 to 30/12, each Caja D
//                           9.999.999,99 / Bancos H 9.999.999,99, and every tenth entry
//                           -9.999.999,99 on both lines
//
// An entry type of the widest code a list shows (999.999) and a template, both named with 30
// characters, for the list windows.
//
// Entry 1 is dated 01/01; the journal and the ledger look from entry 999.700 and from 02/01
// (the ledger carrying each account's balance from before), so that they print a few pages
// with the wide balances while the balances count the whole year.
namespace grandes {

constexpr int Asientos = 300; // entries 999.700 to 999.999
constexpr int PrimerNumero = 999700;
constexpr int LineasIniciales = 10001; // of entry 1, on each of the two level-7 accounts

// A text of exactly 30 characters starting with words.
inline QString treinta(const QString& words) {
    return (words + QStringLiteral(" de la casa central y sucursales")).left(30);
}

inline QString cuentaSql(int id, int padre, int capitulo, const QString& codigo,
                         const QString& nombre, bool imputable, bool centros, int nivel) {
    return QStringLiteral(
               "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, "
               "DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, "
               "AJUSTA_INFLACION, NIVEL_AUTO) values (%1, 1, %2, %3, '%4', '%5', %6, 1, %7, 0, "
               "%8);\n")
        .arg(id)
        .arg(padre ? QString::number(padre) : QStringLiteral("null"))
        .arg(capitulo)
        .arg(codigo, treinta(nombre))
        .arg(imputable ? 1 : 0)
        .arg(centros ? 1 : 0)
        .arg(nivel);
}

inline QString librosSql() {
    QString sql = QStringLiteral(R"(
insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT) values (1, 'Compañía Distribuidora Austral', null, '30-12345678-9');
insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, FECHA_FIN, CERRADO,
  VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)
  values (1, 1, 'Ejercicio económico 2026 (año)', '2026-01-01', '2026-12-31', 0, 0, 8, 0);
update EMPRESAS set REF_EJERCICIO_ACTUAL = 1 where ID_EMPRESA = 1;
)");
    // The chain 10000000 (level 0) to 11111110 (level 6), then the two level-7 accounts.
    QString codigo = QStringLiteral("10000000");
    for (int nivel = 0; nivel <= 6; ++nivel) {
        codigo[nivel] = u'1';
        sql += cuentaSql(nivel + 1, nivel, 1, codigo,
                         QStringLiteral("Nivel %1 del activo").arg(nivel), false, false, nivel);
    }
    sql += cuentaSql(8, 7, 1, QStringLiteral("11111111"),
                     QStringLiteral("Proveedores del exterior"), true, true, 7);
    sql += cuentaSql(9, 7, 1, QStringLiteral("11111112"), QStringLiteral("Notas de crédito"), true,
                     false, 7);
    sql += cuentaSql(10, 0, 2, QStringLiteral("20000000"), QStringLiteral("Pasivo corriente"),
                     false, false, 0);
    sql += cuentaSql(11, 10, 1, QStringLiteral("21000000"), QStringLiteral("Caja en pesos"), true,
                     true, 1);
    sql += cuentaSql(12, 10, 2, QStringLiteral("22000000"), QStringLiteral("Bancos en pesos"), true,
                     false, 1);
    // Eight cost centres, named so that their order is their number.
    for (int k = 1; k <= 8; ++k)
        sql += QStringLiteral("insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, "
                              "DESCRIPCION) values (%1, 1, '%2');\n")
                   .arg(k)
                   .arg(treinta(QStringLiteral("Centro %1 de costos").arg(k)));
    sql += QStringLiteral(R"(
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (1, 1, null, 1, 1, '2026-01-01', '%1', null);
set term ^ ;
execute block as
declare i integer = 0;
begin
  while (i < %2) do
  begin
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO)
      values (2 * :i + 1, 1, 8, '%3', null, 9999999.99, 1);
    insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER)
      values (2 * :i + 2, 1, 9, '%3', -9999999.99, null);
    i = i + 1;
  end
end^
set term ; ^
)")
               .arg(treinta(QStringLiteral("Saldos iniciales")))
               .arg(LineasIniciales)
               .arg(treinta(QStringLiteral("Saldo inicial")));
    int movimiento = 2 * LineasIniciales;
    const auto linea = [&](int asiento, int cuenta, const QString& debe, const QString& haber,
                           const QString& centro) {
        ++movimiento;
        sql += QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, "
                              "REF_CUENTA, LEYENDA, DEBE, HABER, REF_CENTRO_COSTO) values (%1, "
                              "%2, %3, '%4', %5, %6, %7);\n")
                   .arg(movimiento)
                   .arg(asiento)
                   .arg(cuenta)
                   .arg(treinta(QStringLiteral("Leyenda %1").arg(movimiento)), debe, haber, centro);
    };
    const QString nulo = QStringLiteral("null");
    for (int i = 0; i < Asientos; ++i) {
        const int asiento = i + 2;
        const QDate fecha = QDate(2026, 1, 2).addDays(i * 362 / (Asientos - 1));
        sql += QStringLiteral("insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, "
                              "VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL) values (%1, 1, "
                              "null, 1, %2, '%3', '%4', null);\n")
                   .arg(asiento)
                   .arg(PrimerNumero + i)
                   .arg(fecha.toString(Qt::ISODate),
                        treinta(QStringLiteral("Concepto del asiento %1").arg(i)));
        const QString importe =
            i % 10 == 9 ? QStringLiteral("-9999999.99") : QStringLiteral("9999999.99");
        linea(asiento, 11, importe, nulo, QString::number(i % 8 + 1));
        linea(asiento, 12, nulo, importe, nulo);
        if (i % 5 == 0) {
            linea(asiento, 8, nulo, QStringLiteral("9999999.99"), QString::number(i % 8 + 1));
            linea(asiento, 9, QStringLiteral("-9999999.99"), nulo, nulo);
        }
    }
    sql += QStringLiteral("insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, "
                          "DESCRIPCION) values (1, 1, 999999, '%1');\n"
                          "insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, "
                          "REF_TIPO_ASIENTO, CONCEPTO) values (1, 1, 1, '%2');\n")
               .arg(treinta(QStringLiteral("Tipo de asiento")),
                    treinta(QStringLiteral("Modelo de asiento")));
    sql += QStringLiteral("set generator GEN_EMPRESAS_ID to 1;\n"
                          "set generator GEN_EJERCICIOS_ID to 1;\n"
                          "set generator GEN_CUENTAS_ID to 12;\n"
                          "set generator GEN_CENTROS_COSTOS_ID to 8;\n"
                          "set generator GEN_TIPOS_ASIENTO_ID to 1;\n"
                          "set generator GEN_ASIENTOS_MODELO_ID to 1;\n"
                          "set generator GEN_ASIENTOS_ID to %1;\n"
                          "set generator GEN_MOVIMIENTOS_ASIENTO_ID to %2;\n")
               .arg(Asientos + 1)
               .arg(movimiento);
    return sql;
}

} // namespace grandes
