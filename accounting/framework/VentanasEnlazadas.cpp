/*
 * One function-local static holds what the main window registers: the window itself, two entry
 * editors and the ledger opener. EditorAsientos returns the replacement editor while its
 * AbrirAsientoModal is set, and the program's editor otherwise.
 */
#include "VentanasEnlazadas.h"

#include <QtGlobal>

namespace {

struct Registros {
    QWidget* ventanaPrincipal = nullptr;
    TEditorAsientos editorDelPrograma;
    TEditorAsientos editorEnSuLugar;
    TMostrarMayorCuentas mayorCuentas;
};

Registros& registros() {
    static Registros r;
    return r;
}

} // namespace

void RegistrarVentanaPrincipal(QWidget* ventana) {
    registros().ventanaPrincipal = ventana;
}

QWidget* VentanaPrincipal() {
    return registros().ventanaPrincipal;
}

void RegistrarEditorAsientos(const TEditorAsientos& editor) {
    registros().editorDelPrograma = editor;
}

void EstablecerEditorAsientos(const TEditorAsientos& editor) {
    registros().editorEnSuLugar = editor;
}

const TEditorAsientos& EditorAsientos() {
    const Registros& r = registros();
    // Only AbrirAsientoModal decides; the chosen editor's Visible is returned as it is.
    return r.editorEnSuLugar.AbrirAsientoModal ? r.editorEnSuLugar : r.editorDelPrograma;
}

void RegistrarMayorCuentas(const TMostrarMayorCuentas& mostrar) {
    registros().mayorCuentas = mostrar;
}

void MostrarMayorCuentas(QWidget* owner, int idCuenta) {
    const TMostrarMayorCuentas& mostrar = registros().mayorCuentas;
    Q_ASSERT_X(mostrar, "MostrarMayorCuentas", "the main window registers the ledger");
    // With asserts compiled out, an unregistered ledger only logs an error and returns without
    // opening anything.
    if (!mostrar) {
        qCritical("MostrarMayorCuentas: no ledger registered");
        return;
    }
    mostrar(owner, idCuenta);
}
