#pragma once

#include "support/YearEndBooks.h"

#include "accounting/framework/WindowFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>

// The program over the hand-worked year-end books, with its main window 1024 x 768.
inline std::unique_ptr<WindowFixture> yearEndProgram(const QString& extraSql = {}) {
    auto program = std::make_unique<WindowFixture>(yearEndBooksSql() + extraSql);
    frmMain->resize(1024, 768);
    return program;
}

// Keeps a picture of a dialog as shown, for a reviewer, when MARVESTA_GRAB_DIR names a folder.
inline void grabForReview(QWidget* dialog, const QString& name) {
    const QString folder = qEnvironmentVariable("MARVESTA_GRAB_DIR");
    if (!folder.isEmpty())
        dialog->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Another program on the same database with a new entry of `year` open in its editor: the
// header written, not yet saved nor cancelled.
struct EntryOpenElsewhere {
    EntryOpenElsewhere(const QString& database, int year)
        : editor(program, db::Transaction::Kind::ReadCommitted) {
        program.setDatabaseName(database);
        program.open();
        editor.start();
        db::Statement(editor, QStringLiteral("execute procedure NUEVO_ASIENTO %1").arg(year))
            .execute();
    }

    db::Database program;
    db::Transaction editor;
};
