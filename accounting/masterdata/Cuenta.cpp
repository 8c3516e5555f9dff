/*
 * Implements the chart-of-accounts editor, a TfrmEditForm bound to the data set of the owning
 * TfrmCuentas. The constructor names the lookup data sets on the shared generic transaction and
 * sets their SQL, binds every control to a field, wires the lookup lists and lays out the form, in
 * that order. On show it reopens the list of parent accounts, updates the cost-centre checkbox and
 * focuses the code. Focus events caught by eventFilter complete the code, copy the chapter and
 * usual balance from the chosen parent, and open the list of an empty combo. Each confirm commits
 * the owner's transaction.
 */
#include "Cuenta.h"

#include "Cuentas.h"
#include "ReglasCuenta.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdits.h"
#include "platform/ui/LookupCombo.h"

#include <QFocusEvent>
#include <QLabel>

// QPointer clears itself when the editor is destroyed.
QPointer<TfrmCuenta> frmCuenta;

namespace {

// A focus change inside the window; not the one caused by a drop-down list or another
// window taking the keyboard, which do not leave or enter the control for the user.
bool entreControles(const QEvent* event) {
    // Only called for FocusIn and FocusOut events, so the cast holds.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

TfrmCuenta::TfrmCuenta(TfrmCuentas* owner)
    : TfrmEditForm(owner)
    , edtCodigo(new ui::DBTextEdit(this))
    , edtDescripcion(new ui::DBTextEdit(this))
    , chkImputable(new ui::DBCheckBox(this))
    , cbxSumarizaCodigo(new ui::DBLookupCombo(this))
    , cbxSumarizaCuenta(new ui::DBLookupCombo(this))
    , cbxCodigoCapitulo(new ui::DBLookupCombo(this))
    , cbxCapitulo(new ui::DBLookupCombo(this))
    , cbxSaldoHabitualCodigo(new ui::DBLookupCombo(this))
    , cbxSaldoHabitual(new ui::DBLookupCombo(this))
    , edtLeyendaDebe(new ui::DBTextEdit(this))
    , edtLeyendaHaber(new ui::DBTextEdit(this))
    , chkAperturaCentrosCostos(new ui::DBCheckBox(this))
    , chkAjustaInflacion(new ui::DBCheckBox(this))
    , dtsCapitulos(new db::DataSet(*dtaSource->trsGenerica, this))
    , dtsLookupSaldo(new db::DataSet(*dtaSource->trsGenerica, this))
    , dtsLookupCuentas(new db::DataSet(*dtaSource->trsGenerica, this))
    , qrySumarizadora(new db::Statement(*dtaSource->trsGenerica)) {
    setObjectName(QStringLiteral("frmCuenta"));
    // PrepararDatos sets the SQL before FormCreate opens the chapter and balance lookups.
    PrepararDatos();
    PrepararControles(owner);
    PrepararListas(owner);
    PrepararDisposicion();
    FormCreate();
}

void TfrmCuenta::PrepararDatos() {
    dtsCapitulos->setObjectName(QStringLiteral("dtsCapitulos"));
    dtsLookupSaldo->setObjectName(QStringLiteral("dtsLookupSaldo"));
    dtsLookupCuentas->setObjectName(QStringLiteral("dtsLookupCuentas"));
    dtsCapitulos->setSelectSql(QStringLiteral("select * from LOOKUP_CAPITULOS"));
    dtsLookupSaldo->setSelectSql(QStringLiteral("select * from LOOKUP_SALDO\norder by ID"));
    // Parent candidates are only the non-imputable accounts of the year;
    // ReabrirCuentasSumarizadoras binds the year.
    dtsLookupCuentas->setSelectSql(
        QStringLiteral("select ID_CUENTA, CODIGO, DESCRIPCION from CUENTAS\n"
                       "where REF_EJERCICIO = :ID_EJERCICIO and IMPUTABLE = 0\n"
                       "order by CODIGO"));
    qrySumarizadora->setSql(QStringLiteral(
        "select REF_CAPITULO, SALDO_HABITUAL from CUENTAS where ID_CUENTA = :ID_CUENTA"));
}

void TfrmCuenta::PrepararControles(TfrmCuentas* owner) {
    // The code combo and the description combo of each lookup share one field, so a choice in
    // either updates both.
    const struct {
        QWidget* control;
        const char* name;
        const char* field;
    } controles[] = {
        {edtCodigo, "edtCodigo", "CODIGO"},
        {edtDescripcion, "edtDescripcion", "DESCRIPCION"},
        {chkImputable, "chkImputable", "IMPUTABLE"},
        {cbxSumarizaCodigo, "cbxSumarizaCodigo", "REF_PADRE"},
        {cbxSumarizaCuenta, "cbxSumarizaCuenta", "REF_PADRE"},
        {cbxCodigoCapitulo, "cbxCodigoCapitulo", "REF_CAPITULO"},
        {cbxCapitulo, "cbxCapitulo", "REF_CAPITULO"},
        {cbxSaldoHabitualCodigo, "cbxSaldoHabitualCodigo", "SALDO_HABITUAL"},
        {cbxSaldoHabitual, "cbxSaldoHabitual", "SALDO_HABITUAL"},
        {edtLeyendaDebe, "edtLeyendaDebe", "LEYENDA_DEBE"},
        {edtLeyendaHaber, "edtLeyendaHaber", "LEYENDA_HABER"},
        {chkAperturaCentrosCostos, "chkAperturaCentrosCostos", "APERTURA_CENTRO_COSTOS"},
        {chkAjustaInflacion, "chkAjustaInflacion", "AJUSTA_INFLACION"},
    };
    QList<QWidget*> orden;
    for (const auto& c : controles) {
        c.control->setObjectName(QString::fromLatin1(c.name));
        const QString field = QString::fromLatin1(c.field);
        // qobject_cast tells the widget types apart; each control gets the owner's srcCuentas and
        // its field.
        if (auto* edit = qobject_cast<ui::DBTextEdit*>(c.control)) {
            edit->setDataSource(owner->srcCuentas);
            edit->setDataField(field);
        } else if (auto* check = qobject_cast<ui::DBCheckBox*>(c.control)) {
            check->setDataSource(owner->srcCuentas);
            check->setDataField(field);
        } else if (auto* combo = qobject_cast<ui::DBLookupCombo*>(c.control)) {
            combo->setDataSource(owner->srcCuentas);
            combo->setDataField(field);
            // Combos are filtered for focus-in, to open their list, and focus-out; m_combos marks
            // which ones may drop down.
            combo->installEventFilter(this);
            m_combos.append(combo);
        }
        orden.append(c.control);
    }
    // Tab order follows the table, then the three buttons.
    orden << btnConfirmarYNuevo << btnConfirmar << btnCancelar;
    setTabOrderChain(orden);
}

void TfrmCuenta::PrepararListas(TfrmCuentas* owner) {
    edtCodigo->setAlignment(Qt::AlignCenter);
    // Codes are at most 8 characters; edtCodigoExit rewrites any code whose length differs from
    // the year's length.
    edtCodigo->setMaxLength(8);
    edtCodigo->installEventFilter(this);
    cbxSumarizaCodigo->setListSource(dtsLookupCuentas, QStringLiteral("ID_CUENTA"),
                                     QStringLiteral("CODIGO"));
    cbxSumarizaCuenta->setListSource(dtsLookupCuentas, QStringLiteral("ID_CUENTA"),
                                     QStringLiteral("DESCRIPCION"));
    // A top-level account has no parent.
    cbxSumarizaCodigo->setEmptyAllowed(true);
    cbxSumarizaCuenta->setEmptyAllowed(true);
    cbxCodigoCapitulo->setListSource(dtsCapitulos, QStringLiteral("ID_CAPITULO"),
                                     QStringLiteral("ID_CAPITULO"));
    cbxCapitulo->setListSource(dtsCapitulos, QStringLiteral("ID_CAPITULO"),
                               QStringLiteral("DESCRIPCION"));
    cbxSaldoHabitualCodigo->setListSource(dtsLookupSaldo, QStringLiteral("ID"),
                                          QStringLiteral("ID"));
    cbxSaldoHabitual->setListSource(dtsLookupSaldo, QStringLiteral("ID"),
                                    QStringLiteral("DESCRIPCION"));
    cbxSumarizaCodigo->setDropDownColumns(
        {{QStringLiteral("Código"), QStringLiteral("CODIGO"), 80},
         {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 216}});
    cbxCodigoCapitulo->setDropDownColumns(
        {{QStringLiteral("Código"), QStringLiteral("ID_CAPITULO"), 50},
         {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 180}});
    // A chapter change from either combo, or from code, re-checks whether cost-centre opening is
    // allowed.
    connect(owner->dtsCuentas, &db::DataSet::fieldChanged, this, [this](db::Field* field) {
        if (field && field->name() == QLatin1String("REF_CAPITULO"))
            cbxCodigoCapituloPropertiesEditValueChanged();
    });
}

void TfrmCuenta::PrepararDisposicion() {
    addLabel(QStringLiteral("Código :"), edtCodigo, 15);
    edtCodigo->setGeometry(200, 15, 90, 21);
    addLabel(QStringLiteral("Descripción :"), edtDescripcion, 40);
    edtDescripcion->setGeometry(200, 40, 230, 21);
    addLabel(QStringLiteral("Imputable :"), chkImputable, 65);
    chkImputable->setGeometry(200, 65, 20, 21);
    addLabel(QStringLiteral("Sumariza en :"), cbxSumarizaCodigo, 90);
    cbxSumarizaCodigo->setGeometry(200, 90, 90, 21);
    cbxSumarizaCuenta->setGeometry(295, 90, 135, 21);
    addLabel(QStringLiteral("Capítulo :"), cbxCodigoCapitulo, 115);
    cbxCodigoCapitulo->setGeometry(200, 115, 50, 21);
    cbxCapitulo->setGeometry(255, 115, 175, 21);
    addLabel(QStringLiteral("Saldo habitual :"), cbxSaldoHabitualCodigo, 140);
    cbxSaldoHabitualCodigo->setGeometry(200, 140, 50, 21);
    cbxSaldoHabitual->setGeometry(255, 140, 175, 21);
    addLabel(QStringLiteral("Leyenda habitual Debe :"), edtLeyendaDebe, 165);
    edtLeyendaDebe->setGeometry(200, 165, 230, 21);
    addLabel(QStringLiteral("Leyenda habitual Haber :"), edtLeyendaHaber, 190);
    edtLeyendaHaber->setGeometry(200, 190, 230, 21);
    addLabel(QStringLiteral("Apertura por Centros de Costos :"), chkAperturaCentrosCostos, 215);
    chkAperturaCentrosCostos->setGeometry(200, 215, 20, 21);
    addLabel(QStringLiteral("Ajusta por Inflación :"), chkAjustaInflacion, 240);
    chkAjustaInflacion->setGeometry(200, 240, 20, 21);
    setClientSize(500, 345);
}

TfrmCuenta::~TfrmCuenta() {
    delete qrySumarizadora;
}

QLabel* TfrmCuenta::addLabel(const QString& text, QWidget* buddy, int y) {
    auto* label = new QLabel(text, this);
    // 190 px wide from x 5, right-aligned, so the caption ends just before the controls at x 200.
    label->setGeometry(5, y, 190, 21); // the longest caption whole
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

TfrmCuentas* TfrmCuenta::Cuentas() const {
    // Relies on the parent being the TfrmCuentas passed to the constructor.
    return static_cast<TfrmCuentas*>(parent());
}

db::DataSet* TfrmCuenta::GetDataSet() {
    return Cuentas()->dtsCuentas;
}

int TfrmCuenta::LongitudCodigoCuentas() {
    return dtaSource->dtsEjercicio->value(QStringLiteral("LONGITUD_CODIGO_CUENTAS")).toInt();
}

bool TfrmCuenta::VerificaCodigoCuentas() {
    // True only when the stored value is exactly 1.
    return dtaSource->dtsEjercicio->value(QStringLiteral("VERIFICA_CODIGO_CUENTAS")).toInt() == 1;
}

void TfrmCuenta::FormCreate() {
    // The chapter and balance lists do not depend on the year, so they open once; the parent list
    // is reopened on each show.
    dtsCapitulos->open();
    dtsLookupSaldo->open();
}

void TfrmCuenta::ReabrirCuentasSumarizadoras() {
    // Closed first so the new year parameter takes effect when the set opens.
    if (dtsLookupCuentas->isOpen())
        dtsLookupCuentas->close();
    dtsLookupCuentas->params().set(QStringLiteral("ID_EJERCICIO"), dtaSource->IdEjercicioActual);
    dtsLookupCuentas->open();
}

void TfrmCuenta::EnfocarCodigo() {
    // When inserting with a code already filled in, the caret goes to its end instead of selecting
    // the text, so the user can keep typing.
    m_cursorAlFinal =
        GetDataSet()->state() == db::DataSet::State::Insert && !edtCodigo->text().isEmpty();
    edtCodigo->setFocus();
    // If the focus has not arrived yet, the flag stays set and eventFilter places the caret on the
    // FocusIn.
    if (m_cursorAlFinal && edtCodigo->hasFocus())
        CursorAlFinal();
}

void TfrmCuenta::CursorAlFinal() {
    // Cleared so later focus-ins select the text as usual.
    m_cursorAlFinal = false;
    edtCodigo->deselect();
    edtCodigo->setCursorPosition(int(edtCodigo->text().size()));
}

void TfrmCuenta::FormShow() {
    TfrmEditForm::FormShow();
    ReabrirCuentasSumarizadoras();
    // Sets the checkbox state for the record being shown before any field changes.
    cbxCodigoCapituloPropertiesEditValueChanged();
    EnfocarCodigo();
}

void TfrmCuenta::actConfirmarExecute() {
    TfrmEditForm::actConfirmarExecute();
    // The saved account is committed in the owner's transaction right after the base confirm.
    Cuentas()->trsCuentas->commitRetaining();
}

void TfrmCuenta::actConfirmarYNuevoExecute() {
    // Read before the base call so it describes the account just confirmed.
    const bool sumarizadora = GetDataSet()->value(QStringLiteral("IMPUTABLE")).toInt() == 0;
    TfrmEditForm::actConfirmarYNuevoExecute();
    Cuentas()->trsCuentas->commitRetaining();
    // A newly saved non-imputable account must appear in the parent list.
    if (sumarizadora)
        ReabrirCuentasSumarizadoras();
    EnfocarCodigo();
}

void TfrmCuenta::edtCodigoExit() {
    db::DataSet* ds = GetDataSet();
    // Outside editing there is nothing to complete.
    if (!ds->isEditing())
        return;
    // Pushes the typed text into the record first, so CODIGO holds what the user typed.
    edtCodigo->link().updateRecord();
    const int longitud = LongitudCodigoCuentas();
    const QString texto = edtCodigo->text();
    // E.g. with a year length of 8, a code of 8 characters stays; a code of 4 becomes
    // cuentas::CompletarCodigo(text, 8).
    if (texto.size() == longitud)
        return;
    ds->field(QStringLiteral("CODIGO")).setValue(cuentas::CompletarCodigo(texto, longitud));
}

void TfrmCuenta::cbxSumarizaCodigoExit() {
    db::DataSet* ds = GetDataSet();
    if (!ds->isEditing())
        return;
    const db::Value padre = ds->value(QStringLiteral("REF_PADRE"));
    // A top-level account has no parent, so its chapter and balance stay as they are.
    if (padre.isNull())
        return;
    qrySumarizadora->params().set(QStringLiteral("ID_CUENTA"), padre);
    qrySumarizadora->execute();
    // The parent's chapter and usual balance become the child's values; if the parent row is not
    // found, nothing changes.
    if (qrySumarizadora->next()) {
        ds->field(QStringLiteral("REF_CAPITULO"))
            .setValue(qrySumarizadora->value(QStringLiteral("REF_CAPITULO")));
        ds->field(QStringLiteral("SALDO_HABITUAL"))
            .setValue(qrySumarizadora->value(QStringLiteral("SALDO_HABITUAL")));
    }
    // Closed after each use, before it runs again for another parent.
    qrySumarizadora->close();
}

void TfrmCuenta::cbxCodigoCapituloPropertiesEditValueChanged() {
    db::DataSet* ds = GetDataSet();
    // Also called on show, possibly before the data set is open.
    if (!ds->isOpen())
        return;
    const db::Value capitulo = ds->value(QStringLiteral("REF_CAPITULO"));
    // Only an integer chapter equal to 1 enables cost-centre opening; e.g. chapter 2 or null
    // disables it and, while editing, resets a set flag to 0.
    const bool activo = capitulo.isInteger() && capitulo.toInt64() == 1;
    chkAperturaCentrosCostos->setEnabled(activo);
    if (!activo && ds->isEditing() &&
        ds->value(QStringLiteral("APERTURA_CENTRO_COSTOS")).toInt() != 0)
        ds->field(QStringLiteral("APERTURA_CENTRO_COSTOS")).setValue(0);
}

void TfrmCuenta::AutomaticDropDown(ui::DBLookupCombo* combo) {
    const db::Field* field = combo->link().field();
    // Only an empty field opens the list on entry; a filled one leaves the combo closed.
    if (field && field->isNull())
        combo->showPopup();
}

bool TfrmCuenta::eventFilter(QObject* watched, QEvent* event) {
    // Focus moves caused by popups or by window activation are skipped, so opening a drop-down
    // list does not run the exit checks.
    if (event->type() == QEvent::FocusOut && entreControles(event)) {
        if (watched == edtCodigo)
            edtCodigoExit();
        else if (watched == cbxSumarizaCodigo)
            cbxSumarizaCodigoExit();
    } else if (event->type() == QEvent::FocusIn && watched == edtCodigo && m_cursorAlFinal) {
        // The edit selects its text as it gets the focus; the caret is placed after that.
        edtCodigo->event(event);
        CursorAlFinal();
        // Consumed so the base filter does not handle the event a second time.
        return true;
    } else if (event->type() == QEvent::FocusIn && entreControles(event)) {
        // Only registered combos drop down; edtCodigo is filtered too but is not a combo.
        if (auto* combo = qobject_cast<ui::DBLookupCombo*>(watched);
            combo && m_combos.contains(combo))
            AutomaticDropDown(combo);
    }
    return TfrmEditForm::eventFilter(watched, event);
}
