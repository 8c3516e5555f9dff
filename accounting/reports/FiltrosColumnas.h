#pragma once

#include "accounting/framework/StandardFiltrosForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TGrupoFiltrosAsiento;

// One tab of a multi-column filter dialog: the column's title and its entry filters, every
// control named after its role followed by the column number n, every check box carrying n
// in its "Tag". With an activation box ("Columna Acti&va :") the column counts only while
// it is ticked.
class TPestanaColumna : public QWidget {
    Q_OBJECT
public:
    TPestanaColumna(TfrmBasicHelpForm* help, int n, bool activable, QWidget* parent);

    const int Numero;
    QCheckBox* chkActiva = nullptr;
    QLabel* lblTitulo;
    QLineEdit* edtTitulo;
    TGrupoFiltrosAsiento* gbxAsientos;

    // The title, then the group in its order (the activation box first, when there is one).
    QList<QWidget*> OrdenTabulacion() const;
};

// Base of the filter dialogs whose report has several columns, each with its own title and
// entry filters, over one account range: the account group on top, the page control
// pagColumnas with one tab per column below it. The base entry-filter group stays hidden.
// Enter moves on as in every filter dialog, on check boxes too (they are never ticked by it
// and never confirm the dialog).
class TfrmFiltrosColumnas : public TfrmStandardFiltrosForm {
    Q_OBJECT
public:
    // captions: one per column, in order.
    TfrmFiltrosColumnas(QWidget* owner, const QStringList& captions, bool activable);

    QTabWidget* pagColumnas;
    QList<TPestanaColumna*> Pestanas;

    // Dates, numbers, types and kinds of the year into every column, then the accounts.
    void CargarFiltros() override;

    // The rules every column's boxes share (each group runs them on its own boxes' clicks;
    // callers name a box): the column is the box's Tag, its controls are found by their
    // base name followed by that number.
    void ActivarFiltrosNumero(QCheckBox* box);
    void ActivarFiltrosFecha(QCheckBox* box);
    void ActivarFiltrosTiposAsiento(QCheckBox* box);
    void ActivarFiltrarAsientosEspeciales(QCheckBox* box);

protected:
    // The entry-filter group of the column a box belongs to.
    TGrupoFiltrosAsiento* GrupoDe(QCheckBox* box) const;
    TPestanaColumna* Pestana(int n) const;
};
