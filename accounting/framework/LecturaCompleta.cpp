#include "LecturaCompleta.h"

#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

#include <algorithm>

TLecturaCompleta::TLecturaCompleta(QObject* parent)
    : QObject(parent) {}

void TLecturaCompleta::Vigilar(db::Transaction& transaction, const QList<db::DataSet*>& dataSets,
                               std::function<void()> antesDeTerminar) {
    Olvidar();
    m_transaction = &transaction;
    m_antesDeTerminar = std::move(antesDeTerminar);
    m_conexiones << connect(&transaction, &db::Transaction::ended, this,
                            &TLecturaCompleta::Olvidar);
    for (db::DataSet* dataSet : dataSets) {
        dataSet->setRowsOutliveTransaction(true);
        m_dataSets << dataSet;
        // The last row may come inside a reader's walk (the grid, the report engine): the
        // transaction ends once that walk is over.
        m_conexiones << connect(dataSet, &db::DataSet::allRowsRead, this,
                                &TLecturaCompleta::TerminarSiCompleta, Qt::QueuedConnection);
    }
    TerminarSiCompleta();
}

void TLecturaCompleta::TerminarSiCompleta() {
    if (!m_transaction || !m_transaction->isActive())
        return;
    const bool completa =
        std::all_of(m_dataSets.cbegin(), m_dataSets.cend(), [](const QPointer<db::DataSet>& d) {
            return d && d->isOpen() && !d->isFetching();
        });
    if (!completa)
        return;
    if (m_antesDeTerminar)
        m_antesDeTerminar();
    emit porTerminar(*m_transaction);
    m_transaction->commit(); // drops the work rows; the data sets keep what they read
}

void TLecturaCompleta::Olvidar() {
    for (const QMetaObject::Connection& conexion : std::as_const(m_conexiones))
        disconnect(conexion);
    m_conexiones.clear();
    m_dataSets.clear();
    m_transaction = nullptr;
    m_antesDeTerminar = nullptr;
}
