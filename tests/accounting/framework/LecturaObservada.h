#pragma once

#include "accounting/framework/LecturaCompleta.h"
#include "accounting/framework/StandardConsultaForm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QStringList>

// What a query window's reading transaction holds just before that reading ends, and its
// work rows with it: the rows of each select given, read there ("<null>" for null). Made before the
// window shows; without a window, it watches the first query window that shows while it lives (one
// a command or a dialog creates).
class LecturaObservada : public QObject {
public:
    LecturaObservada(TfrmStandardConsultaForm& window, const QStringList& consultas)
        : m_consultas(consultas) {
        observar(window);
    }
    explicit LecturaObservada(const QStringList& consultas)
        : m_consultas(consultas) {
        qApp->installEventFilter(this);
    }

    QList<QStringList> filas(const QString& sql) const { return m_filas.value(sql); }
    // Each row's values joined by spaces.
    QStringList unidas(const QString& sql) const {
        QStringList rows;
        for (const QStringList& row : filas(sql))
            rows << row.join(u' ');
        return rows;
    }
    // The first value of a "select count(*)".
    int contar(const QString& sql) const { return filas(sql).value(0).value(0).toInt(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the window's own show step, which opens its reading.
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<TfrmStandardConsultaForm*>(watched)) {
                qApp->removeEventFilter(this);
                observar(*window);
            }
        return false;
    }

private:
    void observar(TfrmStandardConsultaForm& window) {
        connect(window.Lectura(), &TLecturaCompleta::porTerminar, this,
                [this, consultas = m_consultas](db::Transaction& transaction) {
                    for (const QString& sql : consultas) {
                        QList<QStringList> rows;
                        db::Statement statement(transaction, sql);
                        statement.execute();
                        while (statement.next()) {
                            QStringList values;
                            for (int i = 0; i < statement.columnCount(); ++i)
                                values << (statement.value(i).isNull()
                                               ? QStringLiteral("<null>")
                                               : statement.value(i).toString());
                            rows << values;
                        }
                        m_filas.insert(sql, rows);
                    }
                });
    }

    QStringList m_consultas;
    QHash<QString, QList<QStringList>> m_filas;
};
