// The journal window as a user works it: the entries of each filter with their lines, the
// work rows, expand and collapse, one account's ledger, the printed journal's pages, the
// paginated text journal through the export dialog, and the main window's "Diario". The
// windows are also grabbed to PNGs in the temporary folder (marvesta-layouts/) to look at.
#include "VentanasPrueba.h"
#include "accounting/framework/ConsultaPrueba.h"
#include "accounting/framework/LecturaObservada.h"
#include "support/ApplicationTestMain.h"
#include "support/FullDisk.h"
#include "support/MessageRecorder.h"
#include "support/PageChecks.h"
#include "support/XlsSheet.h"

#include "accounting/framework/FileNameEdit.h"
#include "accounting/framework/FiltroDiario.h"
#include "accounting/framework/GruposFiltro.h"
#include "accounting/reports/Diario.h"
#include "accounting/reports/DiarioExportacion.h"
#include "accounting/reports/Mayor.h"
#include "platform/db/Statement.h"
#include "platform/report/Export.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

TIntegerList ids(std::initializer_list<int> values) {
    TIntegerList list;
    for (int value : values)
        list.append(TInteger(value));
    return list;
}

// The grid as it reads: each entry "number date concept" and, under it, its lines
// "code name debit credit" as the cells show them.
QStringList diario(TfrmDiario& window) {
    ui::MasterDetailGrid& grid = *window.grdDiario;
    ui::MasterDetailModel& model = *grid.masterDetailModel();
    QStringList lines;
    for (int entry = 0; entry < grid.masterCount(); ++entry) {
        lines << model.masterIndex(entry).data().toString();
        const ui::MasterDetailModel::Range range = model.detailRange(entry);
        for (int row = range.first; row < range.first + range.count; ++row) {
            QStringList cells;
            for (int column : {0, 1, 3, 4})
                cells << model.detailText(row, column);
            lines << cells.join(u'|');
        }
    }
    return lines;
}

