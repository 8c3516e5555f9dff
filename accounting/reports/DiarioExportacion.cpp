/*
 * Writes the journal's text export. ExportarTexto reads each row of the source journal window's
 * line data set through CamposDiario and hands it to diario::TPaginasDiario. The lines that
 * TPaginasDiario produces go to ArchivoTexto, which adds CR LF to each and writes them to the
 * export stream in blocks of about 64 KB. The page header takes the company's name and the fiscal
 * year's description from the data module's data sets. Terminar must run before Cerrar so that the
 * last page's lines are in the buffer before it is flushed and committed.
 */
#include "DiarioExportacion.h"

#include "Diario.h"
#include "DiarioTexto.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/FileNameEdit.h"
#include "platform/db/DataSet.h"
#include "platform/report/ExportFile.h"

#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The journal's fields, found once, read from the data set's current row.
class CamposDiario {
public:
    // Each field is looked up by name once here and kept as a reference into the data set. Each
    // Leer then only reads the values of whatever row is current.
    explicit CamposDiario(const db::DataSet& lineas)
        : m_refAsiento(lineas.field(QStringLiteral("REF_ASIENTO")))
        , m_numero(lineas.field(QStringLiteral("NUMERO")))
        , m_fecha(lineas.field(QStringLiteral("FECHA")))
        , m_concepto(lineas.field(QStringLiteral("CONCEPTO")))
        , m_codigo(lineas.field(QStringLiteral("CODIGO")))
        , m_cuenta(lineas.field(QStringLiteral("CUENTA")))
        , m_leyenda(lineas.field(QStringLiteral("LEYENDA")))
        , m_debe(lineas.field(QStringLiteral("DEBE")))
        , m_haber(lineas.field(QStringLiteral("HABER"))) {}

    void Leer(diario::FilaDiario& fila) const {
        fila.RefAsiento = m_refAsiento.asInteger();
        fila.Numero = m_numero.asInteger();
        fila.Fecha = m_fecha.asDate();
        fila.Concepto = m_concepto.asString();
        fila.Codigo = m_codigo.asString();
        fila.Cuenta = m_cuenta.asString();
        fila.Leyenda = m_leyenda.asString();
        fila.Debe = Importe(m_debe);
        fila.Haber = Importe(m_haber);
    }

private:
    // A null DEBE or HABER becomes an empty optional. The text journal writes that as a blank
    // column, not as 0.00.
    static std::optional<db::Decimal> Importe(const db::Field& field) {
        const db::Value value = field.value();
        return value.isNull() ? std::nullopt : std::optional(value.toDecimal());
    }

    const db::Field& m_refAsiento;
    const db::Field& m_numero;
    const db::Field& m_fecha;
    const db::Field& m_concepto;
    const db::Field& m_codigo;
    const db::Field& m_cuenta;
    const db::Field& m_leyenda;
    const db::Field& m_debe;
    const db::Field& m_haber;
};

// The lines with CR LF, handed to the file in blocks.
class ArchivoTexto {
public:
    explicit ArchivoTexto(const QString& fileName)
        : m_file(fileName) {
        // A block is written as soon as it reaches Bloque bytes, so it only grows past that by its
        // last line and CR LF. The margin covers a usual line without regrowing the buffer.
        m_bloque.reserve(Bloque + 256);
    }

    void Linea(QByteArrayView linea) {
        m_bloque += linea;
        m_bloque += "\r\n";
        // With Bloque at 65536, lines are gathered until the buffer holds at least that many
        // bytes; then the whole buffer is written and emptied.
        if (m_bloque.size() >= Bloque) {
            m_file.write(m_bloque);
            m_bloque.clear();
        }
    }

    // Writes whatever remains, which may be nothing, and commits the stream. Only after the commit
    // does the named file hold the journal.
    void Cerrar() {
        m_file.write(m_bloque);
        m_file.commit();
    }

private:
    static constexpr qsizetype Bloque = 64 * 1024;
    report::ExportStream m_file;
    QByteArray m_bloque;
};

// The header text comes out empty when the data set is missing, closed or has no rows, and the
// header is still printed.
QString texto(db::DataSet* dataSet, const QString& field) {
    return dataSet && dataSet->isOpen() && !dataSet->isEmpty() ? dataSet->field(field).asString()
                                                               : QString();
}

} // namespace

TfrmDiarioExportacion::TfrmDiarioExportacion(QWidget* owner)
    : TfrmStandardExportacionForm(owner)
    , etiFilas(new QLabel(QStringLiteral("&Filas :"), tabTexto))
    , spnFilas(new QSpinBox(tabTexto)) {
    setObjectName(QStringLiteral("frmDiarioExportacion"));
    etiFilas->setObjectName(QStringLiteral("etiFilas"));
    spnFilas->setObjectName(QStringLiteral("spnFilas"));
    spnFilas->setRange(diario::TPaginasDiario::FilasMinimas, diario::TPaginasDiario::FilasMaximas);
    spnFilas->setValue(diario::TPaginasDiario::FilasPorDefecto);
    spnFilas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnFilas->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // A number typed out of range becomes the nearest bound rather than being dropped.
    spnFilas->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    etiFilas->setBuddy(spnFilas);
}

void TfrmDiarioExportacion::resizeEvent(QResizeEvent* event) {
    TfrmStandardExportacionForm::resizeEvent(event);
    // Below the file name, which stands over the tab pages.
    etiFilas->setGeometry(15, 78, 60, 24);
    spnFilas->setGeometry(80, 76, 80, 26);
}

void TfrmDiarioExportacion::ExportarTexto() {
    if (!frmDiarioOrigen)
        return;
    // F5 may come while the number is still being typed.
    spnFilas->interpretText();
    const int filas = spnFilas->value();
    db::DataSet& lineas = *frmDiarioOrigen->dtsDiarioMovimientos;

    ArchivoTexto archivo(edtGuardarEn->fileName());
    diario::TPaginasDiario paginas(filas,
                                   {texto(dtaSource->dtsEmpresa, QStringLiteral("NOMBRE")),
                                    texto(dtaSource->dtsEjercicio, QStringLiteral("DESCRIPCION"))},
                                   QLocale(),
                                   [&archivo](QByteArrayView linea) { archivo.Linea(linea); });
    // With no lines, no row reaches paginas, but Terminar still writes one page with its header.
    if (lineas.isOpen() && !lineas.isEmpty()) {
        const CamposDiario campos(lineas);
        diario::FilaDiario fila;
        // Rows are passed in the data set's order. TPaginasDiario starts a new entry whenever
        // RefAsiento changes, so the lines of one entry must be adjacent.
        for (lineas.first(); !lineas.eof(); lineas.next()) {
            campos.Leer(fila);
            paginas.Agregar(fila);
        }
    }
    // Terminar flushes the last page into archivo; only then may Cerrar write and commit.
    paginas.Terminar();
    archivo.Cerrar();
}
