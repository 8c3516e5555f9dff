#pragma once

#include "support/EntriesHeldElsewhere.h"
#include "support/YearEndBooks.h"

#include "accounting/framework/WindowFixture.h"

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
