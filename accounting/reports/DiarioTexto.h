#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

// The journal as a paginated plain-text file, 96 characters wide, apart from any window and
// database: fed the journal's lines in order, it hands out the file's lines one by one, each
// already in the file's code page (Windows-1252) and without its line end.
namespace diario {

// One line of an entry, with its entry's number, date and concept.
struct FilaDiario {
    int RefAsiento = 0;
    int Numero = 0;
    QDate Fecha;
    QString Concepto;
    QString Codigo;
    QString Cuenta;
    QString Leyenda;
    std::optional<db::Decimal> Debe;
    std::optional<db::Decimal> Haber;
};

// What every page header names.
struct EncabezadoDiario {
    QString Empresa;   // the company's name, centred
    QString Ejercicio; // the fiscal year's description
};

// Lays out the pages. Each page has Filas counted lines: its header (a rule, the company, the
// year with the title and page number, a rule, the column captions, a rule), the entries, the
// empty lines that fill it and a closing rule; a page after the first starts with two empty
// lines that are not counted. Each entry starts with its number, date and concept and an
// empty line; every entry but the first has an empty line and a rule of '-' above it, also
// at the top of a page. After the last line come an empty line and a rule of '-'.
//
// A page never holds more than Filas counted lines: an entry moves to the next page unless
// its block and first line leave room for the closing rule, and the empty line and '-' rule
// after the last line are left out when they would leave none.
//
// The columns are padded and centred by characters of the code page; a value longer than its
// column is written whole and pushes the rest of its line to the right. Amounts are ",0.00"
// with the separators of the given locale, dates "dd/MM/yyyy".
//
//     diario::TPaginasDiario paginas(64, {empresa, ejercicio}, QLocale(),
//                                    [&](QByteArrayView linea) {
//                                        file.write(linea.toByteArray() + "\r\n");
//                                    });
//     for (const diario::FilaDiario& fila : filas)
//         paginas.Agregar(fila);
//     paginas.Terminar();
class TPaginasDiario {
public:
    static constexpr int Ancho = 96;
    static constexpr int FilasMinimas = 30;
    static constexpr int FilasMaximas = 200;
    static constexpr int FilasPorDefecto = 64;

    using Salida = std::function<void(QByteArrayView linea)>;

    TPaginasDiario(int filas, const EncabezadoDiario& encabezado, const QLocale& regional,
                   Salida salida);

    // The lines of one row (the first call writes the first page's header).
    void Agregar(const FilaDiario& fila);
    // The end of the journal: the closing lines and the last page's end.
    void Terminar();

private:
    void Comenzar();
    void Encabezado();
    void LineaPie();
    void FinPagina();
    void Escribir(QByteArrayView linea);
    QByteArray Importe(const std::optional<db::Decimal>& importe) const;

    const int m_filas;
    const QByteArray m_empresa;
    const QByteArray m_ejercicio;
    const db::DecimalFormat m_formato;
    const Salida m_salida;

    int m_lineas = 0;
    int m_pagina = 1;
    bool m_primero = true;
    bool m_comenzado = false;
    std::optional<int> m_asientoAnterior;
    QByteArray m_linea; // the line being built, reused
};

} // namespace diario
