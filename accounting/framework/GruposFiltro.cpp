/*
 * Builds the two filter groups used by the report dialogs. TGrupoFiltrosAsiento holds an
 * entry-number range, a date range, and two check lists: entry types and special entries. Each
 * part sits behind a check box that enables its controls, and all of them start disabled. The
 * Cargar methods fill the ranges and lists from the caller's data, and Leer copies the current
 * state into a TFiltrosAsiento. TGrupoFiltroCuentas pairs a code lookup with a description lookup
 * for the first and for the last account, and its Leer writes their codes into a TFiltroCuentas.
 * Both groups hand their controls to the owning help form for hints.
 */
#include "GruposFiltro.h"

#include "BasicHelpForm.h"

#include "platform/db/DataSet.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Command.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupPair.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// A check box with its caption on the left, unticked.
QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, int tag,
                        const QRect& place) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // The right-to-left direction puts the box after its caption.
    box->setLayoutDirection(Qt::RightToLeft);
    // Each check box of one group carries the tag given to that group's constructor; the account
    // group uses 0.
    box->setProperty("Tag", tag);
    box->setGeometry(place);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                  QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    // The buddy makes the label's & shortcut move focus to its edit.
    label->setBuddy(buddy);
    return label;
}

QPushButton* makeListButton(QWidget* parent, const QString& name, const QString& caption,
                            const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::ClickFocus); // not in the tab sequence
    button->setAutoDefault(false);
    button->setGeometry(place);
    // It starts disabled, like every filter control, until its check box is ticked.
    button->setEnabled(false);
    return button;
}

QSpinBox* makeNumberEdit(QWidget* parent, const QString& name, const QRect& place) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    // The range is 0..0 until CargarNumeros supplies the real bounds, so the value reads 0 before
    // that.
    edit->setRange(0, 0);
    edit->setGeometry(place);
    edit->setEnabled(false);
    return edit;
}

ui::DateEdit* makeDateEdit(QWidget* parent, const QString& name, const QRect& place) {
    auto* edit = new ui::DateEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setEnabled(false);
    return edit;
}

// The list is replaced, not appended to, so Leer can fill the same struct more than once.
void fillIds(TIntegerList& list, const QList<int>& ids) {
    list.clear();
    for (int id : ids)
        list.append(TInteger(id));
}

} // namespace

