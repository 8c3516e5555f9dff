#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace db {
class DataSet;
class Transaction;
} // namespace db

// Ends a query window's reading transaction once its data sets have read every row: the
// rows stay for showing, previewing, printing and exporting, and a window left open holds
// no old record version back for other users. Until then (a large book read in steps) the
// transaction keeps the reading one consistent snapshot. A new reading starts the
// transaction again and watches anew.
class TLecturaCompleta : public QObject {
    Q_OBJECT
public:
    explicit TLecturaCompleta(QObject* parent = nullptr);

    // Watches the reading of dataSets in transaction, which ends at once when they have
    // read everything. antesDeTerminar runs first, while the reading is still open, for
    // what the window reads besides the rows.
    void Vigilar(db::Transaction& transaction, const QList<db::DataSet*>& dataSets,
                 std::function<void()> antesDeTerminar = {});

signals:
    // The reading is about to end: the transaction still holds it (the work rows included).
    void porTerminar(db::Transaction& transaction);

private:
    void TerminarSiCompleta();
    void Olvidar();

    QPointer<db::Transaction> m_transaction;
    QList<QPointer<db::DataSet>> m_dataSets;
    std::function<void()> m_antesDeTerminar;
    QList<QMetaObject::Connection> m_conexiones;
};
