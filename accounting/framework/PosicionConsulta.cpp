/*
 * Saves a data set's bookmark as decimal text and detaches its controls, then returns to that
 * bookmark and reattaches them; a closed set saves 0. Restaurar leaves the row as it is when the
 * text does not parse or the bookmark is unknown, but it always re-enables the controls.
 */
#include "PosicionConsulta.h"

#include "platform/db/DataSet.h"

namespace PosicionDataSet {

void Guardar(db::DataSet& dataSet, QString& position) {
    position = QString::number(dataSet.isOpen() ? dataSet.bookmark() : 0);
    dataSet.disableControls();
}

void Restaurar(db::DataSet& dataSet, const QString& position) {
    bool ok = false;
    const db::DataSet::Bookmark bookmark = position.toULongLong(&ok);
    if (ok && dataSet.isOpen() && dataSet.isValidBookmark(bookmark))
        dataSet.gotoBookmark(bookmark);
    dataSet.enableControls();
}

} // namespace PosicionDataSet

void ConPosicionGuardada(TPosicionConsulta& owner, const std::function<void()>& command) {
    QString position;
    owner.GuardarPosicion(position);
    // Restoring runs exactly once on both paths, and the exception is rethrown unchanged.
    try {
        command();
    } catch (...) {
        owner.RestaurarPosicion(position);
        throw;
    }
    owner.RestaurarPosicion(position);
}