TGrupoFiltrosAsiento::TGrupoFiltrosAsiento(TfrmBasicHelpForm* help, QWidget* parent,
                                           const QString& suffix, int tag)
    : QGroupBox(QStringLiteral("Filtros de Asiento"), parent)
    , m_help(help) {
    // The suffix ends every object name, so two groups on one form stay distinct: gbxAsientos with
    // "1" becomes gbxAsientos1.
    setObjectName(QStringLiteral("gbxAsientos") + suffix);
    const auto named = [&suffix](const char* base) { return QLatin1String(base) + suffix; };

    chkFiltrarNumero =
        makeCheckBox(this, named("chkFiltrarNumero"), QStringLiteral("Filtrar por &Número :"), tag,
                     {10, 20, 190, 20});
    // Each edit is created before its label so the label can take it as buddy.
    edtNumeroDesde = makeNumberEdit(this, named("edtNumeroDesde"), {125, 46, 90, 21});
    lblNumeroDesde = makeLabel(this, named("lblNumeroDesde"), QStringLiteral("&Desde Número :"),
                               {15, 48, 105, 17}, edtNumeroDesde);
    edtNumeroHasta = makeNumberEdit(this, named("edtNumeroHasta"), {125, 72, 90, 21});
    lblNumeroHasta = makeLabel(this, named("lblNumeroHasta"), QStringLiteral("&Hasta Número :"),
                               {15, 74, 105, 17}, edtNumeroHasta);

    chkFiltrarFecha = makeCheckBox(this, named("chkFiltrarFecha"),
                                   QStringLiteral("Filtrar por &Fecha :"), tag, {240, 20, 190, 20});
    edtFechaDesde = makeDateEdit(this, named("edtFechaDesde"), {355, 46, 100, 21});
    lblFechaDesde = makeLabel(this, named("lblFechaDesde"), QStringLiteral("D&esde Fecha :"),
                              {245, 48, 105, 17}, edtFechaDesde);
    edtFechaHasta = makeDateEdit(this, named("edtFechaHasta"), {355, 72, 100, 21});
    lblFechaHasta = makeLabel(this, named("lblFechaHasta"), QStringLiteral("Hasta Fec&ha :"),
                              {245, 74, 105, 17}, edtFechaHasta);

    bvlSeparador = new QFrame(this);
    bvlSeparador->setObjectName(named("bvlSeparador"));
    bvlSeparador->setFrameShape(QFrame::HLine);
    bvlSeparador->setFrameShadow(QFrame::Sunken);
    bvlSeparador->setGeometry(10, 102, 450, 2);

    chkFiltrarTiposAsiento =
        makeCheckBox(this, named("chkFiltrarTiposAsiento"),
                     QStringLiteral("Filt&rar Tipos de Asiento :"), tag, {10, 110, 215, 20});
    clbTiposAsiento = new ui::CheckListBox(this);
    clbTiposAsiento->setObjectName(named("clbTiposAsiento"));
    clbTiposAsiento->setGeometry(10, 134, 215, 90);
    clbTiposAsiento->setEnabled(false);
    btnTiposAsientoTodos = makeListButton(this, named("btnTiposAsientoTodos"),
                                          QStringLiteral("&Todos"), {10, 228, 80, 25});
    btnTiposAsientoNinguno = makeListButton(this, named("btnTiposAsientoNinguno"),
                                            QStringLiteral("Nin&guno"), {95, 228, 80, 25});

    chkFiltrarAsientosEspeciales =
        makeCheckBox(this, named("chkFiltrarAsientosEspeciales"),
                     QStringLiteral("Filtrar &Asientos Especiales :"), tag, {240, 110, 215, 20});
    clbAsientosEspeciales = new ui::CheckListBox(this);
    clbAsientosEspeciales->setObjectName(named("clbAsientosEspeciales"));
    clbAsientosEspeciales->setGeometry(240, 134, 215, 90);
    clbAsientosEspeciales->setEnabled(false);
    btnAsientosEspecialesTodos = makeListButton(this, named("btnAsientosEspecialesTodos"),
                                                QStringLiteral("T&odos"), {240, 228, 80, 25});
    btnAsientosEspecialesNinguno = makeListButton(this, named("btnAsientosEspecialesNinguno"),
                                                  QStringLiteral("N&inguno"), {325, 228, 80, 25});

    // toggled fires for changes made from code as well as clicks, so setChecked alone also enables
    // or disables the governed controls.
    connect(chkFiltrarNumero, &QCheckBox::toggled, this, [this] { chkFiltrarNumeroClick(); });
    connect(chkFiltrarFecha, &QCheckBox::toggled, this, [this] { chkFiltrarFechaClick(); });
    connect(chkFiltrarTiposAsiento, &QCheckBox::toggled, this,
            [this] { chkFiltrarTiposAsientoClick(); });
    connect(chkFiltrarAsientosEspeciales, &QCheckBox::toggled, this,
            [this] { chkFiltrarAsientosEspecialesClick(); });
    ui::connectCommand(btnTiposAsientoTodos, this, [this] { btnTiposAsientoTodosClick(); });
    ui::connectCommand(btnTiposAsientoNinguno, this, [this] { btnTiposAsientoNingunoClick(); });
    ui::connectCommand(btnAsientosEspecialesTodos, this,
                       [this] { btnAsientosEspecialesTodosClick(); });
    ui::connectCommand(btnAsientosEspecialesNinguno, this,
                       [this] { btnAsientosEspecialesNingunoClick(); });

    // The check lists and list buttons are not bound here; the lists get their hint through
    // eventFilter on focus-in instead.
    for (QWidget* control :
         {static_cast<QWidget*>(chkFiltrarNumero), static_cast<QWidget*>(edtNumeroDesde),
          static_cast<QWidget*>(edtNumeroHasta), static_cast<QWidget*>(chkFiltrarFecha),
          static_cast<QWidget*>(edtFechaDesde), static_cast<QWidget*>(edtFechaHasta),
          static_cast<QWidget*>(chkFiltrarTiposAsiento),
          static_cast<QWidget*>(chkFiltrarAsientosEspeciales)})
        m_help->bindHint(control);
    // The filter watches focus on both lists: entering shows the hint, and leaving clears the
    // selection and the hint.
    clbTiposAsiento->installEventFilter(this);
    clbAsientosEspeciales->installEventFilter(this);
    resize(470, 262);
}

