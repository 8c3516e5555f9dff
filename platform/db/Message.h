#pragma once

// Reading and writing the client's message buffers, and the compact form in which a data
// set keeps its rows. Internal to platform/db.

#include "Client.h"
#include "Value.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace db::detail {

enum class ColumnKind { Integer, Decimal, Float, Text, Date, Time, Timestamp, Boolean, Blob, Null };

struct Column {
    QString name;     // the alias under which a select returns it, or the parameter's name
    QString field;    // the underlying column name
    QString relation; // the table it comes from, when it comes from one
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    bool nullable = true;
    ColumnKind kind = ColumnKind::Null;
    // For text columns: the declared width in characters.
    int characters = 0;
};

// The layout of one message (a statement's input parameters or output columns).
class MessageLayout {
public:
    MessageLayout() = default;
    MessageLayout(Client& client, Firebird::IMessageMetadata* metadata);

    int count() const { return static_cast<int>(m_columns.size()); }
    const Column& column(int i) const { return m_columns[static_cast<std::size_t>(i)]; }
    unsigned length() const { return m_length; }
    Firebird::IMessageMetadata* metadata() const { return m_metadata.get(); }
    // First column of that name (case-insensitive), or -1.
    int indexOf(const QString& name) const;

    Value read(const unsigned char* buffer, int i) const;
    // Converts the value to the column's type; raises DatabaseError naming `what` when it
    // does not fit or does not convert.
    void write(unsigned char* buffer, int i, const Value& value, const QString& what) const;

private:
    std::vector<Column> m_columns;
    unsigned m_length = 0;
    Ref<Firebird::IMessageMetadata> m_metadata;
};

// Converts a value to what a column of that kind holds (an integer, a decimal with the
// column's scale, text, a date...). Raises DatabaseError naming `what`.
Value normalise(const Column& column, const Value& value, const QString& what);

// Rows kept by a data set: per row a null bitmap, then the fixed-size values (integers of
// every width as 64 bits), then the texts as length + UTF-8 bytes. Rows are appended to
// one arena and addressed by offset, so a buffered row costs little beyond its data.
class RowStore {
public:
    void reset(const MessageLayout* layout);
    void clear();

    // Appends a row read from a fetched message buffer; returns its offset.
    std::size_t appendFromMessage(const unsigned char* buffer);
    // Appends a row made of normalised values, one per column.
    std::size_t appendFromValues(const std::vector<Value>& values);
    // Stores new values for a row: in its own place when they fit there, else appended, the
    // old place counted as waste. Returns where the row is now.
    std::size_t replace(std::size_t row, const std::vector<Value>& values);
    // Bytes of rows given up by replace() and not yet reclaimed; a data set copies its live
    // rows into a fresh store (copyRow) once this outgrows what they hold.
    std::size_t wastedBytes() const { return m_wasted; }
    bool worthCompacting() const { return m_wasted > blockSize / 2 && m_wasted > liveBytes(); }
    std::size_t copyRow(const RowStore& from, std::size_t row);
    Value value(std::size_t row, int column) const;
    std::vector<Value> values(std::size_t row) const;

    std::size_t bytesUsed() const { return m_blocks.size() * blockSize; }

private:
    static constexpr std::size_t blockSize = std::size_t{1} << 20;
    char* reserve(std::size_t bytes, std::size_t* ref);
    const char* rowData(std::size_t ref) const;
    char* rowData(std::size_t ref);
    // Bytes a row occupies (bitmap, fixed part and its texts), read from the row itself.
    std::size_t rowBytes(std::size_t ref) const;
    std::size_t encodedBytes(const std::vector<QByteArray>& texts) const;
    void encode(char* row, const std::vector<Value>& values,
                const std::vector<QByteArray>& texts) const;
    std::vector<QByteArray> textsOf(const std::vector<Value>& values) const;
    std::size_t liveBytes() const { return m_allocated - m_wasted; }

    const MessageLayout* m_layout = nullptr;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = 0;      // bytes used in the last block
    std::size_t m_allocated = 0; // bytes handed out to rows, waste included
    std::size_t m_wasted = 0;
    std::vector<unsigned>
        m_fixedOffset;              // per column: offset after the bitmap, or UINT_MAX for texts
    std::vector<int> m_textOrdinal; // per column: its position among the texts, or -1
    unsigned m_bitmapBytes = 0;
    unsigned m_fixedBytes = 0;
};

} // namespace db::detail
