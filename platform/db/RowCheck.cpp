/*
 * Builds a "select ... with lock" for one table from a select's layout and runs it under a
 * savepoint. configure picks the key columns and the columns to compare. lockAndCompare rereads
 * the row and compares it with what the data set holds. accept or undo then ends the savepoint, so
 * calls go configure, lockAndCompare, then accept or undo.
 */
#include "RowCheck.h"

#include "Transaction.h"

namespace db::detail {

namespace {

QString quoted(const QString& identifier) {
    // Embedded quotes are doubled, so a"b becomes "a""b".
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

void RowCheck::configure(const MessageLayout& select, const QStringList& keyFields,
                         const QStringList& comparedFields) {
    m_keyFields.clear();
    m_keyIndexes.clear();
    m_comparedIndexes.clear();
    QString relation;
    QStringList conditions;
    for (const QString& key : keyFields) {
        const int index = select.indexOf(key);
        if (index < 0)
            continue;
        const Column& c = select.column(index);
        // A key with no table column behind it, or from a different table than earlier keys,
        // empties the lock statement and makes isActive false.
        if (c.relation.isEmpty() || c.field.isEmpty() ||
            (!relation.isEmpty() && c.relation != relation)) {
            m_lock.setSql({}); // a key that is not one table's column: nothing to lock
            return;
        }
        relation = c.relation;
        m_keyFields.append(key);
        m_keyIndexes.push_back(index);
        // Parameters are numbered by key count after the push, so the second key gets :KEY_2.
        conditions.append(
            QStringLiteral("%1 = :KEY_%2").arg(quoted(c.field)).arg(m_keyIndexes.size()));
    }
    if (m_keyIndexes.empty()) {
        m_lock.setSql({});
        return;
    }
    QStringList columns;
    // Keys come first, then compared fields, skipping duplicates, other tables and blobs.
    // m_comparedIndexes thus follows the lock select's output order; for keys ID and compared
    // NAME, ID the columns are "ID", "NAME".
    for (const QString& name : keyFields + comparedFields) {
        const int index = select.indexOf(name);
        if (index < 0)
            continue;
        const Column& c = select.column(index);
        if (c.relation != relation || c.field.isEmpty() || c.kind == ColumnKind::Blob ||
            std::find(m_comparedIndexes.begin(), m_comparedIndexes.end(), index) !=
                m_comparedIndexes.end())
            continue;
        m_comparedIndexes.push_back(index);
        columns.append(quoted(c.field));
    }
    // Every name comes from the server's own description of the select, quoted.
    m_lock.setSql(QStringLiteral("select %1 from %2 where %3 with lock")
                      .arg(columns.join(QStringLiteral(", ")), quoted(relation),
                           conditions.join(QStringLiteral(" and "))));
    m_savepoint.setSql(QStringLiteral("savepoint DATASET_ROW_CHECK"));
    m_release.setSql(QStringLiteral("release savepoint DATASET_ROW_CHECK only"));
    m_rollback.setSql(QStringLiteral("rollback to savepoint DATASET_ROW_CHECK"));
}

RowCheck::Outcome RowCheck::lockAndCompare(Transaction& transaction,
                                           const std::function<Value(int field)>& readValue) {
    m_savepoint.execute(transaction);
    try {
        m_lock.prepare(transaction);
        m_lock.bind([&](const QString& name) {
            // Strips "KEY_" and turns the number into an index; KEY_2 gives position 1.
            const int position = name.mid(4).toInt() - 1; // "KEY_n"
            return readValue(m_keyIndexes[static_cast<std::size_t>(position)]);
        });
        m_lock.open(transaction);
        // No row means it was deleted; fetch has already closed the cursor.
        if (!m_lock.fetch())
            return Outcome::Gone;
        Outcome outcome = Outcome::Unchanged;
        // Output column i matches m_comparedIndexes[i], and comparison stops at the first
        // difference.
        for (int i = 0; i < m_lock.output().count() && outcome == Outcome::Unchanged; ++i) {
            const Value now = m_lock.output().read(m_lock.outputBuffer(), i);
            if (!(now == readValue(m_comparedIndexes[static_cast<std::size_t>(i)])))
                outcome = Outcome::Changed;
        }
        m_lock.closeCursor();
        return outcome;
    } catch (...) {
        // Any failure rolls back to the savepoint before rethrowing, so the lock is not left
        // behind.
        undo(transaction);
        throw;
    }
}

void RowCheck::accept(Transaction& transaction) {
    m_release.execute(transaction);
}

void RowCheck::undo(Transaction& transaction) noexcept {
    try {
        m_lock.closeCursor();
        // Rolling back drops the lock taken since the savepoint; the release then removes the
        // savepoint itself.
        m_rollback.execute(transaction);
        m_release.execute(transaction);
    } catch (...) {
        // The transaction itself is gone or broken; ending it drops the lock.
    }
}

} // namespace db::detail
