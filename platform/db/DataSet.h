#pragma once

#include <algorithm>

#include "Params.h"
#include "Value.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace db {

class DataSet;
class Transaction;

namespace detail {
class Prepared;
class RowCheck;
class RowStore;
} // namespace detail

enum class FieldType { Integer, Decimal, Float, Text, Date, Time, Timestamp, Boolean, Other };

// One column of a data set's current row, found by name.
class Field {
public:
    const QString& name() const { return m_name; }
    int index() const { return m_index; }
    FieldType type() const { return m_type; }
    // Decimal places of a decimal field; declared characters of a text field.
    int scale() const { return m_scale; }
    int size() const { return m_size; }
    // A required field (a not-null column) is checked before every post.
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }

    Value value() const;
    // Converts to the field's type first; only while the data set is inserting or editing.
    void setValue(const Value& value);
    void clear() { setValue(Value()); }
    bool isNull() const { return value().isNull(); }
    // The value the row had before the edit began (null for a new row).
    Value oldValue() const;

    QString asString() const { return value().toString(); }
    int asInteger() const { return value().toInt(); }
    qint64 asInt64() const { return value().toInt64(); }
    Decimal asDecimal() const { return value().toDecimal(); }
    QDate asDate() const { return value().toDate(); }

private:
    friend class DataSet;
    Field(DataSet* dataSet, int index, const QString& name)
        : m_dataSet(dataSet)
        , m_index(index)
        , m_name(name) {}

    DataSet* m_dataSet;
    int m_index;
    QString m_name;
    FieldType m_type = FieldType::Other;
    int m_scale = 0;
    int m_size = 0;
    bool m_required = false;
};

// An editable, buffered row set over one select, in one transaction: the rows are read
// when it opens, browsed by a current row, and changed through its insert, modify and
// delete statements, whose parameters name the row's fields (":NOMBRE") and, for the
// values the row had before the edit, "OLD_" + the field (":OLD_ID_EMPRESA").
//
//     db::DataSet cuentas(transaction);
//     cuentas.setSelectSql("select * from CUENTAS where REF_EJERCICIO = :ID_EJERCICIO");
//     cuentas.setInsertSql("insert into CUENTAS (...) values (:ID_CUENTA, ...)");
//     cuentas.setKeyGenerator("ID_CUENTA", "GEN_CUENTAS_ID");
//     cuentas.params().set("ID_EJERCICIO", 7);
//     cuentas.open();
//     cuentas.append();                       // key drawn, then newRecord is emitted
//     cuentas.field("CODIGO").setValue("110100");
//     cuentas.post();
class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };
    using Bookmark = quint64;

    explicit DataSet(Transaction& transaction, QObject* parent = nullptr);
    ~DataSet() override;

    Transaction& transaction() const { return m_transaction; }
    // The transaction its inserts, modifies, deletes and key draws run in; by default the
    // one its rows are read in. The caller ends it.
    void setWriteTransaction(Transaction* transaction) { m_writeTransaction = transaction; }
    // Whether every row read stays when the transaction ends, once the select has delivered
    // them all: the data set then shows, and can be walked, without one (a change fails).
    // Otherwise (the default) it closes with its transaction.
    void setRowsOutliveTransaction(bool outlive) { m_rowsOutliveTransaction = outlive; }

    void setSelectSql(const QString& sql);
    void setInsertSql(const QString& sql);
    void setModifySql(const QString& sql);
    void setDeleteSql(const QString& sql);
    void setRefreshSql(const QString& sql);
    QString selectSql() const;
    // The key field filled from the generator when a row is started and the key is empty.
    void setKeyGenerator(const QString& field, const QString& generator);

    // Parameters of the select. Parameters the select names after a master's fields are
    // filled from the master's current row (see setMaster).
    Params& params() { return m_params; }
    // A detail data set reopens for the master's current row whenever it moves.
    void setMaster(DataSet* master);

    // Rows read by open() and by each later step; 0 (the default) reads every row at open.
    // With a step, next() reads the following step when it passes the last row read, so a
    // reader walking the rows starts before the select has delivered them all; anything
    // that needs every row (recordCount, last, locate, a new row, setCurrentRow past the
    // rows read, a grid asking for its row count) reads the rest first.
    void setFetchStep(int rows) { m_fetchStep = std::max(0, rows); }
    int fetchStep() const { return m_fetchStep; }
    // Rows of the select still to be read.
    bool isFetching() const;
    // Reads on until row has been read or the select has no more rows; whether row exists.
    // The current row stays, so a view can read ahead only as far as it shows.
    bool fetchTo(int row);
    // Rows read so far (recordCount reads the rest first).
    int fetchedRecordCount() const { return fetchedCount(); }
    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Insert || m_state == State::Edit; }

    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const;
    // Index of the current row, -1 when there is none.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field& field(int index) const;
    Field& field(const QString& name) const;
    Field* findField(const QString& name) const;
    Value value(const QString& name) const { return field(name).value(); }
    // A value of any row, for grids: the pending values when the row is being edited.
    Value valueAt(int row, int fieldIndex) const;

    void insert(); // a new row before the current one
    void append(); // a new row after the last one
    void edit();
    void post();
    void cancel();
    void remove();
    // Reads the current row again through the refresh statement (also done after every
    // post when there is one); without one it does nothing.
    void refresh();

    Bookmark bookmark() const;
    bool isValidBookmark(Bookmark bookmark) const;
    void gotoBookmark(Bookmark bookmark);

    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
    // Moves to the first row whose field equals the value; false (and no move) when none does.
    bool locate(const QString& fieldName, const Value& value, int options = 0);

    // While disabled, grids and data-aware controls are not told of changes; enabling
    // them again tells them everything changed. Calls nest.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Bytes the buffered rows occupy.
    std::size_t bufferedBytes() const;

