/*
 * Translates between the client's message buffers and Values, and keeps fetched rows packed in
 * memory. MessageLayout copies each column's metadata once and classifies it into a ColumnKind.
 * read and write then work at those offsets, and write first passes the value through normalise to
 * coerce it to the column. After reset with a layout, RowStore packs each row as a null bitmap,
 * then fixed slots for non-text columns, then length-prefixed UTF-8 texts. Rows are carved from
 * large blocks and addressed by references encoding block and offset, and the layout must outlive
 * the store's use of it.
 */
#include "Message.h"

#include <QDate>

#include <climits>
#include <cstring>
#include <limits>

namespace db::detail {

namespace {

// Days between the client's date origin (17 November 1858) and the Julian day count.
constexpr qint64 dateOrigin = 2400001;
// Character set whose text columns count characters as length / 4, since one UTF-8 character takes
// at most four bytes.
constexpr unsigned utf8CharSet = 4;

// Integer types with a negative scale are exact decimals (scale -2 means two places). Anything
// unrecognised becomes Null, which read returns as null and write fills with its null flag only.
ColumnKind kindOf(unsigned type, int scale, int subType) {
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? ColumnKind::Decimal : ColumnKind::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnKind::Float;
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnKind::Text;
    case SQL_TYPE_DATE:
        return ColumnKind::Date;
    case SQL_TYPE_TIME:
        return ColumnKind::Time;
    case SQL_TIMESTAMP:
        return ColumnKind::Timestamp;
    case SQL_BOOLEAN:
        return ColumnKind::Boolean;
    case SQL_BLOB:
        Q_UNUSED(subType);
        return ColumnKind::Blob;
    default:
        return ColumnKind::Null;
    }
}

// Bytes a non-text column takes in a buffered row's fixed area. Integers and decimals are widened
// to 8 bytes and floats to a double, whatever their width in the message; a blob keeps the 8 bytes
// of its message field. Text takes no fixed space because it lives in the text tail.
unsigned fixedSize(const Column& c) {
    switch (c.kind) {
    case ColumnKind::Integer:
    case ColumnKind::Decimal:
    case ColumnKind::Float:
    case ColumnKind::Timestamp:
    case ColumnKind::Blob:
        return 8;
    case ColumnKind::Date:
    case ColumnKind::Time:
        return 4;
    case ColumnKind::Boolean:
        return 1;
    case ColumnKind::Text:
    case ColumnKind::Null:
        return 0;
    }
    return 0;
}

// Reads the 16-, 32- or 64-bit integer at p according to its SQL type, sign-extended. memcpy
// avoids any alignment requirement on p.
std::int64_t readInteger(unsigned type, const unsigned char* p) {
    switch (type) {
    case SQL_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case SQL_LONG: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default: {
        std::int64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    }
}

QDate dateFromIsc(ISC_DATE d) {
    return QDate::fromJulianDay(static_cast<qint64>(d) + dateOrigin);
}

ISC_DATE iscFromDate(const QDate& d) {
    return static_cast<ISC_DATE>(d.toJulianDay() - dateOrigin);
}

// The client counts time in ten-thousandths of a second. Dividing by 10 truncates to milliseconds,
// and iscFromTime multiplies back.
QTime timeFromIsc(ISC_TIME t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

ISC_TIME iscFromTime(const QTime& t) {
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

// Dates and times are stored in the client's own encoding both in messages and in
// buffered rows; these two convert that encoding to and from values.
Value readTemporal(ColumnKind kind, const void* p) {
    switch (kind) {
    case ColumnKind::Date: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        return dateFromIsc(d);
    }
    case ColumnKind::Time: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        return timeFromIsc(t);
    }
    default: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return QDateTime(dateFromIsc(ts.timestamp_date), timeFromIsc(ts.timestamp_time));
    }
    }
}

void writeTemporal(ColumnKind kind, const Value& value, void* p) {
    switch (kind) {
    case ColumnKind::Date: {
        const ISC_DATE d = iscFromDate(value.toDate());
        std::memcpy(p, &d, sizeof d);
        break;
    }
    case ColumnKind::Time: {
        const ISC_TIME t = iscFromTime(value.toTime());
        std::memcpy(p, &t, sizeof t);
        break;
    }
    default: {
        const QDateTime dt = value.toDateTime();
        const ISC_TIMESTAMP ts{iscFromDate(dt.date()), iscFromTime(dt.time())};
        std::memcpy(p, &ts, sizeof ts);
    }
    }
}

// Fixed-length values arrive space-padded to the column's byte length, and those trailing spaces
// are stripped. A stored value's own trailing spaces therefore go too.
QString textFromBytes(const char* data, int length, bool padded) {
    if (padded) {
        while (length > 0 && data[length - 1] == ' ')
            --length;
    }
    return QString::fromUtf8(data, length);
}

[[noreturn]] void doesNotFit(const QString& what, const QString& text) {
    throw DatabaseError(QStringLiteral("El valor '%1' no cabe en %2.").arg(text, what));
}

[[noreturn]] void notADate(const Value& value, const QString& what) {
    throw DatabaseError(
        QStringLiteral("'%1' no es una fecha u hora válida para %2.").arg(value.toString(), what));
}

// The database keeps dates from year 1 to year 9999; anything else (an invalid date
// included) is refused before it could overflow the client's day count.
QDate checkedDate(const QDate& date, const Value& value, const QString& what) {
    if (!date.isValid() || date < QDate(1, 1, 1) || date > QDate(9999, 12, 31))
        notADate(value, what);
    return date;
}

} // namespace

