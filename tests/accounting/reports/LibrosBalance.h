#pragma once

#include "accounting/framework/ConsultaPrueba.h"

#include "accounting/framework/Integer.h"
#include "accounting/reports/Mayor.h"
#include "platform/report/Export.h"
#include "platform/report/PageList.h"
#include "platform/ui/MasterDetailGrid.h"

#include "support/XlsSheet.h"

#include "accounting/framework/StandardReport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

// The books of the balance tests: the test year 2026 of ConsultaPrueba.h, worked out by
// hand (chapter, code, level; lines of the saved entries 1 to 4, entry 5 being edited):
//
//   Activo           100000 Activo           0  summarising
//                    110000 Caja y Bancos    1  summarising
//                    110100 Caja             2  #1 02/01 Ventas  D 1000   #2 10/02 Compras H 200
//                                               #3 15/03 no type D   50
//                    110200 Banco Nación     2  #2 D 200   #4 20/04 Sueldos, special kind 1, D 70
//   Patrimonio Neto  300000 Capital Social   0  #1 H 1000   #3 H 50   #4 H 70
//
// and the year 2027 with a second chain nine levels deep (200000 level 0 down to 200008
// level 8, chapter Pasivo) and one entry: Caja (110100, level 1) D 12.34 / 200008 H 12.34.
inline QString librosBalanceSql() {
    QString sql = consultaPruebaSql();
    for (int nivel = 0; nivel <= 8; ++nivel)
        sql +=
            QStringLiteral(
                "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, "
                "DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, "
                "AJUSTA_INFLACION, NIVEL_AUTO) values (%1, 2, %2, 2, '20000%3', 'Nivel %3', %4, "
                "2, 0, 0, 0);\n")
                .arg(8 + nivel)
                .arg(nivel == 0 ? QStringLiteral("null") : QString::number(7 + nivel))
                .arg(nivel)
                .arg(nivel == 8 ? 1 : 0);
    return sql + QStringLiteral(R"(
insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO, FECHA, CONCEPTO, ASIENTO_ESPECIAL)
  values (7, 2, null, 1, 1, '2027-01-05', 'Profundo', null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (11, 7, 7, 'Caja', 12.34, null);
insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, DEBE, HABER) values (12, 7, 16, 'Profundo', null, 12.34);
set generator GEN_CUENTAS_ID to 16;
set generator GEN_ASIENTOS_ID to 7;
set generator GEN_MOVIMIENTOS_ASIENTO_ID to 12;
)");
}

struct LibrosBalance : LibrosPrueba {
    LibrosBalance()
        : LibrosPrueba(librosBalanceSql()) {}
};

// A report window's filters as a test states them.
struct FiltroBalance {
    TFiltrosAsiento asientos;
    TFiltroCuentas cuentas;

    void aplicar(TfrmStandardConsultaForm& ventana) const {
        static_cast<TFiltrosAsiento&>(ventana) = asientos;
        static_cast<TFiltroCuentas&>(ventana) = cuentas;
    }
};
Q_DECLARE_METATYPE(FiltroBalance)

