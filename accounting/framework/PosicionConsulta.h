#pragma once

#include <QString>

#include <functional>

namespace db {
class DataSet;
}

// The two position steps of a query window, run around every report run over the data set
// its report prints (preview, print, printer setup, export): remember where the data set
// stands and detach its display, then return there and re-attach it. The position is an
// opaque text.
class TPosicionConsulta {
public:
    virtual void GuardarPosicion(QString& Posicion) = 0;
    virtual void RestaurarPosicion(const QString& Posicion) = 0;

protected:
    ~TPosicionConsulta() = default;
};

// The standard steps over one data set, which every query window's steps are:
//     void GuardarPosicion(QString& p) override { PosicionDataSet::Guardar(*dtsBalanceSaldos, p); }
//     void RestaurarPosicion(const QString& p) override {
//     PosicionDataSet::Restaurar(*dtsBalanceSaldos, p); }
namespace PosicionDataSet {
// The current bookmark into position; the data set's controls disabled.
void Guardar(db::DataSet& dataSet, QString& position);
// Back to the bookmark when the data set still knows it (else it stays where it is); the
// controls enabled again.
void Restaurar(db::DataSet& dataSet, const QString& position);
} // namespace PosicionDataSet

// Runs a report command between the owner's two steps. The position is restored also when
// the command fails (the error still reaches the standard error box), so that a failed
// export or preview never leaves the grid detached.
void ConPosicionGuardada(TPosicionConsulta& owner, const std::function<void()>& command);
