/*
 * Presents a data set to a DBGrid through GridColumn descriptions. setGridColumns fixes the
 * columns and their lookup indexes, and gives each amount column a display format with the
 * system's separators and an edit format with the decimal comma. data() turns a field value into
 * the text, check state, alignment, sort key or row colour a role asks for. setData goes the other
 * way through valueFromText, moving the data set to the edited row and into edit before writing
 * the field. The two format lists stay the same length and order as m_columns.
 */
#include "GridModel.h"

#include "DBEdits.h"
#include "platform/db/DateText.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QWidget>

#include <cmath>

namespace ui {

namespace {

// Amounts are typed with the decimal comma whatever the system's locale.
constexpr QChar amountSeparator = u',';

// Dates in the short form the program shows elsewhere; any other value as its own text.
QString plainEditText(const db::Value& value) {
    return value.isDate() ? db::shortDate(value.toDate()) : value.toString();
}

} // namespace

// Uses the default QLocale's decimal point and group separator; a locale with no group separator
// gets '.' instead.
db::DecimalFormat systemFormat(const QString& pattern) {
    const QLocale locale;
    const QString group = locale.groupSeparator();
    return db::DecimalFormat(pattern, locale.decimalPoint().at(0),
                             group.isEmpty() ? QChar(u'.') : group.at(0));
}

// E.g. an advance of 57.3 pixels rounds up to 58; with a focus frame margin of 2 each side keeps
// 3, giving 64. Empty text needs no width.
int cellWidthFor(const QWidget* view, const QFont& font, const QString& text) {
    if (text.isEmpty())
        return 0;
    // QStyledItemDelegate draws a cell's text this far inside either edge.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The delegate lays the text out in fractional widths: a part of a pixel more elides it.
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2 * margin;
}

GridModel::GridModel(db::DataSet* dataSet, QObject* parent)
    : db::DataSetModel(dataSet, parent) {}

// Out-of-range columns are ignored; headerDataChanged repaints just that header section.
void GridModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setGridColumns(const QList<GridColumn>& columns,
                               const QList<LookupIndex*>& lookups) {
    m_columns = columns;
    // Indexed by column, null where a column has no lookup; displayText reads it at every lookup
    // column, so it must reach that far.
    m_lookups = lookups;
    m_displayFormats.clear();
    m_editFormats.clear();
    QStringList fields;
    for (const GridColumn& column : columns) {
        fields.append(column.field);
        const bool amount = column.kind == GridColumn::Kind::Amount;
        // Non-amount columns hold nullopt, so both format lists line up with m_columns by index.
        m_displayFormats.append(amount ? std::optional(systemFormat(column.displayFormat))
                                       : std::nullopt);
        m_editFormats.append(
            amount ? std::optional(db::DecimalFormat(column.editFormat, amountSeparator, u'.'))
                   : std::nullopt);
    }
    // The base model gets one field per grid column, in order, so a field shown by two columns is
    // listed twice.
    setColumns(fields);
    for (int c = 0; c < m_lookups.size(); ++c) {
        if (LookupIndex* lookup = m_lookups[c])
            connect(lookup, &LookupIndex::listChanged, this, [this, c] {
                // An empty model emits nothing; otherwise every row of column c is reported
                // changed, so shown texts are looked up again in the changed list.
                if (rowCount() > 0)
                    emit dataChanged(index(0, c), index(rowCount() - 1, c));
            });
    }
}

void GridModel::setRowStyles(const std::optional<GridStyle>& odd,
                             const std::optional<GridStyle>& even) {
    m_oddStyle = odd;
    m_evenStyle = even;
}

QString GridModel::displayText(int column, const db::Value& value) const {
    // Null shows as empty in every kind of column, before any format or lookup is consulted.
    if (value.isNull())
        return {};
    const GridColumn& c = m_columns[column];
    if (c.kind == GridColumn::Kind::Amount)
        return m_displayFormats[column]->format(value.toDecimal());
    if (c.kind == GridColumn::Kind::Lookup)
        return m_lookups[column] ? m_lookups[column]->textOfKey(value, c.lookup.displayField)
                                 : QString();
    if (value.isDate())
        return db::shortDate(value.toDate());
    return value.toString();
}

QString GridModel::editText(int column, const db::Value& value) const {
    const GridColumn& c = m_columns[column];
    if (c.kind == GridColumn::Kind::Amount)
        return value.isNull() ? QString() : m_editFormats[column]->format(value.toDecimal());
    if (c.kind == GridColumn::Kind::Lookup)
        return displayText(column, value);
    return plainEditText(value);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and columns beyond the grid's get the base model's data unchanged.
    if (!index.isValid() || index.column() >= m_columns.size())
        return db::DataSetModel::data(index, role);
    const GridColumn& column = m_columns[index.column()];
    // Fetched lazily, so roles that need no value, such as alignment, never read it.
    const auto value = [&] { return db::DataSetModel::data(index, ValueRole).value<db::Value>(); };
    switch (role) {
    case Qt::DisplayRole:
        if (column.kind == GridColumn::Kind::Check)
            return {};
        return displayText(index.column(), value());
    case Qt::CheckStateRole:
        if (column.kind != GridColumn::Kind::Check)
            return {};
        // Only a value of 1 is checked; any other value shows unchecked.
        return value().toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::EditRole:
        return editText(index.column(), value());
    case SortRole:
        // Lookup columns sort by their shown text; other columns by the base model's EditRole, not
        // by the formatted text.
        if (column.kind == GridColumn::Kind::Lookup)
            return displayText(index.column(), value());
        return db::DataSetModel::data(index, Qt::EditRole);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // Row 0 takes the even style, row 1 the odd one. A missing style, or an invalid colour in
        // it, leaves the view's own colour.
        const std::optional<GridStyle>& style = index.row() % 2 ? m_oddStyle : m_evenStyle;
        if (!style)
            return {};
        const QColor color = role == Qt::BackgroundRole ? style->background : style->text;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return db::DataSetModel::data(index, role);
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return db::DataSetModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable only when the model edits in place, the column is editable and not a check column,
    // and editableInRow, if set, accepts the model row.
    if (m_editable && index.column() < m_columns.size() && m_columns[index.column()].editable &&
        m_columns[index.column()].kind != GridColumn::Kind::Check &&
        (!m_columns[index.column()].editableInRow ||
         m_columns[index.column()].editableInRow(index.row())))
        result |= Qt::ItemIsEditable;
    return result;
}

db::Value GridModel::valueFromText(int column, const QString& typed) const {
    // Surrounding spaces are dropped, and blank text stands for null in every kind of column.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const GridColumn& c = m_columns[column];
    const db::Field* field = dataSet()->findField(c.field);
    if (c.kind == GridColumn::Kind::Amount) {
        // A decimal field is parsed at its own scale; a missing field or any other type uses 2
        // decimals.
        const int scale = field && field->type() == db::FieldType::Decimal ? field->scale() : 2;
        const std::optional<db::Decimal> amount = db::Decimal::parse(text, scale, amountSeparator);
        if (!amount)
            throw InputError(QStringLiteral("'%1' no es un importe válido: escriba solo cifras y "
                                            "una coma decimal, sin separador de miles "
                                            "(por ejemplo 1234,56).")
                                 .arg(text));
        return *amount;
    }
    // An integer field takes only a whole number that fits in qlonglong: "12a" or "1,5" throws.
    if (field && field->type() == db::FieldType::Integer) {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (!ok)
            throw InputError(QStringLiteral("'%1' no es un número entero válido.").arg(text));
        return db::Value(number);
    }
    // Any other field gets the text as typed, surrounding spaces included.
    return db::Value(typed);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    db::DataSet* ds = dataSet();
    // A db::Value (a lookup's key) is stored as is; anything else is parsed as typed text, which
    // may throw before the data set is touched.
    const db::Value stored = value.userType() == qMetaTypeId<db::Value>()
                                 ? value.value<db::Value>()
                                 : valueFromText(index.column(), value.toString());
    // The model row is taken as the data set row.
    if (ds->currentRow() != index.row())
        ds->setCurrentRow(index.row());
    db::Field& field = ds->field(fieldName(index.column()));
    // Nullness is compared too, so a change between null and a value that compares equal to it is
    // still written; an unchanged value never puts the data set into edit.
    if (stored == field.value() && (stored.isNull() == field.isNull()))
        return true; // nothing changed: the row stays as it was
    // Only the first changed cell starts the edit; later ones join the edit under way.
    if (!ds->isEditing())
        ds->edit();
    field.setValue(stored);
    return true;
}

} // namespace ui
