/*
 * Editor for one fiscal year: six label and control pairs, each bound to a field of the owner's
 * data source. Confirmar y Nuevo is removed and Confirmar takes F5. Confirmado is cleared on each
 * showing and set after a Confirmar, so the calling window can tell after the editor closes
 * whether a record was confirmed.
 */
#include "Ejercicio.h"

#include "accounting/framework/StandardABMForm.h"
#include "platform/ui/DBEdits.h"

#include <QLabel>

// Global handle to the editor; it becomes null when the editor is destroyed.
QPointer<TfrmEjercicio> frmEjercicio;

namespace {
// Navigation line shared by most of the help texts below.
const QString N =
    QStringLiteral("Siguiente <flecha_abajo> o [TAB] - Anterior <flecha_arriba> o [SHIFT+TAB]");

// Builds one row: a 270 px label at x 10 and the control at x 285 with the given width, both 21 px
// high at height y. The label is handed back through the reference and made the control's buddy,
// so its & mnemonic focuses the control. The callers space rows 27 px apart: 15, 42, 69 and so on.
template <typename Control>
Control* place(TfrmEjercicio* window, QLabel*& label, const QString& caption, const QString& name,
               int y, int width) {
    label = new QLabel(caption, window);
    label->setGeometry(10, y, 270, 21);
    auto* control = new Control(window);
    control->setObjectName(name);
    control->setGeometry(285, y, width, 21);
    label->setBuddy(control);
    return control;
}
} // namespace

