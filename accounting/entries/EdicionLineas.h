#pragma once

#include "accounting/framework/CommandButtons.h"
#include "platform/ui/ActionList.h"
#include "platform/ui/Command.h"
#include "platform/ui/DBGrid.h"

#include <QDialog>
#include <QList>
#include <QStyle>

#include <exception>
#include <initializer_list>
#include <utility>

class QKeyEvent;
namespace db {
class StoredProc;
class Transaction;
class Value;
} // namespace db

// What the entry editor and the template editor share: the lines grid with its account
// look-ups, adding and deleting lines, opening in the editor's transaction and going back
// to idle, the commands, and the one way either refuses what the user asked.
namespace asientos {

// The fields of a line that both editors and the rules of the lines use.
namespace campo {
inline const QString Cuenta = QStringLiteral("REF_CUENTA");
inline const QString Leyenda = QStringLiteral("LEYENDA");
inline const QString Debe = QStringLiteral("DEBE");
inline const QString Haber = QStringLiteral("HABER");
inline const QString CentroCosto = QStringLiteral("REF_CENTRO_COSTO");
} // namespace campo

// Undoes a step when the scope is left by an exception, and only then: the editor is back
// to idle before the error reaches the user. A failure while undoing is not told over the
// first one, which is the user's.
template <typename Deshacer> class AlFallar {
public:
    explicit AlFallar(Deshacer deshacer)
        : m_deshacer(std::move(deshacer))
        , m_excepciones(std::uncaught_exceptions()) {}
    ~AlFallar() {
        if (std::uncaught_exceptions() <= m_excepciones)
            return;
        try {
            m_deshacer();
        } catch (...) { // NOLINT(bugprone-empty-catch): the first error is the one shown
        }
    }
    AlFallar(const AlFallar&) = delete;
    AlFallar& operator=(const AlFallar&) = delete;

private:
    Deshacer m_deshacer;
    int m_excepciones;
};

// How an editor refuses: a box with the text (information or error icon), or, for an open
// another window asked for, an os::Error that the caller shows in the standard error box.
enum class Rechazo { Informacion, Error, Apertura };
// Always false, so a refusal reads `return Rechazar(...)`; Apertura throws.
bool Rechazar(QWidget* editor, Rechazo forma, const QString& texto);

// The widths of a chart look-up: its code and name columns and the whole list.
struct AnchosLista {
    int codigo;
    int descripcion;
    int lista;
};

// The two account columns of a lines grid, code and name, each with the chart's
// look-up (keyed by ID_CUENTA); then the legend column.
QList<ui::GridColumn> ColumnasCuenta(db::DataSet* cuentas, const QString& colCodigo,
                                     const QString& colCuenta, AnchosLista anchos,
                                     Qt::Alignment alineacionCodigo);
ui::GridColumn ColumnaLeyenda(const QString& colLeyenda);

// The grid shows the lines, in the house styles, with an empty line ready at the end.
void MostrarLineas(ui::DBGrid* grilla, ui::DataSource* lineas, bool conPie);

// A new line at the end, the focus on `columna`; the line typed before is stored first.
void AgregarLinea(ui::DBGrid* grilla, db::DataSet* lineas, const QString& columna);
// The current line goes: one never stored is dropped, another deleted; the cell's edit is
// abandoned.
void EliminarLinea(ui::DBGrid* grilla, db::DataSet* lineas);

// The chart window, modally; accounts added there can be chosen at once on return.
void AbrirPlanCuentas(QWidget* editor, db::DataSet* cuentas);

// Starts the editor's transaction and runs the procedure that creates the row, with its one
// input; the new row's id.
int CrearEnTransaccion(db::Transaction& transaccion, db::StoredProc& procedimiento,
                       const QString& entrada, const db::Value& valor, const QString& salida);
// Closes the rows and rolls back whatever the editor's transaction still holds.
void DescartarEnTransaccion(std::initializer_list<db::DataSet*> datos,
                            db::Transaction& transaccion);

// Runs an open that follows a save or discard inside the shown editor: when it fails the
// editor has nothing open, so it closes before the error reaches the user.
template <typename Abrir> void AbrirOCerrar(QDialog* editor, Abrir abrir) {
    const AlFallar cerrar([editor] { editor->done(QDialog::Rejected); });
    abrir();
}

// Esc is no command of the editors: it never drops what is being typed.
bool IgnorarEscape(QKeyEvent* event);

// A command of an editor: its action and button, their names, the hint, the function key
// (0: none), the picture and the handler.
template <typename Editor> struct Comando {
    ui::Action*& action;
    ui::ActionButton*& button;
    QWidget* parent;
    const char* name;
    const char* buttonName;
    const char* hint;
    int key;
    QStyle::StandardPixmap picture;
    void (Editor::*handler)();
};

template <typename Editor>
void AgregarComandos(Editor* editor, ui::ActionList* lista,
                     std::initializer_list<Comando<Editor>> comandos) {
    for (const Comando<Editor>& c : comandos) {
        c.action = framework::addCommand(editor, lista, QString::fromLatin1(c.name),
                                         QString::fromUtf8(c.hint), c.key, c.picture);
        ui::connectCommand(c.action, editor, c.handler);
        c.button =
            framework::makeCommandButton(c.parent, QString::fromLatin1(c.buttonName), c.action);
    }
}

} // namespace asientos