MessageLayout::MessageLayout(Client& client, Firebird::IMessageMetadata* metadata) {
    // Adds a reference of its own before storing the pointer, leaving the caller's reference to
    // the caller.
    metadata->addRef();
    m_metadata.reset(metadata);
    Client::Status status(client);
    const unsigned count = metadata->getCount(status.get());
    m_columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        const char* alias = metadata->getAlias(status.get(), i);
        const char* field = metadata->getField(status.get(), i);
        c.field = QString::fromUtf8(field ? field : "");
        // A column is named by its alias when it has a non-empty one, and by its field name
        // otherwise.
        c.name = alias && *alias ? QString::fromUtf8(alias) : c.field;
        const char* relation = metadata->getRelation(status.get(), i);
        c.relation = QString::fromUtf8(relation ? relation : "");
        // Clears the lowest bit of the type, which the client sets on nullable columns, so that
        // types compare with the plain SQL_* constants.
        c.type = metadata->getType(status.get(), i) & ~1u;
        c.subType = metadata->getSubType(status.get(), i);
        c.length = metadata->getLength(status.get(), i);
        c.scale = metadata->getScale(status.get(), i);
        c.charSet = metadata->getCharSet(status.get(), i);
        c.offset = metadata->getOffset(status.get(), i);
        c.nullOffset = metadata->getNullOffset(status.get(), i);
        c.nullable = metadata->isNullable(status.get(), i);
        c.kind = kindOf(c.type, c.scale, c.subType);
        if (c.kind == ColumnKind::Text)
            c.characters = static_cast<int>(c.charSet == utf8CharSet ? c.length / 4 : c.length);
        m_columns.push_back(std::move(c));
    }
    m_length = metadata->getMessageLength(status.get());
}

// Linear, case-insensitive search by name. The first match wins when names repeat, and -1 means
// not found.
int MessageLayout::indexOf(const QString& name) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Value MessageLayout::read(const unsigned char* buffer, int i) const {
    const Column& c = column(i);
    std::int16_t null;
    // Any non-zero null indicator means null, whatever the column's kind.
    std::memcpy(&null, buffer + c.nullOffset, sizeof null);
    if (null)
        return {};
    const unsigned char* p = buffer + c.offset;
    switch (c.kind) {
    case ColumnKind::Integer:
        return static_cast<long long>(readInteger(c.type, p));
    case ColumnKind::Decimal:
        // The column's negative scale becomes the decimal's places: units 12345 at scale -2 read
        // as 123.45.
        return Decimal::fromUnits(readInteger(c.type, p), -c.scale);
    case ColumnKind::Float: {
        if (c.type == SQL_FLOAT) {
            float f;
            std::memcpy(&f, p, sizeof f);
            return Value::fromDouble(f);
        }
        double d;
        std::memcpy(&d, p, sizeof d);
        return Value::fromDouble(d);
    }
    case ColumnKind::Text: {
        if (c.type == SQL_VARYING) {
            std::uint16_t length;
            std::memcpy(&length, p, sizeof length);
            // A VARCHAR starts with a 16-bit byte length and is not space-stripped.
            return textFromBytes(reinterpret_cast<const char*>(p + 2), length, false);
        }
        return textFromBytes(reinterpret_cast<const char*>(p), static_cast<int>(c.length), true);
    }
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::Timestamp:
        return readTemporal(c.kind, p);
    case ColumnKind::Boolean:
        // Booleans come back as the integers 1 and 0.
        return *p ? 1 : 0;
    case ColumnKind::Blob:
    case ColumnKind::Null:
        return {};
    }
    return {};
}

