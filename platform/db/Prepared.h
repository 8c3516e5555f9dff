#pragma once

// A statement prepared on a connection, with its input and output layouts. Shared by
// Statement, DataSet and StoredProc. Internal to platform/db.

#include "Message.h"
#include "Params.h"

#include <functional>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace db::detail {

class Prepared {
public:
    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    ~Prepared();

    void setSql(const QString& sql);
    const QString& sql() const { return m_text; }
    const QStringList& parameterNames() const { return m_parsed.names; }
    bool isEmpty() const { return m_text.trimmed().isEmpty(); }

    // Prepares on first use (and again after the connection changed).
    void prepare(Transaction& transaction);
    const MessageLayout& input() const { return m_input; }
    const MessageLayout& output() const { return m_output; }
    bool hasCursor() const { return m_hasCursor; }
    // The server's access plan, as isql's "set plan" prints it (prepares first).
    QString plan(Transaction& transaction);

    // Fills the input buffer from the parameters; an unassigned one is an error.
    void bind(const Params& params);
    // The same, with a lookup that names where each value comes from.
    void bind(const std::function<Value(const QString& name)>& lookup);

    // Runs a statement without a cursor; its single output row (if any) lands in output buffer.
    void execute(Transaction& transaction);
    // Rows the last execute() changed, for an update or delete; -1 for other statements.
    qint64 affectedRows();
    const unsigned char* outputBuffer() const { return m_outBuffer.data(); }

    // Opens the cursor of a select; rows are read with fetch() into outputBuffer().
    void open(Transaction& transaction);
    bool fetch();
    void closeCursor() noexcept;
    bool isCursorOpen() const { return static_cast<bool>(m_cursor); }

private:
    void release() noexcept;

    QString m_text;
    ParsedSql m_parsed;
    std::shared_ptr<Attachment> m_attachment; // the one the statement was prepared on
    Client* m_client = nullptr;               // kept alive by m_attachment
    Firebird::IStatement* m_statement = nullptr;
    unsigned m_type = 0; // isc_info_sql_stmt_*
    MessageLayout m_input;
    MessageLayout m_output;
    bool m_hasCursor = false;
    std::vector<unsigned char> m_inBuffer;
    std::vector<unsigned char> m_outBuffer;
    Ref<Firebird::IResultSet> m_cursor;
};

} // namespace db::detail
