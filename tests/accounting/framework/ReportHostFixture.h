#pragma once

#include "WindowFixture.h"

#include "support/SampleData.h"

#include "accounting/datamodule/Source.h"
#include "accounting/framework/Previsualizar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Preview.h"

#include <QApplication>

// The sample books open in the program (company "Quorlane S.A.", year "Ejercicio 2026")
// with the program's preview window registered, as the main window registers it.
struct OpenBooks : WindowFixture {
    OpenBooks()
        : WindowFixture(sampleBooksSql()) {
        if (!report::previewHandler())
            report::setPreviewHandler(std::make_unique<TQRCustomPreviewInterface>());
    }
};

// A query of the books in a snapshot transaction of its own on the program's connection,
// as a query window holds its printed data set.
struct BooksQuery {
    explicit BooksQuery(const QString& sql)
        : transaction(*dtaSource->dbConta, db::Transaction::Kind::Snapshot)
        , dataSet(transaction) {
        transaction.start();
        dataSet.setObjectName(QStringLiteral("dtsPrueba"));
        dataSet.setSelectSql(sql);
        dataSet.open();
    }
    ~BooksQuery() { dataSet.close(); }

    db::Transaction transaction;
    db::DataSet dataSet;
};

// The preview window on screen, once the engine has shown it.
inline TfrmPrevisualizar* shownPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TfrmPrevisualizar*>(widget);
            preview && preview->isVisible())
            return preview;
    return nullptr;
}

// Runs action once the preview window shows the whole generated report, from a timer that
// keeps looking while the engine generates and waits (never blocking it).
inline void whenPreviewComplete(std::function<void(TfrmPrevisualizar*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        TfrmPrevisualizar* preview = shownPreview();
        if (!preview || !preview->QRPrinter || !preview->QRPrinter->isComplete())
            return;
        timer->stop();
        timer->deleteLater();
        action(preview);
    });
    timer->start();
}