// Coerces a value to what column c can hold before write lays it out, and what names the target in
// error messages. Null stays null for every kind. A decimal is rounded to the column's places, so
// 1.005 into scale -2 becomes 1.01. A DecimalOverflow raised while converting becomes a "does not
// fit" DatabaseError.
Value normalise(const Column& c, const Value& value, const QString& what) {
    if (value.isNull())
        return {};
    try {
        switch (c.kind) {
        case ColumnKind::Integer:
        case ColumnKind::Boolean:
            return static_cast<long long>(value.toInt64());
        case ColumnKind::Decimal:
            return value.toDecimal().rescaled(-c.scale);
        case ColumnKind::Float:
            // A decimal goes to double through its exact text rather than through its unit count
            // and scale.
            return Value::fromDouble(value.isDecimal() ? value.toDecimal().toString().toDouble()
                                                       : value.toDouble());
        case ColumnKind::Text:
            return value.toString();
        case ColumnKind::Date:
            return checkedDate(value.toDate(), value, what);
        case ColumnKind::Time: {
            const QTime time = value.toTime();
            if (!time.isValid())
                notADate(value, what);
            return time;
        }
        case ColumnKind::Timestamp: {
            const QDateTime stamp = value.toDateTime();
            checkedDate(stamp.date(), value, what);
            if (!stamp.time().isValid())
                notADate(value, what);
            return stamp;
        }
        case ColumnKind::Null:
            // A parameter the server only asks "is it null?" of (":P is null"): any value.
            return value;
        case ColumnKind::Blob:
            break;
        }
    } catch (const DecimalOverflow&) {
        doesNotFit(what, value.toString());
    }
    // Reached only for a Blob column, which breaks out of the switch.
    throw DatabaseError(QStringLiteral("%1 es de un tipo que esta capa no maneja.").arg(what));
}