signals:
    // Events of the data set's life, for the windows.
    void beforeOpen();
    void afterOpen();
    void beforeClose();
    void afterClose();
    void beforeInsert();
    void newRecord();
    void afterInsert();
    void beforeEdit();
    void afterEdit();
    void beforePost();
    void afterPost();
    void beforeCancel();
    void afterCancel();
    void beforeDelete();
    void afterDelete();
    void afterScroll();
    void fieldChanged(db::Field* field);
    // The select has delivered its last row (at open, or by a later read).
    void allRowsRead();

    // Notifications for grids and data-aware controls (held back while controls are disabled).
    void dataReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged();

private:
    friend class Field;
    struct Row {
        std::size_t ref; // in the row store; npos for the pending new row
        Bookmark id;
    };
    static constexpr std::size_t pendingRow = static_cast<std::size_t>(-1);

    void ensureBrowse();
    void startRow(int index);
    void drawKey();
    void checkRequired() const;
    void execute(detail::Prepared& statement, const QString& purpose);
    // Runs a modify or delete only if the row still holds what was read (RowChangedError).
    void executeGuarded(detail::Prepared& statement, detail::RowCheck& check, bool deleting);
    void readAgain(const QString& keyField);
    Value parameterValue(const QString& name) const;
    void moveTo(int row);
    // Reads up to rows more rows of the select (-1: all); returns whether any came.
    bool fetchRows(int rows);
    void fetchAll() const;
    int fetchedCount() const { return static_cast<int>(m_rows.size()); }
    void storeCurrentRow(const std::vector<Value>& values);
    void rebuildFields();
    void reopenForMaster();
    void notifyReset();
    void notifyCurrent();
    int indexOfBookmark(Bookmark bookmark) const;

    Transaction& writeTransaction() const {
        return m_writeTransaction ? *m_writeTransaction : m_transaction;
    }

    Transaction& m_transaction;
    Transaction* m_writeTransaction = nullptr;
    bool m_rowsOutliveTransaction = false;
    std::unique_ptr<detail::Prepared> m_select;
    std::unique_ptr<detail::Prepared> m_insert;
    std::unique_ptr<detail::Prepared> m_modify;
    std::unique_ptr<detail::Prepared> m_delete;
    std::unique_ptr<detail::Prepared> m_refresh;
    std::unique_ptr<detail::RowCheck> m_modifyCheck;
    std::unique_ptr<detail::RowCheck> m_deleteCheck;
    std::unique_ptr<detail::RowStore> m_store;
    bool m_readAgainOnCancel = false;
    Params m_params;
    QString m_keyField;
    QString m_generator;
    DataSet* m_master = nullptr;

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<Row> m_rows;
    std::vector<Value> m_buffer;
    std::vector<Value> m_old;
    Bookmark m_nextBookmark = 1;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    int m_disableCount = 0;
    int m_fetchStep = 0;
};

} // namespace db
