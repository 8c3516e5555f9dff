#pragma once

#include "GridStyle.h"
#include "LookupList.h"

#include "platform/db/DataSetModel.h"
#include "platform/db/Decimal.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace ui {

// A display format of amounts with the system's decimal and group separators.
db::DecimalFormat systemFormat(const QString& pattern);

// The width a cell of an item view needs to show text whole in font: its advance and the
// margin the item delegate keeps on either side of a cell's text.
int cellWidthFor(const QWidget* view, const QFont& font, const QString& text);

// What a lookup column looks values up in: the list data set, its key field (what the
// grid's field holds), the field the cell shows, and the drop-down's columns and width.
struct GridLookup {
    QPointer<db::DataSet> list{};
    QString keyField{};
    QString displayField{};
    QList<LookupListColumn> dropDown{};
    int dropDownWidth = 0;
};

// One column of a data grid: its own name (two columns may show one field), the field it
// shows and how. Amount columns show with `displayFormat` and are edited with
// `editFormat`, always with the decimal comma; lookup columns show a field of the
// lookup's list and store its key.
struct GridColumn {
    enum class Kind { Text, Check, Amount, Lookup };

    QString caption;
    QString field;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Kind kind = Kind::Text;
    bool editable = true; // in a grid that edits in place
    QString name{};       // empty: the field's name
    QString displayFormat = QStringLiteral(",0.00;-,0.00");
    QString editFormat = QStringLiteral("0.00");
    GridLookup lookup{};
    bool footerSum = false; // the footer shows the column's sum
    // The widest text the column shows (its widest value, or footer sum): whatever width is
    // asked for, the column is never narrower than this text needs in the grid's font with
    // the item delegate's margins.
    QString widest{};
    QString footerFormat = QStringLiteral(",0.00");
    bool visible = true;
    // When set, an editable column edits only the data set rows it accepts (read-only on
    // the others, which Enter then passes over).
    std::function<bool(int dataSetRow)> editableInRow{};

    QString columnName() const { return name.isEmpty() ? field : name; }
};

// The grid's model of a data set: captions, alignment, dates as the system shows them,
// amounts formatted, lookups shown by their list's text, flag columns as check boxes
// (1 checked), row styles, and, in a grid that edits in place, values written back into
// the data set's current row (text turned into the field's type; a lookup's key as is).
class GridModel : public db::DataSetModel {
    Q_OBJECT
public:
    // What the grid's header sorting compares: a lookup's shown text, else the field's value.
    static constexpr int SortRole = ValueRole + 1;

    GridModel(db::DataSet* dataSet, QObject* parent);

    void setGridColumns(const QList<GridColumn>& columns, const QList<LookupIndex*>& lookups);
    const QList<GridColumn>& gridColumns() const { return m_columns; }
    // A column's header text, changed at run time.
    void setCaption(int column, const QString& caption);
    LookupIndex* lookupOf(int column) const { return m_lookups.value(column); }
    void setEditable(bool editable) { m_editable = editable; }
    void setRowStyles(const std::optional<GridStyle>& odd, const std::optional<GridStyle>& even);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text (EditRole as QString) or a db::Value (a lookup's key). Throws InputError for
    // text the column cannot take; the row is then left as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The value a column's text stands for. Throws InputError.
    db::Value valueFromText(int column, const QString& text) const;
    QString displayText(int column, const db::Value& value) const;
    QString editText(int column, const db::Value& value) const;

private:
    QList<GridColumn> m_columns;
    QList<LookupIndex*> m_lookups;
    QList<std::optional<db::DecimalFormat>> m_displayFormats;
    QList<std::optional<db::DecimalFormat>> m_editFormats;
    std::optional<GridStyle> m_oddStyle;
    std::optional<GridStyle> m_evenStyle;
    bool m_editable = false;
};

} // namespace ui
