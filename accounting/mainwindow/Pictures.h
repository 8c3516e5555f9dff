#pragma once

#include <QIcon>
#include <QPixmap>

// The main window's pictures, drawn when first asked for: command pictures (32 x 32 for
// the command bar, 16 x 16 for the menu, in one icon), the splash picture and the
// background tile.
namespace Pictures {

// Image indexes of the commands; 15 and 16 are the close and undo-close pictures.
enum Index {
    Configuracion,
    Empresas,
    SeleccionarEmpresa,
    AbrirAyuda,
    AcercaDe,
    Salir,
    Ejercicios,
    SeleccionarEjercicio,
    PlanCuentas,
    CentrosCostos,
    TiposAsiento,
    AsientosModelo,
    TrasladoDatos,
    Asientos,
    RenumerarAsientos,
    CerrarEjercicio,
    DeshacerCierre,
    AsientoApertura,
    AjusteInflacion,
    Mayores,
    BalanceSaldos,
    BalancePresentacion,
    Diario,
    InformeCentrosCostos,
    BalanceComparativo,
    BalanceEvolutivo,
    Count
};

QIcon command(int index);
QPixmap splash();     // 400 x 275
QPixmap background(); // a tile

} // namespace Pictures