// The owner is taken to be a TfrmStandardABMForm, and its DataSource feeds every control here.
TfrmEjercicio::TfrmEjercicio(QWidget* owner)
    : TfrmEditForm(owner) {
    setObjectName(QStringLiteral("frmEjercicio"));
    ui::DataSource* source = static_cast<TfrmStandardABMForm*>(owner)->DataSource;
    edtDescripcion = place<ui::DBTextEdit>(this, lblDescripcion, QStringLiteral("&Descripción :"),
                                           QStringLiteral("edtDescripcion"), 15, 150);
    edtFechaInicio =
        place<ui::DBDateEdit>(this, lblFechaInicio, QStringLiteral("Fecha de &Inicio :"),
                              QStringLiteral("edtFechaInicio"), 42, 90);
    edtFechaFin = place<ui::DBDateEdit>(this, lblFechaFin, QStringLiteral("Fecha de &Fin :"),
                                        QStringLiteral("edtFechaFin"), 69, 90);
    edtLongitudCodigos = place<ui::DBSpinEdit>(
        this, lblLongitudCodigos, QStringLiteral("&Longitud de los códigos del Plan de Cuentas :"),
        QStringLiteral("edtLongitudCodigos"), 96, 50);
    chkVerificaCodigoCuentas = place<ui::DBCheckBox>(
        this, lblVerificaCodigoCuentas, QStringLiteral("&Verifica códigos del Plan de Cuentas :"),
        QStringLiteral("chkVerificaCodigoCuentas"), 123, 21);
    chkVerificaDigitosCodigos =
        place<ui::DBCheckBox>(this, lblVerificaDigitosCodigos,
                              QStringLiteral("&Sólo dígitos en los códigos del Plan de Cuentas :"),
                              QStringLiteral("chkVerificaDigitosCodigos"), 150, 21);
    // The spin box holds the code length between 2 and 8; new years start at 6.
    edtLongitudCodigos->setRange(2, 8);
    setClientSize(495, 255); // the last row clear of the help panel

    // The field names match the EJERCICIOS columns in the owning list's SQL.
    edtDescripcion->setDataSource(source);
    edtDescripcion->setDataField(QStringLiteral("DESCRIPCION"));
    edtFechaInicio->setDataSource(source);
    edtFechaInicio->setDataField(QStringLiteral("FECHA_INICIO"));
    edtFechaFin->setDataSource(source);
    edtFechaFin->setDataField(QStringLiteral("FECHA_FIN"));
    edtLongitudCodigos->setDataSource(source);
    edtLongitudCodigos->setDataField(QStringLiteral("LONGITUD_CODIGO_CUENTAS"));
    chkVerificaCodigoCuentas->setDataSource(source);
    chkVerificaCodigoCuentas->setDataField(QStringLiteral("VERIFICA_CODIGO_CUENTAS"));
    chkVerificaDigitosCodigos->setDataSource(source);
    chkVerificaDigitosCodigos->setDataField(QStringLiteral("VERIFICA_DIGITOS_CUENTAS"));

    // Confirmar y Nuevo is never offered here; Confirmar takes F5.
    btnConfirmarYNuevo->setAction(nullptr);
    btnConfirmarYNuevo->hide();
    // Besides hiding the button, the shortcut is cleared and the action disabled, so no key can
    // fire it either.
    actConfirmarYNuevo->setShortcut(QKeySequence());
    actConfirmarYNuevo->setEnabled(false);
    actConfirmar->setShortcut(QKeySequence(Qt::Key_F5));

    // The same list drives both the hint bindings and the tab order, keeping the two in step.
    const QList<QWidget*> fields = {
        edtDescripcion,     edtFechaInicio,           edtFechaFin,
        edtLongitudCodigos, chkVerificaCodigoCuentas, chkVerificaDigitosCodigos};
    for (QWidget* field : fields)
        bindHint(field);
    setTabOrderChain(fields + QList<QWidget*>{btnConfirmar, btnCancelar});
    btnConfirmarYNuevo->setProperty("TabOrder", -2);

    // The keys are the object names that place() gave each control.
    mulHints.add(
        QStringLiteral("edtDescripcion"),
        {QStringLiteral("Descripción del Ejercicio (obligatorio) - Continúa [ENTER]"),
         QStringLiteral(
             "Cadena identificatoria que saldrá en los listados - Debe ser único en la Empresa"),
         N});
    mulHints.add(
        QStringLiteral("edtFechaInicio"),
        {QStringLiteral("Fecha de Inicio del Ejercicio (obligatorio) - Continúa [ENTER] - Abrir "
                        "Calendario [F4]"),
         QStringLiteral("La misma será la fecha mínima que podrá tener un Asiento en el Ejercicio"),
         N});
    mulHints.add(
        QStringLiteral("edtFechaFin"),
        {QStringLiteral(
             "Fecha de Fin del Ejercicio (obligatorio) - Continúa [ENTER] - Abrir Calendario [F4]"),
         QStringLiteral("La misma será la fecha máxima que podrá tener un Asiento en el Ejercicio"),
         N});
    mulHints.add(
        QStringLiteral("edtLongitudCodigos"),
        {QStringLiteral("Longitud de los códigos de las Cuentas (obligatorio) - Continúa [ENTER]"),
         QStringLiteral(
             "Incrementar <flecha_arriba> - Decrementar <flecha_abajo> - (Recomendado: 6)"),
         QStringLiteral("Siguiente [TAB] - Anterior [SHIFT+TAB]")});
    mulHints.add(
        QStringLiteral("chkVerificaCodigoCuentas"),
        {QStringLiteral("Válida Códigos del Plan de Cuentas (Recomendado)"),
         QStringLiteral("Alternar [SPACE] - Continuar [ENTER] - Ver Manual para más información"),
         N});
    mulHints.add(
        QStringLiteral("chkVerificaDigitosCodigos"),
        {QStringLiteral(
             "Verifica dígitos en códigos de las Cuentas - Alternar [SPACE] - Continuar [ENTER]"),
         QStringLiteral(
             "Seleccionado las Cuentas solo pueden tener códigos con dígitos (Recomendado)"),
         N});
    mulHints.add(QStringLiteral("btnConfirmar"),
                 {QStringLiteral("Confirma  y Cierra [F5] o [SPACE] o [ENTER]"),
                  QStringLiteral("Los datos obligatorios deben estar cargados"), N});
    mulHints.add(QStringLiteral("btnCancelar"),
                 {QStringLiteral("Cancela y Cierra [F12] o [SPACE] o [ENTER] "), N});
    mulHints.add(
        QStringLiteral("form"),
        {QStringLiteral("Editor del Ejercicio"),
         QStringLiteral("Confirmar [F5] - Cancelar [F12] o [ESC]"),
         QStringLiteral(
             "Al agregar un Ejercicio se le consultará si desea seleccionarlo como actual")});
}

// Confirmado is reset on every showing so that an earlier confirm cannot leak into this one.
// AyudaPorNombre turns on the lookup of help texts by control name.
void TfrmEjercicio::FormShow() {
    TfrmEditForm::FormShow();
    edtDescripcion->setFocus();
    Confirmado = false;
    AyudaPorNombre = true;
}

// The flag is set only after the base confirm returns; if that call throws, Confirmado stays
// false.
void TfrmEjercicio::actConfirmarExecute() {
    TfrmEditForm::actConfirmarExecute();
    Confirmado = true;
}
