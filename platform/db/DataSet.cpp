/*
 * Caches the rows of a select and lets callers browse, edit, insert and delete them, writing each
 * change back through its own insert, modify, delete or refresh statement. Rows are read in
 * batches of m_fetchStep into a RowStore; m_rows keeps, per row, its place in that store and a
 * bookmark id, and a row still being inserted has no place yet (pendingRow). Edits go into
 * m_buffer, with m_old holding the row as it was read, until post() writes them or cancel() drops
 * them. A detail data set follows its master by reopening when the master scrolls or posts. While
 * controls are disabled, view signals are held back and enableControls() replaces them with one
 * full reset.
 */
#include "DataSet.h"

#include "Message.h"
#include "Prepared.h"
#include "RowCheck.h"
#include "Statement.h"
#include "Transaction.h"

namespace db {

using detail::ColumnKind;

namespace {

// Any column kind not listed here becomes FieldType::Other.
FieldType fieldTypeOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer:
        return FieldType::Integer;
    case ColumnKind::Decimal:
        return FieldType::Decimal;
    case ColumnKind::Float:
        return FieldType::Float;
    case ColumnKind::Text:
        return FieldType::Text;
    case ColumnKind::Date:
        return FieldType::Date;
    case ColumnKind::Time:
        return FieldType::Time;
    case ColumnKind::Timestamp:
        return FieldType::Timestamp;
    case ColumnKind::Boolean:
        return FieldType::Boolean;
    default:
        return FieldType::Other;
    }
}

} // namespace

// --- Field -----------------------------------------------------------------------------

Value Field::value() const {
    // While a row is being edited or inserted the buffer is read, so unposted changes show; with
    // no current row (-1) the value is null.
    const DataSet& ds = *m_dataSet;
    if (ds.isEditing())
        return ds.m_buffer[static_cast<std::size_t>(m_index)];
    if (ds.m_current < 0)
        return {};
    return ds.valueAt(ds.m_current, m_index);
}

// The value is normalised against the select's column, which may throw before the buffer changes;
// fieldChanged is always emitted, but rowChanged only while controls are enabled.
void Field::setValue(const Value& value) {
    DataSet& ds = *m_dataSet;
    if (!ds.isEditing())
        throw DatabaseError(
            QStringLiteral("No se puede modificar el campo %1: el conjunto de datos no está en "
                           "modo de edición o alta.")
                .arg(m_name));
    const detail::Column& column = ds.m_select->output().column(m_index);
    ds.m_buffer[static_cast<std::size_t>(m_index)] =
        detail::normalise(column, value, QStringLiteral("el campo %1").arg(m_name));
    emit ds.fieldChanged(this);
    if (!ds.controlsDisabled())
        emit ds.rowChanged(ds.m_current);
}

// In Edit the snapshot taken by edit() is returned; an inserted row has no old value, so it is
// null; in Browse the stored row still is the old value.
Value Field::oldValue() const {
    const DataSet& ds = *m_dataSet;
    if (ds.m_state == DataSet::State::Edit)
        return ds.m_old[static_cast<std::size_t>(m_index)];
    if (ds.m_state == DataSet::State::Insert || ds.m_current < 0)
        return {};
    return ds.valueAt(ds.m_current, m_index);
}

// --- DataSet ---------------------------------------------------------------------------

DataSet::DataSet(Transaction& transaction, QObject* parent)
    : QObject(parent)
    , m_transaction(transaction)
    , m_select(std::make_unique<detail::Prepared>())
    , m_insert(std::make_unique<detail::Prepared>())
    , m_modify(std::make_unique<detail::Prepared>())
    , m_delete(std::make_unique<detail::Prepared>())
    , m_refresh(std::make_unique<detail::Prepared>())
    , m_modifyCheck(std::make_unique<detail::RowCheck>())
    , m_deleteCheck(std::make_unique<detail::RowCheck>())
    , m_store(std::make_unique<detail::RowStore>()) {
    // A data set cannot outlive the transaction its rows were read in.
    connect(&transaction, &Transaction::ended, this, [this] {
        // Rows are kept past the transaction only when that option is set, no edit is pending and
        // the cursor has already been read to its end.
        if (m_rowsOutliveTransaction && m_state == State::Browse && !isFetching())
            return;
        if (m_state != State::Inactive) {
            m_state = State::Browse; // pending edits die with the transaction
            close();
        }
    });
}

