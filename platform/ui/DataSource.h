#pragma once

#include "platform/db/DataSet.h"

#include <QObject>
#include <QPointer>

namespace ui {

// What grids and data-aware editors bind to: the data set whose current row they show.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(db::DataSet* dataSet = nullptr, QObject* parent = nullptr)
        : QObject(parent)
        , m_dataSet(dataSet) {}

    db::DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(db::DataSet* dataSet) { m_dataSet = dataSet; }

private:
    QPointer<db::DataSet> m_dataSet;
};

} // namespace ui