void MessageLayout::write(unsigned char* buffer, int i, const Value& raw,
                          const QString& what) const {
    const Column& c = column(i);
    // Normalising first means the code below sees a value already of the column's kind; raw is
    // used only in error text.
    const Value value = normalise(c, raw, what);
    // In the message's 16-bit indicator, -1 marks null and 0 marks a value.
    const std::int16_t null = value.isNull() ? -1 : 0;
    std::memcpy(buffer + c.nullOffset, &null, sizeof null);
    if (value.isNull() || c.kind == ColumnKind::Null)
        return; // a parameter typed as null carries its null flag only
    unsigned char* p = buffer + c.offset;
    // Narrows to the column's declared width and refuses values out of its range, for plain
    // integers and for decimal unit counts alike: 40000 into a SMALLINT raises "does not fit".
    auto writeInteger = [&](std::int64_t v) {
        switch (c.type) {
        case SQL_SHORT: {
            if (v < INT16_MIN || v > INT16_MAX)
                doesNotFit(what, raw.toString());
            const std::int16_t x = static_cast<std::int16_t>(v);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_LONG: {
            if (v < INT32_MIN || v > INT32_MAX)
                doesNotFit(what, raw.toString());
            const std::int32_t x = static_cast<std::int32_t>(v);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        default:
            std::memcpy(p, &v, sizeof v);
        }
    };
    switch (c.kind) {
    case ColumnKind::Integer:
        writeInteger(value.toInt64());
        break;
    case ColumnKind::Decimal:
        writeInteger(value.toDecimal().units());
        break;
    case ColumnKind::Boolean:
        *p = value.toInt64() ? 1 : 0;
        break;
    case ColumnKind::Float:
        if (c.type == SQL_FLOAT) {
            const float f = static_cast<float>(value.toDouble());
            std::memcpy(p, &f, sizeof f);
        } else {
            const double d = value.toDouble();
            std::memcpy(p, &d, sizeof d);
        }
        break;
    case ColumnKind::Text: {
        const QByteArray bytes = value.toString().toUtf8();
        // Compares the text's UTF-8 byte count against the column's byte length. The error reports
        // the character count computed in the constructor.
        if (static_cast<unsigned>(bytes.size()) > c.length)
            throw DatabaseError(QStringLiteral("El texto '%1' es más largo que %2 (%3 caracteres).")
                                    .arg(raw.toString(), what)
                                    .arg(c.characters));
        if (c.type == SQL_VARYING) {
            const std::uint16_t length = static_cast<std::uint16_t>(bytes.size());
            std::memcpy(p, &length, sizeof length);
            std::memcpy(p + 2, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        } else {
            // CHAR values are padded with spaces to the full length, while VARCHAR carries its
            // length prefix and only the bytes used.
            std::memset(p, ' ', c.length);
            std::memcpy(p, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        break;
    }
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::Timestamp:
        writeTemporal(c.kind, value, p);
        break;
    case ColumnKind::Blob:
    case ColumnKind::Null:
        throw DatabaseError(QStringLiteral("%1 es de un tipo que esta capa no maneja.").arg(what));
    }
}

// Precomputes the row layout for this column list: the bitmap first, then each non-text column's
// fixed slot in column order, with texts numbered in order. Example: columns (INTEGER, VARCHAR,
// DATE) give a 1-byte bitmap, offsets 1 and 9 for the integer and date, 12 fixed bytes, and the
// text as ordinal 0. Rows stored under the previous layout are discarded.
void RowStore::reset(const MessageLayout* layout) {
    clear();
    m_layout = layout;
    m_fixedOffset.clear();
    m_textOrdinal.clear();
    const int n = layout ? layout->count() : 0;
    m_bitmapBytes = static_cast<unsigned>((n + 7) / 8);
    m_fixedBytes = 0;
    int texts = 0;
    for (int i = 0; i < n; ++i) {
        const Column& c = layout->column(i);
        if (c.kind == ColumnKind::Text) {
            // A text column has no fixed slot; its bytes are found through its text ordinal
            // instead.
            m_fixedOffset.push_back(UINT_MAX);
            m_textOrdinal.push_back(texts++);
        } else {
            m_fixedOffset.push_back(m_bitmapBytes + m_fixedBytes);
            m_textOrdinal.push_back(-1);
            m_fixedBytes += fixedSize(c);
        }
    }
}

// Frees all blocks, which invalidates every reference handed out so far. The layout stays.
void RowStore::clear() {
    m_blocks.clear();
    m_used = 0;
    m_allocated = 0;
    m_wasted = 0;
}

// Hands out bytes from the last block and opens a new block when they do not fit; a request larger
// than blockSize gets a block of its own size. The reference packs the block index into the upper
// 32 bits and the offset into the lower 32, so block 2, offset 100 is (2 << 32) | 100. Only the
// last block is ever used, so space left at the end of earlier blocks stays unused.
char* RowStore::reserve(std::size_t bytes, std::size_t* ref) {
    if (m_blocks.empty() || m_used + bytes > blockSize) {
        m_blocks.push_back(std::make_unique<char[]>(std::max(bytes, blockSize)));
        m_used = 0;
    }
    *ref = ((m_blocks.size() - 1) << 32) | m_used;
    char* p = m_blocks.back().get() + m_used;
    m_used += bytes;
    m_allocated += bytes;
    return p;
}

// Unpacks a reference made by reserve, which stays valid until clear or reset.
const char* RowStore::rowData(std::size_t ref) const {
    return m_blocks[ref >> 32].get() + (ref & 0xffffffffu);
}

char* RowStore::rowData(std::size_t ref) {
    return m_blocks[ref >> 32].get() + (ref & 0xffffffffu);
}

// Copies one fetched message into a new row. It reserves the worst case for texts, two length
// bytes plus the full byte length per text column. It then gives the unused tail back, which works
// because nothing else was reserved in between.
std::size_t RowStore::appendFromMessage(const unsigned char* buffer) {
    std::vector<Value> values;
    const int n = m_layout->count();
    // Texts are copied straight from the message; everything else goes through a value.
    std::size_t textBytes = 0;
    for (int i = 0; i < n; ++i) {
        const Column& c = m_layout->column(i);
        if (c.kind == ColumnKind::Text)
            textBytes += 2 + c.length;
    }
    std::size_t ref = 0;
    char* row = reserve(m_bitmapBytes + m_fixedBytes + textBytes, &ref);
    // Only the bitmap needs zeroing here; each fixed slot that value reads is either written below
    // or sits under a set null bit.
    std::memset(row, 0, m_bitmapBytes);
    char* text = row + m_bitmapBytes + m_fixedBytes;
    for (int i = 0; i < n; ++i) {
        const Column& c = m_layout->column(i);
        std::int16_t null;
        std::memcpy(&null, buffer + c.nullOffset, sizeof null);
        const unsigned char* p = buffer + c.offset;
        if (null)
            row[i / 8] = static_cast<char>(row[i / 8] | (1 << (i % 8)));
        char* fixed = row + m_fixedOffset[static_cast<std::size_t>(i)];
        switch (c.kind) {
        case ColumnKind::Text: {
            std::uint16_t length = 0;
            const unsigned char* data = p;
            if (!null) {
                if (c.type == SQL_VARYING) {
                    std::memcpy(&length, p, sizeof length);
                    data = p + 2;
                } else {
                    // CHAR padding is stripped here so that stored texts match what read would
                    // return.
                    length = static_cast<std::uint16_t>(c.length);
                    while (length > 0 && data[length - 1] == ' ')
                        --length;
                }
            }
            // Every text column, null ones included, gets a length prefix (0 when null), so the
            // text tail can be walked by ordinal.
            std::memcpy(text, &length, sizeof length);
            std::memcpy(text + 2, data, length);
            text += 2 + length;
            break;
        }
        case ColumnKind::Integer:
        case ColumnKind::Decimal: {
            // Integers and decimals are stored as unscaled 64-bit counts, and the scale comes back
            // from the layout on read.
            const std::int64_t v = null ? 0 : readInteger(c.type, p);
            std::memcpy(fixed, &v, sizeof v);
            break;
        }
        case ColumnKind::Float: {
            double d = 0;
            if (!null && c.type == SQL_FLOAT) {
                float f;
                std::memcpy(&f, p, sizeof f);
                d = f;
            } else if (!null) {
                std::memcpy(&d, p, sizeof d);
            }
            std::memcpy(fixed, &d, sizeof d);
            break;
        }
        case ColumnKind::Null:
            break;
        default:
            // Date, time, timestamp, boolean and blob bytes are copied in the client's own
            // encoding.
            if (!null)
                std::memcpy(fixed, p, fixedSize(c));
        }
    }
    // Give back what the texts did not use.
    const auto unused =
        static_cast<std::size_t>((row + m_bitmapBytes + m_fixedBytes + textBytes) - text);
    // Works only because this row was the last reservation, so the used mark rewinds to the row's
    // real end.
    m_used -= unused;
    m_allocated -= unused;
    return ref;
}

// The UTF-8 bytes of the text columns in column order, computed once so that the size and the
// encoding agree.
std::vector<QByteArray> RowStore::textsOf(const std::vector<Value>& values) const {
    std::vector<QByteArray> texts;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (m_layout->column(i).kind == ColumnKind::Text)
            texts.push_back(values[static_cast<std::size_t>(i)].toString().toUtf8());
    }
    return texts;
}

std::size_t RowStore::encodedBytes(const std::vector<QByteArray>& texts) const {
    std::size_t bytes = m_bitmapBytes + m_fixedBytes;
    for (const QByteArray& text : texts)
        bytes += 2 + static_cast<std::size_t>(text.size());
    return bytes;
}

// A row's size is not stored. It is recomputed by walking the text tail's length prefixes, which
// relies on the bitmap, fixed area, texts order.
std::size_t RowStore::rowBytes(std::size_t ref) const {
    const char* row = rowData(ref);
    std::size_t bytes = m_bitmapBytes + m_fixedBytes;
    for (int ordinal : m_textOrdinal) {
        if (ordinal < 0)
            continue;
        std::uint16_t length;
        std::memcpy(&length, row + bytes, sizeof length);
        bytes += 2 + length;
    }
    return bytes;
}

std::size_t RowStore::appendFromValues(const std::vector<Value>& values) {
    const std::vector<QByteArray> texts = textsOf(values);
    std::size_t ref = 0;
    char* row = reserve(encodedBytes(texts), &ref);
    encode(row, values, texts);
    return ref;
}

// Rewrites a row in place when the new encoding fits in its current bytes. Otherwise it encodes
// the row at a fresh reservation and returns the new reference, which the caller must keep in
// place of the old one. Bytes given up either way are only counted in m_wasted, never reused.
std::size_t RowStore::replace(std::size_t ref, const std::vector<Value>& values) {
    const std::vector<QByteArray> texts = textsOf(values);
    const std::size_t needed = encodedBytes(texts);
    const std::size_t held = rowBytes(ref);
    if (needed <= held) {
        encode(rowData(ref), values, texts);
        m_wasted += held - needed; // the tail no longer belongs to the row
        return ref;
    }
    std::size_t moved = 0;
    char* row = reserve(needed, &moved);
    encode(row, values, texts);
    m_wasted += held;
    return moved;
}

// Copies raw row bytes, so this store must have been reset with the same column layout as from.
std::size_t RowStore::copyRow(const RowStore& from, std::size_t ref) {
    const std::size_t bytes = from.rowBytes(ref);
    std::size_t copied = 0;
    std::memcpy(reserve(bytes, &copied), from.rowData(ref), bytes);
    return copied;
}

void RowStore::encode(char* row, const std::vector<Value>& values,
                      const std::vector<QByteArray>& texts) const {
    const int n = m_layout->count();
    // Zeroes the bitmap and fixed area so that null columns leave zeros in their slots.
    std::memset(row, 0, m_bitmapBytes + m_fixedBytes);
    char* text = row + m_bitmapBytes + m_fixedBytes;
    int textIndex = 0;
    for (int i = 0; i < n; ++i) {
        const Column& c = m_layout->column(i);
        const Value& v = values[static_cast<std::size_t>(i)];
        if (v.isNull())
            row[i / 8] = static_cast<char>(row[i / 8] | (1 << (i % 8)));
        char* fixed = row + m_fixedOffset[static_cast<std::size_t>(i)];
        switch (c.kind) {
        case ColumnKind::Text: {
            const QByteArray& bytes = texts[static_cast<std::size_t>(textIndex++)];
            const std::uint16_t length = static_cast<std::uint16_t>(bytes.size());
            std::memcpy(text, &length, sizeof length);
            std::memcpy(text + 2, bytes.constData(), length);
            text += 2 + length;
            break;
        }
        case ColumnKind::Integer:
        case ColumnKind::Boolean: {
            if (v.isNull())
                break;
            if (c.kind == ColumnKind::Boolean) {
                *fixed = v.toInt64() ? 1 : 0;
                break;
            }
            const std::int64_t x = v.toInt64();
            std::memcpy(fixed, &x, sizeof x);
            break;
        }
        case ColumnKind::Decimal: {
            if (v.isNull())
                break;
            // Rounds the value to the column's places before storing its units, so stored units
            // always mean the layout's scale. This rescale can throw DecimalOverflow.
            const std::int64_t x = v.toDecimal().rescaled(-c.scale).units();
            std::memcpy(fixed, &x, sizeof x);
            break;
        }
        case ColumnKind::Float: {
            const double d = v.toDouble();
            std::memcpy(fixed, &d, sizeof d);
            break;
        }
        case ColumnKind::Date:
        case ColumnKind::Time:
        case ColumnKind::Timestamp:
            if (!v.isNull())
                writeTemporal(c.kind, v, fixed);
            break;
        case ColumnKind::Blob:
        case ColumnKind::Null:
            break;
        }
    }
}

// Checks the null bit first. A text is found by skipping the length-prefixed texts of lower
// ordinals, so a later text costs a walk over the earlier ones.
Value RowStore::value(std::size_t ref, int i) const {
    const char* row = rowData(ref);
    if (row[i / 8] & (1 << (i % 8)))
        return {};
    const Column& c = m_layout->column(i);
    if (c.kind == ColumnKind::Text) {
        const char* text = row + m_bitmapBytes + m_fixedBytes;
        const int ordinal = m_textOrdinal[static_cast<std::size_t>(i)];
        std::uint16_t length;
        for (int k = 0; k < ordinal; ++k) {
            std::memcpy(&length, text, sizeof length);
            text += 2 + length;
        }
        std::memcpy(&length, text, sizeof length);
        return QString::fromUtf8(text + 2, length);
    }
    const char* p = row + m_fixedOffset[static_cast<std::size_t>(i)];
    switch (c.kind) {
    case ColumnKind::Integer: {
        std::int64_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<long long>(v);
    }
    case ColumnKind::Decimal: {
        std::int64_t v;
        std::memcpy(&v, p, sizeof v);
        return Decimal::fromUnits(v, -c.scale);
    }
    case ColumnKind::Float: {
        double d;
        std::memcpy(&d, p, sizeof d);
        return Value::fromDouble(d);
    }
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::Timestamp:
        return readTemporal(c.kind, p);
    case ColumnKind::Boolean:
        return *p ? 1 : 0;
    default:
        return {};
    }
}

// One Value per column in layout order, the same order that appendFromValues and replace take.
std::vector<Value> RowStore::values(std::size_t ref) const {
    std::vector<Value> result;
    result.reserve(static_cast<std::size_t>(m_layout->count()));
    for (int i = 0; i < m_layout->count(); ++i)
        result.push_back(value(ref, i));
    return result;
}

} // namespace db::detail
