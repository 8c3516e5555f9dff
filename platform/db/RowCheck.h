#pragma once

// Guards a data set's modify or delete against a change another user committed since the
// row was read. Internal to platform/db.

#include "Prepared.h"

#include <functional>

namespace db::detail {

// Before the statement runs it locks the row (nowait: a row another user is changing is
// refused at once) and reads it again; the row must still hold what the data set read in
// the columns compared, or the statement does not run. The row is found by the statement's
// "OLD_" parameters (its key) in the table those fields come from; compared are the key and
// the given fields of that table. A savepoint makes a refusal leave the row unlocked.
class RowCheck {
public:
    enum class Outcome { Unchanged, Changed, Gone };

    // Field names (as the data set names them) of the key and of the columns to compare,
    // against the select's layout. Without a key from one table there is nothing to check.
    void configure(const MessageLayout& select, const QStringList& keyFields,
                   const QStringList& comparedFields);
    bool isActive() const { return !m_lock.isEmpty(); }

    // Takes the savepoint, locks and compares; `readValue` gives the value the data set read
    // for a field (by index in the select).
    Outcome lockAndCompare(Transaction& transaction,
                           const std::function<Value(int field)>& readValue);
    // After the guarded statement: keep its work (accept) or undo everything since the
    // savepoint, lock included (undo). Undo never throws.
    void accept(Transaction& transaction);
    void undo(Transaction& transaction) noexcept;

    // The first key field, for finding the row again after the list is read anew.
    QString keyField() const { return m_keyFields.value(0); }

private:
    Prepared m_lock;
    Prepared m_savepoint;
    Prepared m_release;
    Prepared m_rollback;
    QStringList m_keyFields;
    std::vector<int> m_keyIndexes;      // select indexes of the key fields
    std::vector<int> m_comparedIndexes; // select indexes of what the lock select returns
};

} // namespace db::detail