DataSet::~DataSet() = default;

// Fields and stored rows belong to the old select's layout, so the data set is closed before the
// text changes.
void DataSet::setSelectSql(const QString& sql) {
    if (isOpen())
        close();
    m_select->setSql(sql);
}

void DataSet::setInsertSql(const QString& sql) {
    m_insert->setSql(sql);
}

void DataSet::setModifySql(const QString& sql) {
    m_modify->setSql(sql);
}

void DataSet::setDeleteSql(const QString& sql) {
    m_delete->setSql(sql);
}

void DataSet::setRefreshSql(const QString& sql) {
    m_refresh->setSql(sql);
}

QString DataSet::selectSql() const {
    return m_select->sql();
}

void DataSet::setKeyGenerator(const QString& field, const QString& generator) {
    m_keyField = field;
    m_generator = generator;
}

void DataSet::setMaster(DataSet* master) {
    // Removes every connection from the old master to this data set, including the afterClose
    // lambda below.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (!master)
        return;
    connect(master, &DataSet::afterScroll, this, &DataSet::reopenForMaster);
    connect(master, &DataSet::afterPost, this, &DataSet::reopenForMaster);
    connect(master, &DataSet::afterClose, this, [this] {
        if (isOpen())
            close();
    });
}

// While the master edits, its fields return unposted buffer values; the reopen waits for afterPost
// instead.
void DataSet::reopenForMaster() {
    if (!m_master || !m_master->isOpen() || m_master->isEditing())
        return;
    if (isOpen())
        close();
    open();
}

void DataSet::open() {
    if (isOpen())
        return;
    emit beforeOpen();
    // Order matters: the fields and the store must match the prepared output layout before the
    // cursor opens and rows are appended.
    m_select->prepare(m_transaction);
    m_select->bind([this](const QString& name) {
        // An explicitly assigned parameter wins over a master field of the same name; a name that
        // is neither assigned nor a master field throws.
        if (m_master) {
            if (Field* masterField = m_master->findField(name);
                masterField && !m_params.isAssigned(name))
                return masterField->value();
        }
        if (!m_params.isAssigned(name))
            throw DatabaseError(QStringLiteral("Falta asignar el parámetro :%1.").arg(name));
        return m_params.value(name);
    });
    rebuildFields();
    m_store->reset(&m_select->output());
    m_rows.clear();
    m_select->open(m_transaction);
    try {
        // A fetch step of zero or less reads the whole result at once. If the first batch fails,
        // the state stays Inactive and no rows are left behind.
        fetchRows(m_fetchStep > 0 ? m_fetchStep : -1);
    } catch (...) {
        m_rows.clear();
        m_store->clear();
        throw;
    }
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_state = State::Browse;
    notifyReset();
    if (!controlsDisabled())
        emit stateChanged();
    emit afterOpen();
    emit afterScroll();
    // Emitted here only when the first batch already exhausted the cursor; otherwise fetchRows
    // emits it later when the cursor runs dry.
    if (!isFetching())
        emit allRowsRead();
}

// A negative count reads to the end. Returns whether at least one row was added; e.g. asking for 3
// with 2 left appends 2, closes the cursor and returns true. Any end or error closes the cursor,
// so isFetching() becomes false.
bool DataSet::fetchRows(int rows) {
    if (!m_select->isCursorOpen())
        return false;
    const std::size_t before = m_rows.size();
    try {
        while (rows < 0 || m_rows.size() - before < static_cast<std::size_t>(rows)) {
            if (!m_select->fetch()) {
                m_select->closeCursor();
                if (m_state != State::Inactive) // open() says so once the rows are set up
                    emit allRowsRead();
                break;
            }
            m_rows.push_back(
                {m_store->appendFromMessage(m_select->outputBuffer()), m_nextBookmark++});
        }
    } catch (...) {
        m_select->closeCursor();
        throw;
    }
    return m_rows.size() > before;
}