// The list buttons are left out, matching their click-only focus policy.
QList<QWidget*> TGrupoFiltrosAsiento::OrdenTabulacion() const {
    return {chkFiltrarNumero,       edtNumeroDesde,  edtNumeroHasta,
            chkFiltrarFecha,        edtFechaDesde,   edtFechaHasta,
            chkFiltrarTiposAsiento, clbTiposAsiento, chkFiltrarAsientosEspeciales,
            clbAsientosEspeciales};
}

// qobject_cast gives null for anything that is not a check list, so other objects' events skip
// both branches. Every event is then passed on to the base class filter.
bool TGrupoFiltrosAsiento::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<ui::CheckListBox*>(watched);
    if (list && event->type() == QEvent::FocusIn)
        m_help->OnEnterHint(list);
    else if (list && event->type() == QEvent::FocusOut)
        clbDeseleccionarExit(list);
    return QGroupBox::eventFilter(watched, event);
}

// Both edits share the range, and the defaults cover all of it. Example: for a year from 1 Jan to
// 31 Dec, Desde starts at 1 Jan and Hasta at 31 Dec.
void TGrupoFiltrosAsiento::CargarFechas(const QDate& first, const QDate& last) {
    for (ui::DateEdit* edit : {edtFechaDesde, edtFechaHasta})
        edit->setDateRange(first, last);
    edtFechaDesde->setDate(first);
    edtFechaHasta->setDate(last);
}

// Example: with numbers 1 to 250, both edits accept 1..250, Desde shows 1 and Hasta shows 250.
void TGrupoFiltrosAsiento::CargarNumeros(int lowest, int highest) {
    for (QSpinBox* edit : {edtNumeroDesde, edtNumeroHasta})
        edit->setRange(lowest, highest);
    edtNumeroDesde->setValue(lowest);
    edtNumeroHasta->setValue(highest);
}

// Row 0 is always SIN CATEGORIZAR, added without an id, and real types start at row 1. Leer relies
// on that layout. Items are appended without clearing, so a second call would list each type
// twice. The loop leaves the data set at its end.
void TGrupoFiltrosAsiento::CargarTiposAsiento(db::DataSet& types) {
    clbTiposAsiento->addItem(QStringLiteral("SIN CATEGORIZAR"));
    for (types.first(); !types.eof(); types.next())
        clbTiposAsiento->addItem(types.value(QStringLiteral("CODIGO")).toString() +
                                     QStringLiteral(" - ") +
                                     types.value(QStringLiteral("DESCRIPCION")).toString(),
                                 types.value(QStringLiteral("ID_TIPO_ASIENTO")).toInt());
}

// There is no extra row here, so Leer reads this list's ids from row 0.
void TGrupoFiltrosAsiento::CargarAsientosEspeciales(db::DataSet& kinds) {
    for (kinds.first(); !kinds.eof(); kinds.next())
        clbAsientosEspeciales->addItem(kinds.value(QStringLiteral("DESCRIPCION")).toString(),
                                       kinds.value(QStringLiteral("ID_ASIENTO_ESPECIAL")).toInt());
}

