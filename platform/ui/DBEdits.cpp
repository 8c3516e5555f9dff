/*
 * Data-aware editors: each control owns a FieldLink and hands it two callbacks, one that shows the
 * field and one that stores the control's value into it. The link listens to the data set behind
 * its DataSource, calls the show callback with m_loading set, and clears its modified flag
 * whenever the row, its state or its data is replaced. User changes set the flag and put a browsed
 * row into edit. The store callback runs on beforePost, or earlier when a control asks: focus out,
 * a spin or check change, a calendar pick. The text edit's lambdas call virtual showField and
 * storeField, so the mask and date edits' overrides are the ones used.
 */
#include "DBEdits.h"
#include "platform/db/DateText.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTimer>

namespace ui {

// --- FieldLink -------------------------------------------------------------------------

FieldLink::FieldLink(QWidget* control, std::function<void()> show, std::function<void()> store)
    : QObject(control)
    , m_control(control)
    , m_show(std::move(show))
    , m_store(std::move(store)) {}

// Any change of source drops the old connections and shows the new field at once, through bind.
void FieldLink::setDataSource(DataSource* source) {
    m_source = source;
    bind();
}

// Rebinding is not needed: field() looks the name up on every call, so a reload is enough.
void FieldLink::setFieldName(const QString& name) {
    m_fieldName = name;
    reload();
}

// Null while there is no data set, it is closed, or findField finds nothing; userChanged and
// updateRecord then do nothing, so the store callbacks may rely on a non-null field.
db::Field* FieldLink::field() const {
    db::DataSet* ds = dataSet();
    return ds && ds->isOpen() ? ds->findField(m_fieldName) : nullptr;
}

// Connections are kept so a later setDataSource can cut exactly these and leave the others the
// link or control has.
void FieldLink::bind() {
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    db::DataSet* ds = dataSet();
    if (!ds)
        return;
    // A new current row, a new row or a row put back: what the user typed no longer applies.
    for (auto signal : {&db::DataSet::currentChanged, &db::DataSet::rowInserted})
        m_connections.append(connect(ds, signal, this, [this] {
            // Cleared first: reload does nothing while the flag is set.
            m_modified = false;
            reload();
        }));
    for (auto signal :
         {&db::DataSet::afterOpen, &db::DataSet::afterClose, &db::DataSet::afterInsert,
          &db::DataSet::afterPost, &db::DataSet::afterCancel, &db::DataSet::dataReset})
        m_connections.append(connect(ds, signal, this, [this] {
            m_modified = false;
            reload();
        }));
    // Another field changed: show this one again unless the user is typing in it.
    m_connections.append(connect(ds, &db::DataSet::fieldChanged, this, [this](db::Field* changed) {
        // Only a change to this link's own field, matched by name without case, reloads.
        // m_modified is still true while m_store runs, so a fieldChanged raised by the store's own
        // setValue does not reload the control over the value just written.
        if (!m_modified && changed &&
            changed->name().compare(m_fieldName, Qt::CaseInsensitive) == 0)
            reload();
    }));
    // Typed text reaches the field before the data set posts; an exception from the store reaches
    // the post.
    m_connections.append(connect(ds, &db::DataSet::beforePost, this, &FieldLink::updateRecord));
    reload();
}

void FieldLink::reload() {
    if (m_modified)
        return;
    // Setting the value from the field can make the spin box and check box emit their change
    // signals; m_loading makes userChanged ignore those.
    m_loading = true;
    m_show();
    m_loading = false;
}

void FieldLink::userChanged() {
    if (m_loading || !field())
        return;
    // Set even when the row is not put into edit, such as an empty data set or a row already in
    // edit or insert.
    m_modified = true;
    db::DataSet* ds = dataSet();
    if (ds && ds->isOpen() && !ds->isEditing() && !ds->isEmpty())
        ds->edit();
}

void FieldLink::updateRecord() {
    if (!m_modified || !field())
        return;
    // m_modified is cleared only after the store returns, so when it throws (a bad date) the text
    // stays pending and the next post tries it again.
    m_store();
    m_modified = false;
}

// --- DBTextEdit ------------------------------------------------------------------------

DBTextEdit::DBTextEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_link(
          this, [this] { showField(); }, [this] { storeField(); }) {
    // textEdited is raised by typing only, not by setText, so showing a field never counts as a
    // user change.
    connect(this, &QLineEdit::textEdited, &m_link, &FieldLink::userChanged);
}

void DBTextEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    try {
        // A store that throws, such as DBDateEdit's InputError, leaves the field and the modified
        // flag unchanged.
        m_link.updateRecord();
    } catch (...) {
        // Text the field cannot take keeps the focus here, for the user to correct.
        QTimer::singleShot(0, this, [this] { setFocus(); });
        throw;
    }
}

void DBTextEdit::showField() {
    // Example: a text column of size 30 with the default maximum length lowers it to 30; a window
    // that set 10 keeps 10, as the limit only ever shrinks.
    const db::Field* field = m_link.field();
    // No more characters than the column holds (a window may allow fewer).
    if (field && field->type() == db::FieldType::Text && field->size() > 0 &&
        field->size() < maxLength())
        setMaxLength(field->size());
    setText(field ? field->asString() : QString());
}