// Called from const readers such as recordCount().
void DataSet::fetchAll() const {
    // Reading the rest of the select changes no row a caller has seen: rows only add at
    // the end, behind every row read so far. Data sets are never const objects.
    if (isFetching())
        const_cast<DataSet*>(this)->fetchRows(-1);
}

bool DataSet::isFetching() const {
    return isOpen() && m_select->isCursorOpen();
}

// Reads batches of at least one row until the row is fetched or the select is exhausted; false for
// a negative row or one past the end.
bool DataSet::fetchTo(int row) {
    while (row >= fetchedCount() && fetchRows(std::max(1, m_fetchStep))) {
    }
    return row >= 0 && row < fetchedCount();
}

int DataSet::recordCount() const {
    fetchAll();
    return fetchedCount();
}

// When the column names are the same and in the same order, the existing Field objects are kept,
// so pointers callers hold stay valid across reopens; only type, scale and size are refreshed.
void DataSet::rebuildFields() {
    const detail::MessageLayout& layout = m_select->output();
    bool same = static_cast<int>(m_fields.size()) == layout.count();
    for (int i = 0; same && i < layout.count(); ++i)
        same = m_fields[static_cast<std::size_t>(i)]->name() == layout.column(i).name;
    if (!same) {
        m_fields.clear();
        for (int i = 0; i < layout.count(); ++i) {
            const detail::Column& c = layout.column(i);
            auto field = std::unique_ptr<Field>(new Field(this, i, c.name));
            field->m_required = !c.nullable;
            m_fields.push_back(std::move(field));
        }
    }
    for (int i = 0; i < layout.count(); ++i) {
        const detail::Column& c = layout.column(i);
        Field& f = *m_fields[static_cast<std::size_t>(i)];
        f.m_type = fieldTypeOf(c.kind);
        // The layout stores a decimal's scale as negative; e.g. -2 becomes a field scale of 2.
        f.m_scale = c.kind == ColumnKind::Decimal ? -c.scale : 0;
        f.m_size = c.characters;
    }
}

void DataSet::close() {
    if (!isOpen())
        return;
    // Emitted before anything is cleared, so handlers can still read the current row.
    emit beforeClose();
    m_select->closeCursor();
    m_rows.clear();
    m_store->clear();
    m_buffer.clear();
    m_old.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    m_readAgainOnCancel = false;
    notifyReset();
    if (!controlsDisabled())
        emit stateChanged();
    emit afterClose();
}

Field& DataSet::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(
            QStringLiteral("El conjunto de datos no tiene el campo %1.").arg(index));
    return *m_fields[static_cast<std::size_t>(index)];
}

// Matches case-insensitively and returns the first field with that name, or null.
Field* DataSet::findField(const QString& name) const {
    for (const auto& f : m_fields) {
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field& DataSet::field(const QString& name) const {
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("El conjunto de datos no tiene el campo %1.").arg(name));
}

// Out-of-range indexes give null, and no further rows are fetched. A row inserted but not yet
// posted has no stored values, so it reads null unless it is the current row.
Value DataSet::valueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= fetchedCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    if (row == m_current && isEditing())
        return m_buffer[static_cast<std::size_t>(fieldIndex)];
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    if (r.ref == pendingRow)
        return {};
    return m_store->value(r.ref, fieldIndex);
}

// Moving away from a row posts its edit; if post() throws, the move does not happen.
void DataSet::ensureBrowse() {
    if (!isOpen())
        throw DatabaseError(QStringLiteral("El conjunto de datos no está abierto."));
    if (isEditing())
        post();
}

