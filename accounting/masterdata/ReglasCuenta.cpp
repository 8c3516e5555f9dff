/*
 * Implements the account code rules and the remembered starting values of a new account as plain
 * functions with no window state.
 */
#include "ReglasCuenta.h"

namespace cuentas {

QString CompletarCodigo(const QString& texto, int longitud) {
    if (texto.size() >= longitud)
        return texto;
    return texto + QString(longitud - texto.size(), u'0');
}

QString PrefijoCodigo(const QString& codigoPadre) {
    qsizetype end = codigoPadre.size();
    // The loop stops at zero length, so a code made only of zeros is stripped to nothing.
    while (end > 0 && codigoPadre[end - 1] == u'0')
        --end;
    return codigoPadre.left(end);
}

ValoresCuentaNueva
ValoresCuentaNueva::Recordar(const std::optional<CuentaSeleccionada>& seleccionada,
                             const std::function<QString(const db::Value& id)>& codigoDe) {
    ValoresCuentaNueva valores;
    if (!seleccionada)
        return valores;
    valores.hay = true;
    if (!seleccionada->imputable) {
        valores.padre = seleccionada->id;
        valores.codigoPadre = seleccionada->codigo;
    } else if (!seleccionada->padre.isNull()) {
        valores.padre = seleccionada->padre;
        valores.codigoPadre = codigoDe(seleccionada->padre);
    }
    valores.capitulo = seleccionada->capitulo;
    valores.saldoHabitual = seleccionada->saldoHabitual;
    return valores;
}

QString ValoresCuentaNueva::CodigoInicial() const {
    return codigoPadre ? PrefijoCodigo(*codigoPadre) : QString();
}

} // namespace cuentas
