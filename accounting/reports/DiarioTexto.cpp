/*
 * Lays out the paginated text journal. Each output line is built in m_linea from padded
 * fixed-width columns and passed to the Salida callback. m_lineas counts the current page's
 * counted lines against m_filas, and Agregar and Terminar break pages by calling FinPagina and
 * then Encabezado. Comenzar writes the first header exactly once, whichever of Agregar or Terminar
 * is called first.
 */
#include "DiarioTexto.h"

#include "platform/db/DateText.h"
#include "platform/report/Windows1252.h"

#include <algorithm>

namespace diario {

namespace {

// An empty locale separator falls back to the default given here.
QChar separador(const QString& texto, QChar porDefecto) {
    return texto.isEmpty() ? porDefecto : texto.front();
}

// The text followed by blanks up to width characters.
void Izquierda(QByteArray& linea, QByteArrayView texto, qsizetype ancho) {
    linea += texto;
    if (texto.size() < ancho)
        linea.append(ancho - texto.size(), ' ');
}

// Blanks and then the text, width characters in all.
void Derecha(QByteArray& linea, QByteArrayView texto, qsizetype ancho) {
    if (texto.size() < ancho)
        linea.append(ancho - texto.size(), ' ');
    linea += texto;
}

// Half the room before the text, the rest (the odd blank too) after it.
void Centro(QByteArray& linea, QByteArrayView texto, qsizetype ancho) {
    // For example, "CODIGO" in 9 gets (9-6)/2 = 1 blank before it, and Izquierda pads it to 8,
    // leaving 2 blanks after. The max keeps a text longer than its column from asking for a
    // negative count.
    const qsizetype antes = std::max<qsizetype>(0, (ancho - texto.size()) / 2);
    linea.append(antes, ' ');
    Izquierda(linea, texto, ancho - antes);
}

const QByteArray ReglaIgual(TPaginasDiario::Ancho, '=');
const QByteArray ReglaGuion(TPaginasDiario::Ancho, '-');

} // namespace

TPaginasDiario::TPaginasDiario(int filas, const EncabezadoDiario& encabezado,
                               const QLocale& regional, Salida salida)
    : m_filas(filas)
    , m_empresa(report::toWindows1252(encabezado.Empresa))
    , m_ejercicio(report::toWindows1252(encabezado.Ejercicio))
    , m_formato(QStringLiteral(",0.00"), separador(regional.decimalPoint(), u'.'),
                separador(regional.groupSeparator(), u','))
    , m_salida(std::move(salida)) {
    m_linea.reserve(2 * Ancho);
}

void TPaginasDiario::Escribir(QByteArrayView linea) {
    m_salida(linea);
}

void TPaginasDiario::Comenzar() {
    if (m_comenzado)
        return;
    m_comenzado = true;
    Encabezado();
}

void TPaginasDiario::Encabezado() {
    // Pages after the first begin with two empty lines that m_lineas does not count.
    if (m_pagina != 1) {
        Escribir({});
        Escribir({});
    }
    Escribir(ReglaIgual);

    m_linea.clear();
    Centro(m_linea, m_empresa, Ancho);
    Escribir(m_linea);

    m_linea = " ";
    Izquierda(m_linea, m_ejercicio, 40);
    Izquierda(m_linea, "INFORME DIARIO", 20);
    Derecha(m_linea, "PAGINA: " + QByteArray::number(m_pagina), 34);
    Escribir(m_linea);
    Escribir(ReglaIgual);

    static const QByteArray columnas = [] {
        QByteArray linea;
        Centro(linea, "CODIGO", 9);
        Centro(linea, "CUENTA", 31);
        Centro(linea, "LEYENDA", 31);
        Derecha(linea, "DEBE", 12);
        Derecha(linea, "HABER", 13);
        return linea;
    }();
    Escribir(columnas);
    Escribir(ReglaIgual);
    // Six counted lines: a rule, the company, the year line, a rule, the captions and a rule.
    m_lineas += 6;
}

void TPaginasDiario::LineaPie() {
    Escribir(ReglaIgual);
    m_lineas += 1;
}

void TPaginasDiario::FinPagina() {
    // Fills with empty lines until exactly one counted line is left for the closing rule. For
    // example, with 64 rows and 20 counted, 43 empty lines bring the count to 63, and the rule
    // makes 64.
    while (m_lineas + 1 < m_filas) {
        Escribir({});
        m_lineas += 1;
    }
    LineaPie();
    m_pagina += 1;
    m_lineas = 0;
}

QByteArray TPaginasDiario::Importe(const std::optional<db::Decimal>& importe) const {
    return importe ? report::toWindows1252(m_formato.format(*importe)) : QByteArray();
}

void TPaginasDiario::Agregar(const FilaDiario& fila) {
    Comenzar();
    // A line needs room on the page. With 64 rows, a line arriving when 62 are already counted
    // starts a new page.
    if (m_lineas + 2 >= m_filas) {
        FinPagina();
        Encabezado();
    }
    if (m_asientoAnterior != fila.RefAsiento) {
        // The entry's block (with the rule above it) and its first line must leave room
        // for the page's closing rule.
        if (m_lineas + 5 >= m_filas) {
            FinPagina();
            Encabezado();
        }
        // The journal's first entry writes no empty line or '-' rule above it and counts 2 lines:
        // its number line and the empty line. Every later entry counts 4.
        if (m_primero) {
            m_lineas += 2;
        } else {
            Escribir({});
            Escribir(ReglaGuion);
            m_lineas += 4;
        }
        m_linea = "     ";
        Izquierda(m_linea, QByteArray::number(fila.Numero), 15);
        Izquierda(m_linea, db::shortDate(fila.Fecha).toLatin1(), 25);
        m_linea += report::toWindows1252(fila.Concepto);
        Escribir(m_linea);
        Escribir({});
        // m_asientoAnterior starts empty, so the first row always opens an entry, even when its
        // RefAsiento is 0.
        m_asientoAnterior = fila.RefAsiento;
        m_primero = false;
    }
    m_linea.clear();
    Centro(m_linea, report::toWindows1252(fila.Codigo), 9);
    Izquierda(m_linea, report::toWindows1252(fila.Cuenta), 31);
    Izquierda(m_linea, report::toWindows1252(fila.Leyenda), 31);
    Derecha(m_linea, Importe(fila.Debe), 12);
    Derecha(m_linea, Importe(fila.Haber), 13);
    Escribir(m_linea);
    m_lineas += 1;
}

void TPaginasDiario::Terminar() {
    Comenzar();
    // The empty line and the rule must leave room for the closing rule.
    if (m_lineas + 3 <= m_filas) {
        Escribir({});
        Escribir(ReglaGuion);
        m_lineas += 2;
    }
    FinPagina();
}

} // namespace diario
