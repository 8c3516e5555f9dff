/*
 * Tests the pure account rules in cuentas: padding a typed code with zeros up to the chart's code
 * length, cutting a parent code's trailing zeros down to a prefix, and the values a new account
 * takes from the selected one. Each data-driven test pairs a _data method that builds rows with a
 * slot that fetches the columns by the same names. Recordar is given a lookup callback that counts
 * its calls, so the tests also check when a parent's code is read.
 */
#include "accounting/masterdata/ReglasCuenta.h"

#include <QtTest>

using cuentas::CuentaSeleccionada;
using cuentas::ValoresCuentaNueva;

// The code completion of the account editor and the starting values of a new account.
class tst_ReglasCuenta : public QObject {
    Q_OBJECT

private slots:
    // Rows trace CompletarCodigo. "1101" at length 6 gains two zeros and becomes "110100", and
    // empty text becomes all zeros. Text that is already at the length, or longer, comes back as
    // typed and is never cut.
    void completarCodigo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("longitud");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("short code padded") << "1101" << 6 << "110100";
        QTest::newRow("empty becomes zeros") << "" << 6 << "000000";
        QTest::newRow("exact length kept") << "110100" << 6 << "110100";
        QTest::newRow("longer kept as typed") << "1101001" << 6 << "1101001";
        QTest::newRow("length 2") << "3" << 2 << "30";
        QTest::newRow("length 8") << "12" << 8 << "12000000";
    }
    void completarCodigo() {
        QFETCH(QString, texto);
        QFETCH(int, longitud);
        QFETCH(QString, codigo);
        // QFETCH names and types must match the addColumn calls exactly, or the fetch fails at run
        // time.
        QCOMPARE(cuentas::CompletarCodigo(texto, longitud), codigo);
    }

    // Only trailing zeros are cut, so "101000" becomes "101" and its inner zero stays. An all-zero
    // code and an empty code both leave an empty prefix.
    void prefijoCodigo_data() {
        QTest::addColumn<QString>("padre");
        QTest::addColumn<QString>("prefijo");
        QTest::newRow("two trailing zeros") << "110100"
                                            << "1101";
        QTest::newRow("five trailing zeros") << "100000"
                                             << "1";
        QTest::newRow("inner zeros stay") << "101000"
                                          << "101";
        QTest::newRow("no zeros") << "123456"
                                  << "123456";
        QTest::newRow("only zeros") << "000000"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void prefijoCodigo() {
        QFETCH(QString, padre);
        QFETCH(QString, prefijo);
        QCOMPARE(cuentas::PrefijoCodigo(padre), prefijo);
    }

    // With no selected account, Recordar remembers nothing, leaves parent and chapter null and
    // gives an empty starting code. It must not call the lookup at all.
    void nothingRememberedFromAnEmptyChart() {
        int lookups = 0;
        const ValoresCuentaNueva valores =
            ValoresCuentaNueva::Recordar(std::nullopt, [&](const db::Value&) {
                ++lookups;
                return QString();
            });
        QVERIFY(!valores.hay);
        QVERIFY(valores.padre.isNull());
        QVERIFY(valores.capitulo.isNull());
        QCOMPARE(valores.CodigoInicial(), QString());
        QCOMPARE(lookups, 0);
    }

    // Padre 0 stands for no parent, and lecturas is how many times the lookup may run. A
    // summarising selection becomes the parent itself, and its own code "110000" gives "11". A
    // postable one takes its parent, whose code "110300" is looked up once and gives "1103".
    void recordar_data() {
        QTest::addColumn<bool>("imputable");
        QTest::addColumn<int>("padre"); // 0: none
        QTest::addColumn<int>("padreEsperado");
        QTest::addColumn<QString>("codigoInicial");
        QTest::addColumn<int>("lecturas");
        QTest::newRow("summarising: itself, own code") << false << 1 << 2 << "11" << 0;
        QTest::newRow("postable: its parent, parent's code") << true << 6 << 6 << "1103" << 1;
        QTest::newRow("postable top level: no parent, no code") << true << 0 << 0 << "" << 0;
        QTest::newRow("summarising top level: itself") << false << 0 << 2 << "11" << 0;
    }
    void recordar() {
        QFETCH(bool, imputable);
        QFETCH(int, padre);
        QFETCH(int, padreEsperado);
        QFETCH(QString, codigoInicial);
        QFETCH(int, lecturas);
        // The selected account is id 2, code 110000, chapter 1, usual balance 2.
        const CuentaSeleccionada seleccionada{
            2, QStringLiteral("110000"), imputable, padre ? db::Value(padre) : db::Value(), 1, 2};
        // Counts lookup calls, checked against lecturas.
        int leidas = 0;
        const ValoresCuentaNueva valores =
            ValoresCuentaNueva::Recordar(seleccionada, [&](const db::Value& id) {
                ++leidas;
                // Only id 6 has a known code. Any other id gives "?", so a lookup of the wrong
                // account shows up in CodigoInicial.
                return id.toInt() == 6 ? QStringLiteral("110300") : QStringLiteral("?");
            });
        QVERIFY(valores.hay);
        QCOMPARE(valores.padre, padreEsperado ? db::Value(padreEsperado) : db::Value());
        QCOMPARE(valores.CodigoInicial(), codigoInicial);
        // Chapter and usual balance are copied from the selection in every row, whatever the
        // parent rule chose.
        QCOMPARE(valores.capitulo, db::Value(1));
        QCOMPARE(valores.saldoHabitual, db::Value(2));
        QCOMPARE(leidas, lecturas);
    }
};

QTEST_GUILESS_MAIN(tst_ReglasCuenta)
#include "tst_ReglasCuenta.moc"
