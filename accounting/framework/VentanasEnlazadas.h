#pragma once

#include <functional>

class QWidget;

// Windows of entries/ and reports/ that open one another, reached through what the main
// window registers at start-up, so that neither folder includes the other.

// The main window, owner of the windows the program keeps (the entry editor); null while
// there is none.
void RegistrarVentanaPrincipal(QWidget* ventana);
QWidget* VentanaPrincipal();

// The entry editor as a ledger reaches it: whether it is showing now (it opened this
// ledger), and one entry opened in it and shown modally (AbrirAsiento, then the modal show;
// returns when the editor has closed, saved or cancelled). The program's one TfrmAsiento
// unless another is set in its place; setting an empty one restores the program's.
struct TEditorAsientos {
    std::function<bool()> Visible;
    std::function<void(int idAsiento)> AbrirAsientoModal;
};
void RegistrarEditorAsientos(const TEditorAsientos& editor);
void EstablecerEditorAsientos(const TEditorAsientos& editor);
const TEditorAsientos& EditorAsientos();

// The ledger of every account of the year, idCuenta focused (0: none), owned by owner,
// shown modally and freed when it closes: the program's TfrmMayor.
using TMostrarMayorCuentas = std::function<void(QWidget* owner, int idCuenta)>;
void RegistrarMayorCuentas(const TMostrarMayorCuentas& mostrar);
void MostrarMayorCuentas(QWidget* owner, int idCuenta);