// Bounds and id lists are written only while their flag is set; otherwise the struct keeps
// whatever it held, and the parameter writers send nulls for them.
void TGrupoFiltrosAsiento::Leer(TFiltrosAsiento& f) const {
    f.FiltraNumero = chkFiltrarNumero->isChecked();
    if (f.FiltraNumero) {
        f.NumeroDesde = edtNumeroDesde->value();
        f.NumeroHasta = edtNumeroHasta->value();
    }
    f.FiltraFecha = chkFiltrarFecha->isChecked();
    if (f.FiltraFecha) {
        // startOfDay gives midnight of the chosen date; only the date part is used later.
        f.FechaDesde = edtFechaDesde->date().startOfDay();
        f.FechaHasta = edtFechaHasta->date().startOfDay();
    }
    f.FiltraTiposAsiento = chkFiltrarTiposAsiento->isChecked();
    // This is read whatever the type flag says; it is only sent when FiltraTiposAsiento is set.
    f.TiposAsientoSinCategorizar = clbTiposAsiento->isChecked(0);
    if (f.FiltraTiposAsiento)
        fillIds(f.IdsTiposAsiento, clbTiposAsiento->checkedIds(1));
    f.FiltraAsientosEspeciales = chkFiltrarAsientosEspeciales->isChecked();
    if (f.FiltraAsientosEspeciales)
        fillIds(f.IdsAsientosEspeciales, clbAsientosEspeciales->checkedIds(0));
}

// Each click handler mirrors its check box onto the controls it governs. Unticking disables them
// but keeps their values and ticks, so ticking again restores the earlier choice.
void TGrupoFiltrosAsiento::chkFiltrarNumeroClick() {
    const bool on = chkFiltrarNumero->isChecked();
    edtNumeroDesde->setEnabled(on);
    edtNumeroHasta->setEnabled(on);
}

void TGrupoFiltrosAsiento::chkFiltrarFechaClick() {
    const bool on = chkFiltrarFecha->isChecked();
    edtFechaDesde->setEnabled(on);
    edtFechaHasta->setEnabled(on);
}

void TGrupoFiltrosAsiento::chkFiltrarTiposAsientoClick() {
    const bool on = chkFiltrarTiposAsiento->isChecked();
    clbTiposAsiento->setEnabled(on);
    btnTiposAsientoTodos->setEnabled(on);
    btnTiposAsientoNinguno->setEnabled(on);
}

void TGrupoFiltrosAsiento::chkFiltrarAsientosEspecialesClick() {
    const bool on = chkFiltrarAsientosEspeciales->isChecked();
    clbAsientosEspeciales->setEnabled(on);
    btnAsientosEspecialesTodos->setEnabled(on);
    btnAsientosEspecialesNinguno->setEnabled(on);
}

void TGrupoFiltrosAsiento::btnTiposAsientoTodosClick() {
    clbTiposAsiento->setAllChecked(true);
}

void TGrupoFiltrosAsiento::btnTiposAsientoNingunoClick() {
    clbTiposAsiento->setAllChecked(false);
}

void TGrupoFiltrosAsiento::btnAsientosEspecialesTodosClick() {
    clbAsientosEspeciales->setAllChecked(true);
}

void TGrupoFiltrosAsiento::btnAsientosEspecialesNingunoClick() {
    clbAsientosEspeciales->setAllChecked(false);
}

// Leaving the list drops the highlighted selection while the ticks stay; the help panel's hint is
// then cleared.
void TGrupoFiltrosAsiento::clbDeseleccionarExit(ui::CheckListBox* list) {
    list->clearSelection();
    m_help->OnExitClear(list);
}

// --- TGrupoFiltroCuentas ---------------------------------------------------------------

