#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <functional>
#include <optional>

// The rules of an account's code and of a new account's starting values, apart from any
// window so they can be checked from tables of cases.
namespace cuentas {

// The code as it is stored when the code box is left: a text shorter than the year's code
// length is padded with zero digits to that length (an empty box becomes all zeros); one
// of that length or longer stays as typed.
QString CompletarCodigo(const QString& texto, int longitud);

// What a new account's code starts with under a parent of that code: the code without
// its trailing zero digits ("110100" gives "1101", "100000" gives "1"); a code of zeros
// only gives an empty text.
QString PrefijoCodigo(const QString& codigoPadre);

// The account selected in the chart when a new one is started.
struct CuentaSeleccionada {
    db::Value id;
    QString codigo;
    bool imputable = true;
    db::Value padre; // null for a top-level account
    db::Value capitulo;
    db::Value saldoHabitual;
};

// Starting values of the next new account, remembered from the selected one: under a
// summarising account, that account is the parent; beside a postable one, its parent is.
// Chapter and usual balance are always the selected account's.
struct ValoresCuentaNueva {
    bool hay = false; // none when the chart was empty
    db::Value padre;
    std::optional<QString> codigoPadre;
    db::Value capitulo;
    db::Value saldoHabitual;

    // codigoDe reads the code of an account by its id (the parent of a postable account).
    static ValoresCuentaNueva Recordar(const std::optional<CuentaSeleccionada>& seleccionada,
                                       const std::function<QString(const db::Value& id)>& codigoDe);

    // The code the new account starts with; empty without a parent code.
    QString CodigoInicial() const;
};

} // namespace cuentas
