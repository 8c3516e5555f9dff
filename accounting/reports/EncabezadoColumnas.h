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

// A heading band whose captions wrap (titles typed by the user, cost-centre names): the band
// grows to its tallest caption and its lower rule goes below it.
void AcomodarEncabezadoColumnas(report::Report& report, report::Element& reglaInferior);