void DBTextEdit::storeField() {
    db::Field* field = m_link.field();
    // Empty text stores null, not an empty string.
    if (text().isEmpty())
        field->clear();
    else
        field->setValue(text());
}

// --- DBMaskEdit ------------------------------------------------------------------------

namespace {

// The mask's literals alone: nothing was typed.
bool onlyLiterals(const QString& text, const QString& mask) {
    // Spaces and every mask character other than '#' count as untouched; any other character, a
    // digit for one, means something was typed.
    for (const QChar c : text) {
        if (c.isSpace() || (c != u'#' && mask.contains(c)))
            continue;
        return false;
    }
    return true;
}

} // namespace

DBMaskEdit::DBMaskEdit(QWidget* parent)
    : DBTextEdit(parent) {}

void DBMaskEdit::setEditMask(const QString& mask) {
    m_mask = mask;
    QString qtMask;
    // Example: "##-#" becomes "00\-0;_": each '#' a digit place, each other character escaped into
    // a fixed literal, and "_" the blank shown in unfilled places.
    for (const QChar c : mask) {
        if (c == u'#')
            qtMask += u'0';
        else
            qtMask += QStringLiteral("\\") + c;
    }
    setInputMask(qtMask + QStringLiteral(";_"));
}

void DBMaskEdit::showField() {
    const db::Field* field = m_link.field();
    // Trimmed so padding in a stored value does not shift it against the mask.
    setText(field ? field->asString().trimmed() : QString());
}

void DBMaskEdit::storeField() {
    db::Field* field = m_link.field();
    const QString typed = text();
    // Example: with mask "##-#" the untouched text "  - " holds only the literal and spaces, so
    // the field is cleared rather than set to "-".
    if (onlyLiterals(typed, m_mask))
        field->clear();
    else
        field->setValue(typed);
}

// --- DBDateEdit ------------------------------------------------------------------------

namespace {
// Read once, at static initialisation, and used both to show and to parse dates, so the shown text
// always parses back.
const QString dateFormat = db::shortDateFormat();
}

DBDateEdit::DBDateEdit(QWidget* parent)
    : DBTextEdit(parent) {
    // Only the digit places can be typed; the slashes are fixed literals.
    setInputMask(QStringLiteral("00/00/0000;_"));
}

QDate DBDateEdit::date() const {
    // Returns an invalid QDate when the text is incomplete or not a real date.
    return QDate::fromString(text(), dateFormat);
}

void DBDateEdit::showCalendar() {
    // Made on the first F4 only and kept as a child of the edit; later calls just reposition and
    // show it.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        // A pick both marks the link modified, putting the row into edit, and stores it at once,
        // so the date reaches the field without waiting for focus out or a post.
        auto choose = [this](QDate chosen) {
            m_calendar->hide();
            setText(chosen.toString(dateFormat));
            m_link.userChanged();
            m_link.updateRecord();
            setFocus();
        };
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
    }
    const QDate current = date();
    // Opens on the typed date, or on today when the text holds no valid one.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    // Placed just below the edit's bottom left corner, in screen coordinates as a popup needs.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DBDateEdit::keyPressEvent(QKeyEvent* event) {
    // Only a bare F4 opens the calendar; with modifiers it goes on to the line edit.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        showCalendar();
        event->accept();
        return;
    }
    DBTextEdit::keyPressEvent(event);
}

void DBDateEdit::showField() {
    const db::Field* field = m_link.field();
    // A null field shows empty text, not a date.
    setText(field && !field->isNull() ? field->asDate().toString(dateFormat) : QString());
}

void DBDateEdit::storeField() {
    db::Field* field = m_link.field();
    // A mask left untouched stores null; anything typed must parse as a whole date, or InputError
    // leaves the field as it was.
    if (onlyLiterals(text(), QStringLiteral("##/##/####"))) {
        field->clear();
        return;
    }
    const QDate value = date();
    if (!value.isValid())
        throw InputError(QStringLiteral("'%1' no es una fecha válida.").arg(text()));
    field->setValue(value);
}

// --- DBSpinEdit ------------------------------------------------------------------------

DBSpinEdit::DBSpinEdit(QWidget* parent)
    : QSpinBox(parent)
    , m_link(
          this,
          [this] {
              const db::Field* field = m_link.field();
              // A null field shows the spin box's minimum.
              setValue(field && !field->isNull() ? field->asInteger() : minimum());
          },
          [this] { m_link.field()->setValue(value()); }) {
    // Every change, arrow or typed, is stored at once. Changes made while showing the field end in
    // userChanged's m_loading check, and updateRecord then finds nothing modified.
    connect(this, &QSpinBox::valueChanged, this, [this] {
        m_link.userChanged();
        m_link.updateRecord();
    });
}

// --- DBCheckBox ------------------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , m_link(
          this,
          [this] {
              const db::Field* field = m_link.field();
              // Checked only when the field reads 1; every other value shows unchecked.
              setChecked(field && field->asInteger() == 1);
          },
          [this] { m_link.field()->setValue(isChecked() ? 1 : 0); }) {
    // As with the spin box, a user toggle is stored at once and a toggle from showing the field is
    // ignored.
    connect(this, &QCheckBox::toggled, this, [this] {
        m_link.userChanged();
        m_link.updateRecord();
    });
}

} // namespace ui
