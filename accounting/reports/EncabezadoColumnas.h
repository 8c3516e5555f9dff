#pragma once

#include "platform/report/Report.h"

#include <QString>

#include <initializer_list>

// The column headings of the journal and the ledger: one line of captions in 10 points
// between two rules across the printed width.
struct TEncabezadoColumna {
    QString name;
    double x;
    double width;
    QString text;
    report::Align align;
};

void AgregarEncabezadoColumnas(report::Report& report, double ancho,
                               std::initializer_list<TEncabezadoColumna> columnas);