TGrupoFiltroCuentas::TGrupoFiltroCuentas(TfrmBasicHelpForm* help, QWidget* parent)
    : QGroupBox(QStringLiteral("Filtros de Cuenta"), parent) {
    // The account group takes no suffix, so a form holds at most one with these object names.
    setObjectName(QStringLiteral("gbxFiltrosCuentas"));
    chkFiltrarCuenta = makeCheckBox(this, QStringLiteral("chkFiltrarCuenta"),
                                    QStringLiteral("Filtrar por &Códigos :"), 0, {10, 20, 190, 20});
    // Each combo starts disabled until chkFiltrarCuenta is ticked.
    const auto makeCombo = [this](const QString& name, const QRect& place) {
        auto* combo = new ui::DBLookupCombo(this);
        combo->setObjectName(name);
        combo->setGeometry(place);
        combo->setEnabled(false);
        return combo;
    };
    cbxCodigoCuentaDesde = makeCombo(QStringLiteral("cbxCodigoCuentaDesde"), {110, 48, 95, 22});
    cbxCuentaDesde = makeCombo(QStringLiteral("cbxCuentaDesde"), {210, 48, 250, 22});
    lblCuentaDesde =
        makeLabel(this, QStringLiteral("lblCuentaDesde"), QStringLiteral("De&sde Cuenta :"),
                  {10, 50, 95, 17}, cbxCodigoCuentaDesde);
    cbxCodigoCuentaHasta = makeCombo(QStringLiteral("cbxCodigoCuentaHasta"), {110, 76, 95, 22});
    cbxCuentaHasta = makeCombo(QStringLiteral("cbxCuentaHasta"), {210, 76, 250, 22});
    lblCuentaHasta =
        makeLabel(this, QStringLiteral("lblCuentaHasta"), QStringLiteral("Hasta C&uenta :"),
                  {10, 78, 95, 17}, cbxCodigoCuentaHasta);
    // One pair per bound, each built from the code combo and the description combo of the same
    // row.
    Desde = new ui::LookupPair(cbxCodigoCuentaDesde, cbxCuentaDesde, this);
    Hasta = new ui::LookupPair(cbxCodigoCuentaHasta, cbxCuentaHasta, this);
    connect(chkFiltrarCuenta, &QCheckBox::toggled, this, [this] { chkFiltrarCuentaClick(); });
    // Unlike the entry group, every control in this group's tab order gets its hint binding,
    // combos included.
    for (QWidget* control : OrdenTabulacion())
        help->bindHint(control);
    resize(470, 108);
}

QList<QWidget*> TGrupoFiltroCuentas::OrdenTabulacion() const {
    return {chkFiltrarCuenta, cbxCodigoCuentaDesde, cbxCuentaDesde, cbxCodigoCuentaHasta,
            cbxCuentaHasta};
}

// Both pairs share one data set, keyed by ID_CUENTA and showing CODIGO and DESCRIPCION; the caller
// keeps ownership of it.
void TGrupoFiltroCuentas::AsignarCuentas(db::DataSet* accounts) {
    const QString key = QStringLiteral("ID_CUENTA");
    Desde->setListSource(accounts, key, QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"));
    Hasta->setListSource(accounts, key, QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"));
}

// first and last are ID_CUENTA keys, such as the rows returned by a range query, not codes.
void TGrupoFiltroCuentas::Preseleccionar(const db::Value& first, const db::Value& last) {
    Desde->setKey(first);
    Hasta->setKey(last);
}

// Preseleccionar takes ids, but this reads codes, because the procedures compare account codes as
// text.
void TGrupoFiltroCuentas::Leer(TFiltroCuentas& filtro) const {
    filtro.FiltraCuentas = chkFiltrarCuenta->isChecked();
    if (filtro.FiltraCuentas) {
        filtro.CuentaDesde = Desde->code();
        filtro.CuentaHasta = Hasta->code();
    }
}

// All four combos follow the check box together.
void TGrupoFiltroCuentas::chkFiltrarCuentaClick() {
    const bool on = chkFiltrarCuenta->isChecked();
    for (QWidget* combo :
         {static_cast<QWidget*>(cbxCodigoCuentaDesde), static_cast<QWidget*>(cbxCuentaDesde),
          static_cast<QWidget*>(cbxCodigoCuentaHasta), static_cast<QWidget*>(cbxCuentaHasta)})
        combo->setEnabled(on);
}
