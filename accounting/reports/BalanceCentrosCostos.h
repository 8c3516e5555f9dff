#pragma once

#include "accounting/framework/StandardConsultaForm.h"

#include <QPointer>

namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

// "Informe Centros de Costos": per account, its balance in each of the year's first eight
// cost centres (in the order of dtsCentrosCostos: DESCRIPCION, then ID_CENTRO_COSTO, the
// order INFORME_CENTROS_DE_COSTOS numbers them in) and its whole balance under the filter.
// A line counts in a centre when it is charged to it (REF_CENTRO_COSTO, set on lines of
// accounts opened by cost centre); lines of no centre, or of a ninth or later centre, count
// only in "Total". Columns of centres the year does not have are hidden.
class TfrmBalanceCentrosCostos : public TfrmStandardConsultaForm {
    Q_OBJECT
public:
    static constexpr int MaximoCentros = 8;

    explicit TfrmBalanceCentrosCostos(QWidget* owner);
    ~TfrmBalanceCentrosCostos() override;

    db::Transaction* trsCentrosCostos;
    db::DataSet* dtsInformeCentrosCostos;
    db::DataSet* dtsCentrosCostos;
    ui::DataSource* srcInformeCentrosCostos;
    ui::DBGrid* grdCentrosCostos;

    void FormShow() override;
    void GuardarPosicion(QString& posicion) override;
    void RestaurarPosicion(const QString& posicion) override;

    // The column name of centre k (0 to 7): "CENTRO_COSTO_" + k.
    static QString Centro(int k);
};

extern QPointer<TfrmBalanceCentrosCostos> frmBalanceCentrosCostos;