QByteArray leer(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString savedGrab(QWidget* window, const QString& name) {
    const QString folder = QDir::temp().filePath(QStringLiteral("marvesta-layouts"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    window->grab().save(path);
    return path;
}

// A filter no entry passes.
TFiltrosAsiento sinAsientos() {
    TFiltrosAsiento filtro;
    filtro.FiltraNumero = true;
    filtro.NumeroDesde = 9;
    filtro.NumeroHasta = 9;
    return filtro;
}

const QStringList entrada1{"1 02/01/2026 Aporte inicial", "110100|Caja|1.000,00|",
                           "300000|Capital Social||1.000,00"};
const QStringList entrada2{"2 10/02/2026 Compra", "110200|Banco Nación|200,00|",
                           "110100|Caja||200,00"};
const QStringList entrada3{"3 15/03/2026 Sin tipo", "110100|Caja|50,00|",
                           "300000|Capital Social||50,00"};
const QStringList entrada4{"4 20/04/2026 Apertura", "110200|Banco Nación|70,00|",
                           "300000|Capital Social||70,00"};

} // namespace

Q_DECLARE_METATYPE(TFiltrosAsiento)

class tst_Diario : public QObject {
    Q_OBJECT

    std::unique_ptr<LibrosPrueba> m_books;
    VentanasPrueba m_windows;

    TfrmDiario* abrir(const TFiltrosAsiento& filtro = {}) {
        auto* window = new TfrmDiario(nullptr);
        static_cast<TFiltrosAsiento&>(*window) = filtro;
        return m_windows.mostrar(window);
    }

private slots:
    void initTestCase() { m_books = std::make_unique<LibrosPrueba>(); }
    void cleanup() { m_windows.cerrar(); }
    void cleanupTestCase() {
        VERIFY_MESSAGES(m_books->strayMessages());
        m_books.reset();
    }

    void journalOfTheYear_data() {
        QTest::addColumn<TFiltrosAsiento>("filtro");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("filasTipos");

        // Entry 5 is still being edited and never shows.
        QTest::newRow("unfiltered")
            << TFiltrosAsiento{} << entrada1 + entrada2 + entrada3 + entrada4 << 0;
        TFiltrosAsiento numeros;
        numeros.FiltraNumero = true;
        numeros.NumeroDesde = 2;
        numeros.NumeroHasta = 3;
        QTest::newRow("numbers 2 to 3") << numeros << entrada2 + entrada3 << 0;
        TFiltrosAsiento fechas;
        fechas.FiltraFecha = true;
        fechas.FechaDesde = QDateTime(QDate(2026, 3, 15), QTime(18, 30)); // the time is dropped
        fechas.FechaHasta = QDateTime(QDate(2026, 4, 20), QTime(9, 0));
        QTest::newRow("dates") << fechas << entrada3 + entrada4 << 0;
        // Each id goes in once per data set: six work rows, the entries of the three types.
        TFiltrosAsiento tipos;
        tipos.FiltraTiposAsiento = true;
        tipos.IdsTiposAsiento = ids({1, 2, 3});
        QTest::newRow("three types") << tipos << entrada1 + entrada2 + entrada4 << 6;
        TFiltrosAsiento sinCategorizar;
        sinCategorizar.FiltraTiposAsiento = true;
        sinCategorizar.TiposAsientoSinCategorizar = true;
        QTest::newRow("without a type only") << sinCategorizar << entrada3 << 0;
        TFiltrosAsiento especial;
        especial.FiltraAsientosEspeciales = true;
        especial.IdsAsientosEspeciales = ids({1});
        QTest::newRow("special kind") << especial << entrada4 << 0;
        TFiltrosAsiento ninguno;
        ninguno.FiltraNumero = true;
        ninguno.NumeroDesde = 3;
        ninguno.NumeroHasta = 2;
        QTest::newRow("no entry") << ninguno << QStringList{} << 0;
    }
    void journalOfTheYear() {
        QFETCH(TFiltrosAsiento, filtro);
        QFETCH(QStringList, lineas);
        QFETCH(int, filasTipos);
        const QString tipos = QStringLiteral(
            "select count(*) from TMP_TIPOS_ASIENTO where ID_TRANSACCION = current_transaction");
        LecturaObservada lectura({tipos});
        TfrmDiario* window = abrir(filtro);
        QCOMPARE(window->windowTitle(), QStringLiteral("Diario"));
        QCOMPARE(diario(*window), lineas);
        QCOMPARE(lectura.contar(tipos), filasTipos);
        // The report procedures are those of the journal: the same lines as the grid.
        QCOMPARE(window->dtsDiarioMovimientos->recordCount(), lineas.size() * 2 / 3);
        QVERIFY(window->frmInforme);
        QVERIFY(qobject_cast<TfrmDiarioExportacion*>(window->frmExportacion.data()));
    }

    // Entries have no header row; their lines show the column captions.
    void entriesWithoutHeaderLinesWithCaptions() {
        TfrmDiario* window = abrir();
        ui::MasterDetailGrid& grid = *window->grdDiario;
        QVERIFY(grid.isHeaderHidden());
        grid.expandMaster(1);
        const QModelIndex entry = grid.masterDetailModel()->masterIndex(1);
        QStringList captions;
        for (int column = 0; column < 5; ++column)
            captions << grid.masterDetailModel()->index(0, column, entry).data().toString();
        QCOMPARE(captions, (QStringList{"Código", "Cuenta", "Leyenda", "Debe", "Haber"}));
        for (int column = 5; column < grid.model()->columnCount(entry); ++column)
            QVERIFY(grid.isColumnHidden(column));
        // No footer row: the captions and the entry's two lines.
        QCOMPARE(grid.model()->rowCount(entry), 3);
    }

    void expandAndCollapseAll() {
        TfrmDiario* vacio = abrir(sinAsientos());
        vacio->actExpandirTodo->trigger();
        vacio->actContraerTodo->trigger();
        QCOMPARE(vacio->grdDiario->masterCount(), 0);
        QCOMPARE(vacio->grdDiario->model()->rowCount(), 0);

        TfrmDiario* window = abrir();
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("btnExpandirTodo"))->toolTip(),
                 QStringLiteral("Expandir Todo"));
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("btnContraerTodo"))->toolTip(),
                 QStringLiteral("Contraer Todo"));
        window->actExpandirTodo->trigger();
        for (int entry = 0; entry < 4; ++entry)
            QVERIFY(window->grdDiario->isMasterExpanded(entry));
        window->actContraerTodo->trigger();
        for (int entry = 0; entry < 4; ++entry)
            QVERIFY(!window->grdDiario->isMasterExpanded(entry));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Without a focused line there is no account: nothing opens and nothing is said.
    void ledgerNeedsAFocusedLine() {
        TfrmDiario* vacio = abrir(sinAsientos());
        TfrmDiario* window = abrir();
        MessageRecorder messages;
        vacio->actMayorCuenta->trigger();
        window->actMayorCuenta->trigger(); // no row focused
        window->grdDiario->setFocusedMaster(1);
        window->actMayorCuenta->trigger(); // an entry, none of its lines
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(window->findChildren<TfrmMayor*>().isEmpty());
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("btnMayorCuenta"))->toolTip(),
                 QStringLiteral("Mayor de Cuenta"));
    }

    void ledgerRefusedUnderANumberFilter() {
        TFiltrosAsiento numeros;
        numeros.FiltraNumero = true;
        numeros.NumeroDesde = 1;
        numeros.NumeroHasta = 4;
        TfrmDiario* window = abrir(numeros);
        window->grdDiario->setFocusedDetail(0);
        MessageRecorder messages;
        messages.expect();
        window->actMayorCuenta->trigger();
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral(
                     "El Informe Mayor solamente permite filtrar por rango de fechas los Asientos "
                     "y no por número.\r\nNo filtre por número para ver el Mayor correlativo.")});
        QVERIFY(window->findChildren<TfrmMayor*>().isEmpty());
    }

    // The focused line's account, with the journal's date and type filters, expanded.
    void ledgerOfTheFocusedLinesAccount() {
        TFiltrosAsiento filtro;
        filtro.FiltraFecha = true;
        filtro.FechaDesde = QDateTime(QDate(2026, 2, 1), QTime());
        filtro.FechaHasta = QDateTime(QDate(2026, 12, 31), QTime());
        filtro.FiltraTiposAsiento = true;
        filtro.TiposAsientoSinCategorizar = true;
        filtro.IdsTiposAsiento = ids({2, 3});
        TfrmDiario* window = abrir(filtro);
        window->grdDiario->setFocusedDetail(3); // entry 3, Capital Social
        QString cuenta;
        int cuentas = -1;
        bool expandida = false;
        QDate desde;
        whenModal([&](QDialog* dialog) {
            auto* mayor = qobject_cast<TfrmMayor*>(dialog);
            if (!mayor)
                return;
            cuenta = mayor->CuentaDesde + u'-' + mayor->CuentaHasta;
            cuentas = mayor->grdMayor->masterCount();
            expandida = mayor->grdMayor->isMasterExpanded(0);
            desde = mayor->FechaDesde.date();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        window->actMayorCuenta->trigger();
        QCOMPARE(cuenta, QStringLiteral("300000-300000"));
        QCOMPARE(cuentas, 1);
        QVERIFY(expandida);
        QCOMPARE(desde, QDate(2026, 2, 1));
        QTRY_VERIFY(window->findChildren<TfrmMayor*>().isEmpty());
        QCOMPARE(window->IdsTiposAsiento.size(), 2);
    }

    // One group line per entry with its number, date and concept in 10 points, its lines
    // in 8, and a thin rule after each entry; an empty journal prints headers and footer.
    void printedJournalPages() {
        TfrmDiario* window = abrir();
        const report::PageList pages = window->frmInforme->Prepare();
        QCOMPARE(pages.title, QStringLiteral("Informe Diario"));
        QCOMPARE(pagechecks::overprinted(pages), QStringList());
        QCOMPARE(pages.pages.size(), 1);
        const report::Page page = pages.pages[0];
        QStringList columnas, grupos, lineas;
        QList<double> reglas, grupoTops;
        for (const report::PageItem& item : page.items) {
            if (item.name == "lblCodigo" || item.name == "lblCuenta" || item.name == "lblLeyenda" ||
                item.name == "lblDebe" || item.name == "lblHaber")
                columnas << item.text;
            if (item.name == "txtNumero" || item.name == "txtFecha" || item.name == "txtConcepto") {
                grupos << item.text;
                QCOMPARE(item.font.pointSize, 10.0);
                grupoTops << item.rect.top();
            }
            if (item.name == "txtCodigo" || item.name == "txtCuenta" || item.name == "txtDebe" ||
                item.name == "txtHaber") {
                lineas << item.text;
                QCOMPARE(item.font.pointSize, 8.0);
            }
            if (item.kind == report::PageItem::Kind::Line && item.penWidth < 0.3 &&
                item.rect.width() > 180)
                reglas << item.rect.top();
        }
        QCOMPARE(columnas, (QStringList{"CÓDIGO", "CUENTA", "LEYENDA", "DEBE", "HABER"}));
        QCOMPARE(grupos,
                 (QStringList{"1", "02/01/2026", "Aporte inicial", "2", "10/02/2026", "Compra", "3",
                              "15/03/2026", "Sin tipo", "4", "20/04/2026", "Apertura"}));
        QCOMPARE(lineas.mid(0, 8), (QStringList{"110100", "Caja", "1.000,00", "", "300000",
                                                "Capital Social", "", "1.000,00"}));
        QCOMPARE(lineas.size(), 8 * 4);
        // A thin rule closes each entry, below its lines and above the next entry, plus the
        // page footer's line.
        QCOMPARE(reglas.size(), 4 + 1);
        for (int entry = 0; entry < 4; ++entry) {
            QVERIFY(reglas[entry] > grupoTops[entry * 3]);
            if (entry < 3)
                QVERIFY(reglas[entry] < grupoTops[(entry + 1) * 3]);
        }

        TfrmDiario* vacio = abrir(sinAsientos());
        const report::PageList empty = vacio->frmInforme->Prepare();
        QCOMPARE(empty.pages.size(), 1);
        QStringList names;
        for (const report::PageItem& item : empty.pages[0].items)
            if (item.name.startsWith(QLatin1String("txt")))
                names << item.name;
        QCOMPARE(names, (QStringList{"txtEmpresa", "txtEjercicio", "txtPagina"}));
    }

    // The journal in a spreadsheet: every value under its heading, a debit or a credit that
    // a line does not have left as an empty cell in its place.
    void xlsKeepsEachValueUnderItsHeading() {
        TfrmDiario* window = abrir();
        QTemporaryDir dir;
        const QString xls = dir.filePath(QStringLiteral("diario.xls"));
        window->frmInforme->ExportToFilter(report::XlsExport(), xls);
        const XlsSheet hoja(xls);
        QVERIFY2(hoja.error().isEmpty(), qPrintable(hoja.error()));
        const QStringList encabezados{"CÓDIGO", "CUENTA", "LEYENDA", "DEBE", "HABER"};
        const int primero = hoja.rowOf(QStringLiteral("Aporte inicial"));
        QCOMPARE(hoja.under(encabezados, primero), "#1.00|02/01/2026|Aporte inicial||");
        QCOMPARE(hoja.under(encabezados, primero + 1), "110100|Caja|Ingreso a caja|#1000.00|");
        QCOMPARE(hoja.under(encabezados, primero + 2),
                 "300000|Capital Social|Aporte de capital||#1000.00");
    }

    // A group is a run of lines of one entry: an entry whose lines come split by another
    // entry's prints its line twice.
    void splitEntryPrintsItsHeaderTwice() {
        TfrmDiario* window = abrir(sinAsientos());
        report::TableRowSource rows({"REF_ASIENTO", "NUMERO", "FECHA", "CONCEPTO", "CODIGO",
                                     "CUENTA", "LEYENDA", "DEBE", "HABER"});
        const auto linea = [&](int asiento, const char* codigo) {
            rows.addRow({std::int64_t(asiento), std::int64_t(asiento), QDate(2026, 1, asiento),
                         QStringLiteral("Asiento %1").arg(asiento), QString::fromLatin1(codigo),
                         QStringLiteral("Caja"), QString(), *db::Decimal::parse(u"1.00"),
                         report::Value()});
        };
        linea(1, "110100");
        linea(2, "110200");
        linea(1, "300000");
        const report::PageList pages = window->frmInforme->Report.generate(rows);
        QStringList numeros;
        for (const report::PageItem& item : pages.pages[0].items)
            if (item.name == QLatin1String("txtNumero"))
                numeros << item.text;
        QCOMPARE(numeros, (QStringList{"1", "2", "1"}));
    }

    // An entry whose heading would stand alone at the foot of a page: the first entry has
    // just so many lines that the second one's heading fits below it and its first line
    // does not. The heading moves to the next page with its line; a heading with room for
    // its line stays where it is.
    void entryHeadingKeptWithItsFirstLine_data() {
        QTest::addColumn<int>("menos"); // lines fewer than the most that leave the heading room
        QTest::addColumn<int>("paginaSegundo");
        QTest::newRow("heading alone at the foot") << 0 << 2;
        QTest::newRow("heading and its line at the foot") << 1 << 1;
    }

    void entryHeadingKeptWithItsFirstLine() {
        QFETCH(int, menos);
        QFETCH(int, paginaSegundo);
        TfrmDiario* window = abrir(sinAsientos());
        const report::Report& layout = window->frmInforme->Report;
        const report::Group& asiento = layout.groups().front();
        const double cabecera = asiento.header.height();
        const double linea = layout.band(report::BandKind::Detail).height();
        const double cierre = asiento.footer.height();
        const report::PageSetup& setup = layout.pageSetup();
        const double cuerpo = setup.paperSize().height() - setup.topMargin - setup.bottomMargin -
                              layout.band(report::BandKind::PageHeader).height() -
                              layout.band(report::BandKind::ColumnHeader).height() -
                              layout.band(report::BandKind::PageFooter).height();
        // What the first entry leaves below it: the second heading fits, and its line does
        // not, or does with one line fewer.
        const int lineas = int((cuerpo - cierre - 2 * cabecera) / linea) - menos;
        const double resto = cuerpo - cabecera - lineas * linea - cierre;
        QVERIFY(resto >= cabecera);
        QCOMPARE(resto >= cabecera + linea, paginaSegundo == 1);

        report::TableRowSource rows({"REF_ASIENTO", "NUMERO", "FECHA", "CONCEPTO", "CODIGO",
                                     "CUENTA", "LEYENDA", "DEBE", "HABER"});
        const auto agregar = [&](int asiento, int n) {
            for (int i = 0; i < n; ++i)
                rows.addRow({std::int64_t(asiento), std::int64_t(asiento), QDate(2026, 1, asiento),
                             QStringLiteral("Asiento %1").arg(asiento), QStringLiteral("110100"),
                             QStringLiteral("Caja"), QString(), *db::Decimal::parse(u"1.00"),
                             report::Value()});
        };
        agregar(1, lineas);
        agregar(2, 2);
        const report::PageList pages = window->frmInforme->Report.generate(rows);
        QCOMPARE(pagechecks::overprinted(pages), QStringList());
        // The page of the second entry's heading, and what follows it there.
        int pagina = 0;
        QStringList despues;
        for (int p = 0; p < pages.pages.size() && !pagina; ++p) {
            const report::Page page = pages.pages[p];
            for (qsizetype i = 0; i < page.items.size(); ++i) {
                if (page.items[i].name == QLatin1String("txtNumero") && page.items[i].text == "2") {
                    pagina = p + 1;
                    for (qsizetype j = i + 1; j < page.items.size(); ++j)
                        despues << page.items[j].name;
                    break;
                }
            }
        }
        QCOMPARE(pagina, paginaSegundo);
        QVERIFY2(despues.contains(QStringLiteral("txtCodigo")), qPrintable(despues.join(u' ')));
    }

    // Through the export dialog: "&Filas :" from 30 to 200, 64 at first and kept; the file
    // byte for byte as reviewed (the last entry leaves two lines on the page: the closing
    // rule alone follows); an older file is replaced; the grid's line stays where it was.
    void textJournalThroughTheExportDialog() {
        TfrmDiario* window = abrir();
        window->grdDiario->setFocusedDetail(5);
        const int before = window->dtsDiarioMovimientos->currentRow();
        auto* exportacion = qobject_cast<TfrmDiarioExportacion*>(window->frmExportacion.data());
        QVERIFY(exportacion);
        QCOMPARE(exportacion->frmDiarioOrigen.data(), window);
        QCOMPARE(exportacion->etiFilas->text(), QStringLiteral("&Filas :"));
        QCOMPARE(exportacion->spnFilas->minimum(), 30);
        QCOMPARE(exportacion->spnFilas->maximum(), 200);
        QCOMPARE(exportacion->spnFilas->value(), 64);

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("Informe Diario.txt"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older journal, longer than the new one will be ............\n");
        old.close();
        int rounds = 0;
        whenModal([&](QDialog* dialog) {
            auto* d = qobject_cast<TfrmDiarioExportacion*>(dialog);
            if (!d)
                return;
            ++rounds;
            d->pagFormatos->setCurrentWidget(d->tabTexto);
            d->edtGuardarEn->setFileName(target);
            d->spnFilas->selectAll();
            QTest::keyClicks(d->spnFilas, QStringLiteral("30"));
            QTest::keyClick(d, Qt::Key_F5); // before the box is left: the typed number counts
            QTest::keyClick(d, Qt::Key_Escape);
        });
        window->actExportar->trigger();
        QCOMPARE(rounds, 1);
        const QByteArray written = leer(target);
        const QByteArray reviewed = leer(QStringLiteral(
            MARVESTA_TEST_DATA_DIR "/accounting/reports/DiarioTexto/libros-prueba.txt"));
        if (written != reviewed) {
            QFile actual(QStringLiteral("libros-prueba.txt"));
            if (actual.open(QIODevice::WriteOnly))
                actual.write(written);
            qWarning().noquote() << "written to" << QFileInfo(actual).absoluteFilePath();
        }
        QCOMPARE(written, reviewed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Informe Diario.txt"});
        QCOMPARE(window->dtsDiarioMovimientos->currentRow(), before);
        QVERIFY(!window->dtsDiarioMovimientos->controlsDisabled());
        QCOMPARE(exportacion->spnFilas->value(), 30);
        QCOMPARE(exportacion->pagFormatos->currentWidget(), exportacion->tabTexto);
    }

    // A folder that cannot be written (one that does not exist, a file where the folder
    // should be): the standard error box and no file; the dialog and the grid stay usable.
    void unwritableFolderGivesTheErrorBox() {
        TfrmDiario* window = abrir();
        QTemporaryDir dir;
        const QString locked = dir.filePath(QStringLiteral("archivo"));
        QFile file(locked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        auto* exportacion = qobject_cast<TfrmDiarioExportacion*>(window->frmExportacion.data());
        MessageRecorder messages;
        messages.expect();
        messages.expect();
        QStringList faltantes;
        whenModal([&](QDialog* dialog) {
            auto* d = qobject_cast<TfrmDiarioExportacion*>(dialog);
            if (!d)
                return;
            d->pagFormatos->setCurrentWidget(d->tabTexto);
            d->edtGuardarEn->setFileName(locked + QStringLiteral("/Informe Diario.txt"));
            QTest::keyClick(d, Qt::Key_F5);
            d->edtGuardarEn->setFileName(dir.filePath(QStringLiteral("no-existe/diario.txt")));
            QTest::keyClick(d, Qt::Key_F5);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        window->actExportar->trigger();
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 2);
        for (const ui::Message& message : messages.shown()) {
            QCOMPARE(message.icon, ui::MessageIcon::Error);
            QVERIFY2(message.text.startsWith(QStringLiteral("No se pudo escribir el archivo")),
                     qPrintable(message.text));
        }
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"archivo"});
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no-existe"))));
        QVERIFY(!window->dtsDiarioMovimientos->controlsDisabled());
        QVERIFY(exportacion);
    }

    void textJournalOntoAFullDisk_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("over an earlier file") << true;
        QTest::newRow("a new file") << false;
    }
    // The text journal on a disk that is full: the error box says so, the dialog stays
    // open, and nothing is under the name but the earlier file.
    void textJournalOntoAFullDisk() {
        QFETCH(bool, earlier);
        RUN_IN_A_CHILD_ON_A_FULL_DISK();
        fulldisk::Disk disk;
        QVERIFY2(disk.prepare(QStringLiteral("Informe Diario.txt"), earlier, 0),
                 "the disk did not fill up");
        const QString& target = disk.path;
        TfrmDiario* window = abrir();
        MessageRecorder messages;
        messages.expect();
        bool stayedOpen = false;
        whenModal([&](QDialog* dialog) {
            auto* d = qobject_cast<TfrmDiarioExportacion*>(dialog);
            if (!d)
                return;
            d->pagFormatos->setCurrentWidget(d->tabTexto);
            d->edtGuardarEn->setFileName(target);
            QTest::keyClick(d, Qt::Key_F5);
            stayedOpen = d->isVisible();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        window->actExportar->trigger();
        VERIFY_MESSAGES(messages);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::MessageIcon::Error);
        QCOMPARE(messages.shown().first().text, fulldisk::message(target));
        QVERIFY(stayedOpen);
        QCOMPARE(disk.leftover(), QString());
        QVERIFY(!window->dtsDiarioMovimientos->controlsDisabled());
    }

    // "Diario": the journal is created before its filter dialog; a cancelled dialog leaves
    // it unshown, owned by the main window; a confirmed one shows it.
    void mainWindowCommand() {
        const int antes = frmMain->findChildren<TfrmDiario*>().size();
        whenModal([](QDialog* dialog) {
            auto* filtro = qobject_cast<TfrmFiltroDiario*>(dialog);
            if (filtro)
                QTest::keyClick(filtro, Qt::Key_Escape);
        });
        frmMain->findChild<QAction*>(QStringLiteral("actDiario"))->trigger();
        QVERIFY(frmMain->findChildren<TfrmFiltroDiario*>().isEmpty());
        QCOMPARE(frmMain->findChildren<TfrmDiario*>().size(), antes + 1);
        QPointer<TfrmDiario> cancelado = frmDiario.data();
        QVERIFY(cancelado && !cancelado->isVisible() && !cancelado->trsDiario->isActive());

        QString titulo;
        QStringList lineas;
        whenModal([&](QDialog* dialog) {
            auto* filtro = qobject_cast<TfrmFiltroDiario*>(dialog);
            if (!filtro)
                return;
            whenModal(
                [&](QDialog* shown) {
                    auto* window = qobject_cast<TfrmDiario*>(shown);
                    if (!window)
                        return;
                    titulo = window->windowTitle();
                    lineas = diario(*window);
                    shown->resize(1000, 700);
                    savedGrab(shown, QStringLiteral("diario-1024x768"));
                    window->actExpandirTodo->trigger();
                    shown->resize(1900, 1040);
                    savedGrab(shown, QStringLiteral("diario-1920x1080"));
                    QTest::keyClick(shown, Qt::Key_F12);
                },
                dialog);
            filtro->gbxAsientos->chkFiltrarNumero->click();
            filtro->gbxAsientos->edtNumeroDesde->setValue(2);
            QTest::mouseClick(filtro->btnConfirmar, Qt::LeftButton);
        });
        frmMain->findChild<QAction*>(QStringLiteral("actDiario"))->trigger();
        QCOMPARE(titulo, QStringLiteral("Diario"));
        QCOMPARE(lineas, entrada2 + entrada3 + entrada4);
        QVERIFY(frmMain->findChildren<TfrmFiltroDiario*>().isEmpty());
        QTRY_COMPARE(frmMain->findChildren<TfrmDiario*>().size(), antes + 1);
        delete cancelado.data();
    }

    void exportDialogGrab() {
        TfrmDiario* window = abrir();
        auto* exportacion = window->frmExportacion.data();
        exportacion->pagFormatos->setCurrentWidget(exportacion->tabTexto);
        exportacion->show();
        QVERIFY(QTest::qWaitForWindowExposed(exportacion));
        savedGrab(exportacion, QStringLiteral("diario-exportacion"));
        auto* d = qobject_cast<TfrmDiarioExportacion*>(exportacion);
        QVERIFY(d->spnFilas->isVisible());
        const QRect nombre(d->edtGuardarEn->mapTo(d, QPoint()), d->edtGuardarEn->size());
        const QRect filas(d->spnFilas->mapTo(d, QPoint()), d->spnFilas->size());
        const QRect etiqueta(d->etiFilas->mapTo(d, QPoint()), d->etiFilas->size());
        QVERIFY(!filas.intersects(nombre));
        QVERIFY(!etiqueta.intersects(nombre));
        QVERIFY(d->etiFilas->sizeHint().width() <= d->etiFilas->width());
        exportacion->hide();
    }
};

MARVESTA_TEST_MAIN(tst_Diario)
#include "tst_Diario.moc"