// Clamps to the rows already fetched, e.g. 10 fetched rows and a request for 15 gives row 9.
// Signals are emitted only when the row really changes.
void DataSet::moveTo(int row) {
    ensureBrowse();
    if (m_rows.empty()) {
        m_eof = m_bof = true;
        return;
    }
    row = std::clamp(row, 0, fetchedCount() - 1);
    const bool moved = row != m_current;
    m_current = row;
    if (moved) {
        notifyCurrent();
        emit afterScroll();
    }
}

// Reads the rest of the select only when the row lies past what was fetched.
void DataSet::setCurrentRow(int row) {
    if (row >= fetchedCount())
        fetchAll();
    moveTo(row);
    m_bof = m_eof = false;
}

void DataSet::first() {
    moveTo(0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void DataSet::last() {
    // recordCount() reads every remaining row first, so this lands on the true last row.
    moveTo(recordCount() - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void DataSet::next() {
    ensureBrowse();
    // At the last fetched row one more batch is read; when it adds nothing, only eof is set and
    // the row stays.
    if (m_current + 1 >= fetchedCount() && !fetchRows(std::max(1, m_fetchStep))) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
    m_bof = false;
    m_eof = false;
}

void DataSet::prior() {
    ensureBrowse();
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
    m_bof = false;
    m_eof = false;
}

// A placeholder row with no stored values and a fresh bookmark is put at the index, with an
// all-null buffer. Views learn of it before the key is drawn; if drawing the key or a newRecord
// handler throws, cancel() removes the placeholder again.
void DataSet::startRow(int index) {
    ensureBrowse();
    emit beforeInsert();
    m_rows.insert(m_rows.begin() + index, Row{pendingRow, m_nextBookmark++});
    m_current = index;
    m_buffer.assign(m_fields.size(), Value());
    m_old.assign(m_fields.size(), Value());
    m_state = State::Insert;
    m_bof = m_eof = false;
    if (!controlsDisabled()) {
        emit rowInserted(index);
        emit stateChanged();
        emit currentChanged(index);
    }
    try {
        drawKey();
        emit newRecord();
    } catch (...) {
        cancel();
        throw;
    }
    emit afterInsert();
    emit afterScroll();
}

void DataSet::insert() {
    // Inserts before the current row, or at 0 when there is none.
    startRow(m_current < 0 ? 0 : m_current);
}

void DataSet::append() {
    // recordCount() reads every row first, so the new row lands after all of them.
    startRow(recordCount());
}

void DataSet::drawKey() {
    // Does nothing unless both a key field and a generator are set, and leaves a key that already
    // has a value alone.
    if (m_keyField.isEmpty() || m_generator.isEmpty())
        return;
    Field& key = field(m_keyField);
    if (!key.isNull())
        return;
    // The generator's name is ours, never the user's, but quote it all the same.
    Statement draw(writeTransaction(),
                   QStringLiteral("select gen_id(\"%1\", 1) from RDB$DATABASE")
                       .arg(QString(m_generator).replace(u'"', QStringLiteral("\"\""))));
    // The generator is stepped by one inside the write transaction.
    draw.execute();
    if (!draw.next())
        throw DatabaseError(
            QStringLiteral("El generador %1 no devolvió un valor.").arg(m_generator));
    key.setValue(draw.value(0));
}

void DataSet::edit() {
    // Calling edit() again while editing or inserting keeps the buffer as it is.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    ensureBrowse();
    if (m_current < 0)
        throw DatabaseError(QStringLiteral("No hay una fila para modificar."));
    emit beforeEdit();
    // Buffer and snapshot start as copies of the stored row; m_old is what the guarded modify
    // compares against.
    m_buffer = m_store->values(m_rows[static_cast<std::size_t>(m_current)].ref);
    m_old = m_buffer;
    m_state = State::Edit;
    if (!controlsDisabled())
        emit stateChanged();
    emit afterEdit();
}

void DataSet::checkRequired() const {
    // Fields are required when their select column is not nullable; the first null one throws.
    for (const auto& f : m_fields) {
        if (f->isRequired() && m_buffer[static_cast<std::size_t>(f->index())].isNull())
            throw RequiredFieldError(f->name());
    }
}

Value DataSet::parameterValue(const QString& name) const {
    // A parameter OLD_X takes field X's value as read (null while inserting). If there is no field
    // X, the full name is looked up as a field of its own.
    if (name.startsWith(QLatin1String("OLD_"))) {
        if (Field* f = findField(name.mid(4)))
            return m_state == State::Insert ? Value() : f->oldValue();
    }
    if (Field* f = findField(name))
        return f->value();
    throw DatabaseError(
        QStringLiteral("El parámetro :%1 no corresponde a ningún campo.").arg(name));
}

void DataSet::execute(detail::Prepared& statement, const QString& purpose) {
    if (statement.isEmpty())
        throw DatabaseError(
            QStringLiteral("El conjunto de datos no tiene sentencia de %1.").arg(purpose));
    // Insert, modify and delete all run in writeTransaction(), which may differ from the
    // transaction the rows were read in.
    statement.prepare(writeTransaction());
    statement.bind([this](const QString& name) { return parameterValue(name); });
    statement.execute(writeTransaction());
}

namespace {

// The fields a statement's parameters name: the "OLD_" ones (the row's key) or the others.
QStringList fieldsNamedBy(const detail::Prepared& statement, bool old) {
    QStringList fields;
    // E.g. parameters ID, NAME and OLD_ID give ID and NAME for old = false, and ID for old = true.
    for (const QString& name : statement.parameterNames()) {
        if (name.startsWith(QLatin1String("OLD_")) == old)
            fields.append(old ? name.mid(4) : name);
    }
    return fields;
}

} // namespace

// The key fields come from this statement's OLD_ parameters; the compared fields come from the
// modify's own parameters, for both modify and delete. A row found changed or gone, or a statement
// that touches no row, is refused with RowChangedError after the check is undone.
void DataSet::executeGuarded(detail::Prepared& statement, detail::RowCheck& check, bool deleting) {
    if (statement.isEmpty())
        throw DatabaseError(
            QStringLiteral("El conjunto de datos no tiene sentencia de %1.")
                .arg(deleting ? QStringLiteral("baja") : QStringLiteral("modificación")));
    // Compared are the columns the modify writes: columns kept by triggers or lookups
    // joined into the select are not the user's to overwrite and may differ.
    check.configure(m_select->output(), fieldsNamedBy(statement, true),
                    fieldsNamedBy(*m_modify, false));
    // A refused delete rereads the data at once and goes back to the row by key; a refused modify
    // keeps the user's buffer and defers the reread to cancel().
    const auto refuse = [&](RowChangedError::Change change) {
        if (deleting)
            readAgain(check.keyField());
        else
            m_readAgainOnCancel = true;
        throw RowChangedError(change, deleting ? RowChangedError::Attempt::Delete
                                               : RowChangedError::Attempt::Modify);
    };
    if (check.isActive()) {
        // A delete compares against the stored row; a modify compares against the snapshot taken
        // by edit(), since the buffer already holds the user's changes.
        const auto read = [this, deleting](int field) {
            return deleting ? valueAt(m_current, field) : m_old[static_cast<std::size_t>(field)];
        };
        const detail::RowCheck::Outcome outcome = check.lockAndCompare(writeTransaction(), read);
        if (outcome != detail::RowCheck::Outcome::Unchanged) {
            check.undo(writeTransaction());
            refuse(outcome == detail::RowCheck::Outcome::Gone ? RowChangedError::Change::Deleted
                                                              : RowChangedError::Change::Modified);
        }
    }
    try {
        execute(statement, deleting ? QStringLiteral("baja") : QStringLiteral("modificación"));
    } catch (...) {
        if (check.isActive())
            check.undo(writeTransaction());
        throw;
    }
    // A write that touched no row is treated as if the row had been deleted by someone else.
    if (statement.affectedRows() == 0) {
        if (check.isActive())
            check.undo(writeTransaction());
        refuse(RowChangedError::Change::Deleted);
    }
    if (check.isActive())
        check.accept(writeTransaction());
}

// Reopens and goes back to the row with the same key; failing that, to the same position clamped
// to the end, e.g. row 7 when only 5 rows remain gives row 4.
void DataSet::readAgain(const QString& keyField) {
    const int row = m_current;
    const Value key =
        keyField.isEmpty() || row < 0 ? Value() : valueAt(row, field(keyField).index());
    close();
    open();
    if (!key.isNull() && locate(keyField, key))
        return;
    if (!m_rows.empty())
        setCurrentRow(std::min(row, recordCount() - 1));
}

// A failure in the check or the statement throws before any state changes, so the data set stays
// in Edit or Insert and the user can correct or cancel.
void DataSet::post() {
    if (!isEditing())
        return;
    emit beforePost();
    checkRequired();
    if (m_state == State::Insert)
        execute(*m_insert, QStringLiteral("alta"));
    else
        executeGuarded(*m_modify, *m_modifyCheck, false);
    // Only after the write succeeded does the buffer become the stored row; an inserted
    // placeholder gets its place in the store here.
    storeCurrentRow(m_buffer);
    m_buffer.clear();
    m_old.clear();
    m_state = State::Browse;
    if (!m_refresh->isEmpty())
        refresh();
    if (!controlsDisabled()) {
        emit rowChanged(m_current);
        emit stateChanged();
    }
    emit afterPost();
}

// A cancelled insert drops its placeholder; the current row keeps its index, clamped to the end.
// E.g. cancelling the placeholder at index 3 of 4 rows leaves 3 rows and current row 2.
// recordCount() first reads any rows not yet fetched.
void DataSet::cancel() {
    if (!isEditing())
        return;
    emit beforeCancel();
    const bool inserting = m_state == State::Insert;
    m_buffer.clear();
    m_old.clear();
    m_state = State::Browse;
    if (inserting) {
        const int removed = m_current;
        m_rows.erase(m_rows.begin() + removed);
        m_current = std::min(removed, recordCount() - 1);
        if (!controlsDisabled())
            emit rowRemoved(removed);
    } else if (!controlsDisabled()) {
        emit rowChanged(m_current);
    }
    m_eof = m_bof = m_rows.empty();
    if (!controlsDisabled()) {
        emit stateChanged();
        emit currentChanged(m_current);
    }
    emit afterCancel();
    emit afterScroll();
    // Performs the reread that a refused modify deferred, once the edit is gone.
    if (std::exchange(m_readAgainOnCancel, false))
        readAgain(m_modifyCheck->keyField());
}

// Only after the guarded delete succeeded is the row dropped locally; the next row, or the new
// last row, becomes current.
void DataSet::remove() {
    ensureBrowse();
    if (m_current < 0)
        throw DatabaseError(QStringLiteral("No hay una fila para eliminar."));
    emit beforeDelete();
    executeGuarded(*m_delete, *m_deleteCheck, true);
    const int removed = m_current;
    m_rows.erase(m_rows.begin() + removed);
    m_current = std::min(removed, recordCount() - 1);
    m_eof = m_bof = m_rows.empty();
    if (!controlsDisabled()) {
        emit rowRemoved(removed);
        emit currentChanged(m_current);
    }
    emit afterDelete();
    emit afterScroll();
}

// Runs in the data set's own transaction, not the write one. Only refresh columns whose names
// match a select field replace values, normalised to the select's column types.
void DataSet::refresh() {
    if (!isOpen() || m_current < 0 || isEditing())
        return;
    if (m_refresh->isEmpty())
        return;
    m_refresh->prepare(m_transaction);
    m_refresh->bind([this](const QString& name) { return parameterValue(name); });
    m_refresh->open(m_transaction);
    if (!m_refresh->fetch())
        return; // the row is gone for this transaction; keep what was read
    // Columns the refresh does not read keep what the row held.
    std::vector<Value> values = m_store->values(m_rows[static_cast<std::size_t>(m_current)].ref);
    const detail::MessageLayout& layout = m_refresh->output();
    for (int i = 0; i < layout.count(); ++i) {
        if (Field* f = findField(layout.column(i).name))
            values[static_cast<std::size_t>(f->index())] =
                detail::normalise(m_select->output().column(f->index()),
                                  layout.read(m_refresh->outputBuffer(), i), f->name());
    }
    m_refresh->closeCursor();
    storeCurrentRow(values);
    if (!controlsDisabled())
        emit rowChanged(m_current);
}

// A pending row is appended to the store; a stored row is replaced in place.
void DataSet::storeCurrentRow(const std::vector<Value>& values) {
    std::size_t& ref = m_rows[static_cast<std::size_t>(m_current)].ref;
    ref = ref == pendingRow ? m_store->appendFromValues(values) : m_store->replace(ref, values);
    if (!m_store->worthCompacting())
        return;
    // Rows that moved on replace left their old place behind: copy the live ones into a
    // fresh store, so a data set posted thousands of times holds what its rows hold.
    auto fresh = std::make_unique<detail::RowStore>();
    // The fresh store uses the same select layout, so copyRow moves values without conversion.
    fresh->reset(&m_select->output());
    for (Row& row : m_rows) {
        if (row.ref != pendingRow)
            row.ref = fresh->copyRow(*m_store, row.ref);
    }
    m_store = std::move(fresh);
}

// 0 stands for no current row, and isValidBookmark() never accepts it. Ids are tied to rows, not
// positions, so they survive inserts and deletes; ids are not reset by open(), so a bookmark from
// before a reopen matches no row.
DataSet::Bookmark DataSet::bookmark() const {
    return m_current < 0 ? 0 : m_rows[static_cast<std::size_t>(m_current)].id;
}

int DataSet::indexOfBookmark(Bookmark bookmark) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == bookmark)
            return static_cast<int>(i);
    }
    return -1;
}

bool DataSet::isValidBookmark(Bookmark bookmark) const {
    return bookmark != 0 && indexOfBookmark(bookmark) >= 0;
}

void DataSet::gotoBookmark(Bookmark bookmark) {
    const int row = indexOfBookmark(bookmark);
    if (row < 0)
        throw DatabaseError(QStringLiteral("La fila marcada ya no existe."));
    setCurrentRow(row);
}

// Reads every row, then the first matching row becomes current. CaseInsensitive or PartialKey
// compares the values as text (PartialKey as a prefix, so an empty value matches any non-null
// row); a null field never matches a non-null value. Otherwise values must be equal.
bool DataSet::locate(const QString& fieldName, const Value& value, int options) {
    ensureBrowse();
    const int index = field(fieldName).index();
    const Qt::CaseSensitivity cs =
        (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < recordCount(); ++row) {
        const Value v = valueAt(row, index);
        bool match = false;
        if (options & (CaseInsensitive | PartialKey)) {
            const QString text = v.toString();
            const QString wanted = value.toString();
            match = (options & PartialKey) ? text.startsWith(wanted, cs)
                                           : text.compare(wanted, cs) == 0;
            match = match && !(v.isNull() && !value.isNull());
        } else {
            match = v == value;
        }
        if (match) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

// Calls nest; each must be matched by enableControls().
void DataSet::disableControls() {
    ++m_disableCount;
}

// An extra enable is ignored. The last one emits a full reset, since row and state signals were
// held back while disabled.
void DataSet::enableControls() {
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        emit dataReset();
        emit stateChanged();
        emit currentChanged(m_current);
    }
}

void DataSet::notifyReset() {
    if (!controlsDisabled()) {
        emit dataReset();
        emit currentChanged(m_current);
    }
}

void DataSet::notifyCurrent() {
    if (!controlsDisabled())
        emit currentChanged(m_current);
}

// An estimate: the store's bytes plus the row index's reserved capacity.
std::size_t DataSet::bufferedBytes() const {
    return m_store->bytesUsed() + m_rows.capacity() * sizeof(Row);
}

} // namespace db
