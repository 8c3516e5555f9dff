#pragma once

#include "DataSource.h"

#include "platform/os/Error.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

#include <functional>

class QCalendarWidget;

namespace ui {

// Text a data-aware control cannot turn into its field's value (a date that is no date).
class InputError : public os::Error {
public:
    using os::Error::Error;
};

// Binds a control to one field of a data source's current row: the control is told to
// show the field whenever the row, its state or its values change, and to hand over what
// the user typed before the row is posted. Typing into a row in browse puts it in edit.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* control, std::function<void()> show, std::function<void()> store);

    void setDataSource(DataSource* source);
    void setFieldName(const QString& name);
    QString fieldName() const { return m_fieldName; }
    db::DataSet* dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    db::Field* field() const;

    // The user changed the control: start editing the row, and remember to store it.
    void userChanged();
    bool isModified() const { return m_modified; }
    // Writes the control's value into the field now, when the user changed it.
    void updateRecord();
    void reload();

private:
    void bind();

    QWidget* m_control;
    std::function<void()> m_show;
    std::function<void()> m_store;
    QPointer<DataSource> m_source;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
    bool m_modified = false;
    bool m_loading = false;
};

// A text edit of a text field (empty text is null); the field's width limits the text.
class DBTextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBTextEdit(QWidget* parent = nullptr);
    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    void setDataField(const QString& field) { m_link.setFieldName(field); }
    FieldLink& link() { return m_link; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    virtual void showField();
    virtual void storeField();
    FieldLink m_link;
};

// A text edit with an edit mask ('#' a digit; other characters are literals stored with
// the text, so "##-########-#" stores its two hyphens). An untouched mask is null.
class DBMaskEdit : public DBTextEdit {
    Q_OBJECT
public:
    explicit DBMaskEdit(QWidget* parent = nullptr);
    void setEditMask(const QString& mask);
    QString editMask() const { return m_mask; }

protected:
    void showField() override;
    void storeField() override;

private:
    QString m_mask;
};

// A date edit (dd/mm/yyyy, empty = null) that opens a calendar on F4.
class DBDateEdit : public DBTextEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    QDate date() const;
    QCalendarWidget* calendar() const { return m_calendar; }
    void showCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showField() override;
    void storeField() override;

private:
    QCalendarWidget* m_calendar = nullptr;
};

// A spin edit of an integer field.
class DBSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent = nullptr);
    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    void setDataField(const QString& field) { m_link.setFieldName(field); }
    FieldLink& link() { return m_link; }

private:
    FieldLink m_link;
};

// A check box of a 1/0 flag field.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    void setDataField(const QString& field) { m_link.setFieldName(field); }
    FieldLink& link() { return m_link; }

private:
    FieldLink m_link;
};

} // namespace ui
