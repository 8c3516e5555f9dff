#pragma once

#include <QIcon>

// Pictures of the commands the style has no picture of its own for, drawn at the command
// buttons' 32 x 32 and at 16 x 16: a printer for printing, a sheet with an arrow leaving it
// for exporting, an arrow pointing into an entry for going to it.
namespace ImagenesComando {

QIcon Imprimir();
QIcon Exportar();
QIcon IrAsiento();

} // namespace ImagenesComando