namespace libros {

inline TIntegerList ids(std::initializer_list<int> values) {
    TIntegerList list;
    for (int value : values)
        list.append(TInteger(value));
    return list;
}

inline QDateTime dia(int month, int day) {
    return QDateTime(QDate(2026, month, day), QTime(18, 30)); // the time is dropped
}

inline FiltroBalance numeros(int desde, int hasta) {
    FiltroBalance f;
    f.asientos.FiltraNumero = true;
    f.asientos.NumeroDesde = desde;
    f.asientos.NumeroHasta = hasta;
    return f;
}

inline FiltroBalance fechas(QDateTime desde, QDateTime hasta) {
    FiltroBalance f;
    f.asientos.FiltraFecha = true;
    f.asientos.FechaDesde = desde;
    f.asientos.FechaHasta = hasta;
    return f;
}

inline FiltroBalance tipos(std::initializer_list<int> values, bool sinCategorizar) {
    FiltroBalance f;
    f.asientos.FiltraTiposAsiento = true;
    f.asientos.TiposAsientoSinCategorizar = sinCategorizar;
    f.asientos.IdsTiposAsiento = ids(values);
    return f;
}

inline FiltroBalance especiales(std::initializer_list<int> values) {
    FiltroBalance f;
    f.asientos.FiltraAsientosEspeciales = true;
    f.asientos.IdsAsientosEspeciales = ids(values);
    return f;
}

inline FiltroBalance cuentas(const QString& desde, const QString& hasta) {
    FiltroBalance f;
    f.cuentas = {true, desde, hasta};
    return f;
}

// Every row of a data set, its fields joined by "|" (null "-", decimals as "1050.00").
inline QStringList filas(db::DataSet& ds, const QStringList& fields) {
    QStringList rows;
    for (int row = 0; row < ds.recordCount(); ++row) {
        QStringList cells;
        for (const QString& field : fields) {
            const db::Value v = ds.valueAt(row, ds.field(field).index());
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// The texts of the items of a page list with these names, in page order.
inline QStringList textos(const report::PageList& pages, const QStringList& names) {
    QStringList texts;
    for (const report::Page& page : pages.pages)
        for (const report::PageItem& item : page.items)
            if (names.contains(item.name))
                texts << item.text;
    return texts;
}

// The first item of that name (pages are laid out anew when read: a copy).
inline std::optional<report::PageItem> item(const report::PageList& pages, const QString& name) {
    for (const report::Page& page : pages.pages)
        for (const report::PageItem& item : page.items)
            if (item.name == name)
                return item;
    return std::nullopt;
}

inline QString ejecutar(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A report exported to .xls, as xlrd reads it back.
inline XlsSheet exportadoComoXls(TfrmStandardReport& informe) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("informe.xls"));
    informe.ExportToFilter(report::XlsExport(), file);
    return XlsSheet(file);
}

inline int contar(db::Transaction& transaction, const QString& sql) {
    db::Statement statement(transaction, sql);
    statement.execute();
    const int count = statement.next() ? statement.value(0).toInt() : -1;
    statement.close();
    return count;
}

// What the ledger that "Mayor de Cuenta" opens was given and shows, read while it is up.
struct MayorVisto {
    bool abierto = false;
    QString cuentaDesde, cuentaHasta;
    bool filtraCuentas = false, filtraNumero = true, filtraFecha = false;
    QDate fechaDesde, fechaHasta;
    bool filtraTipos = false, sinCategorizar = false, filtraEspeciales = false;
    QList<int> tipos, especiales;
    bool expandida = false;
    QStringList cuentas; // CODIGO of every account row
    int movimientos = -1;
    QObject* owner = nullptr;

    // Arms the capture of the next modal ledger, which it closes with Esc.
    void capturar() {
        whenModal([this](QDialog* dialog) {
            auto* mayor = qobject_cast<TfrmMayor*>(dialog);
            if (!mayor)
                return;
            abierto = true;
            owner = mayor->parent();
            cuentaDesde = mayor->CuentaDesde;
            cuentaHasta = mayor->CuentaHasta;
            filtraCuentas = mayor->FiltraCuentas;
            filtraNumero = mayor->FiltraNumero;
            filtraFecha = mayor->FiltraFecha;
            fechaDesde = mayor->FechaDesde.date();
            fechaHasta = mayor->FechaHasta.date();
            filtraTipos = mayor->FiltraTiposAsiento;
            sinCategorizar = mayor->TiposAsientoSinCategorizar;
            filtraEspeciales = mayor->FiltraAsientosEspeciales;
            for (const TInteger& id : mayor->IdsTiposAsiento)
                tipos << id.Value;
            for (const TInteger& id : mayor->IdsAsientosEspeciales)
                especiales << id.Value;
            expandida = mayor->grdMayor->masterCount() > 0 && mayor->grdMayor->isMasterExpanded(0);
            cuentas = filas(*mayor->dtsMayorCuentas, {QStringLiteral("CODIGO")});
            movimientos = mayor->dtsMayorMovimientos->recordCount();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    }
};

} // namespace libros

namespace libros {

// The screen sizes users have, as a test's data.
inline void pantallasDeUsuario() {
    QTest::addColumn<QSize>("pantalla");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// The window over the main window at a screen size a user has, grabbed to a PNG in the
// temporary folder (marvesta-layouts/) for a person to look at; what overlaps: a control
// reaching into the help panel or under the command column, or the window wider or higher
// than the screen.
inline QStringList presentar(QDialog* window, const QSize& screen, const QString& name) {
    frmMain->resize(screen);
    frmMain->show();
    QStringList faults;
    if (window->frameGeometry().width() > screen.width() ||
        window->frameGeometry().height() > screen.height())
        faults << QStringLiteral("the window is larger than the screen");
    const QString folder = QDir::temp().filePath(QStringLiteral("marvesta-layouts"));
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(
        QStringLiteral("%1-%2x%3.png").arg(name).arg(screen.width()).arg(screen.height())));
    auto* help = window->findChild<QWidget*>(QStringLiteral("lblAyuda"));
    auto* close = window->findChild<QWidget*>(QStringLiteral("btnCerrar"));
    const int column = close->geometry().left();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || child == help ||
            child->objectName() == QLatin1String("shpBordeAyuda") ||
            child->objectName().startsWith(QLatin1String("btn")))
            continue;
        if (child->geometry().intersects(help->geometry()))
            faults << child->objectName() + QStringLiteral(" runs into the help panel");
        if (child->geometry().right() >= column)
            faults << child->objectName() + QStringLiteral(" runs under the command column");
    }
    return faults;
}

} // namespace libros
