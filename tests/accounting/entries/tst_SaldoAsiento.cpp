// What the entry editor decides about amounts: the balance, the template lines left
// without amount, and the amounts a line may hold.

#include "accounting/entries/SaldoAsiento.h"

#include <QtTest>

namespace {

// Turns the test text into a two-decimal amount; empty text gives a null value, never a zero.
db::Value amount(const QString& text) {
    if (text.isEmpty())
        return {};
    return db::Value(*db::Decimal::parse(text, 2));
}

} // namespace

// Checks the entry editor's amount rules as plain functions, with no window and no database.
class tst_SaldoAsiento : public QObject {
    Q_OBJECT

private slots:
    // Each line reads as "debe/haber", with the balance being debits minus credits shown to four
    // decimals. For example, "100/" and "/60" give 100 - 60 = 40.0000.
    void theBalanceOfTheLines_data() {
        QTest::addColumn<QStringList>("lines"); // "debe/haber", empty for null
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("balanced");
        QTest::newRow("no lines") << QStringList{} << "0.0000" << true;
        QTest::newRow("debit 100, credit 60") << QStringList{"100/", "/60"} << "40.0000" << false;
        QTest::newRow("credits beyond the debits")
            << QStringList{"10/", "/30.5"} << "-20.5000" << false;
        QTest::newRow("a line with neither counts zero")
            << QStringList{"5/", "/5", "/"} << "0.0000" << true;
        QTest::newRow("a line with both counts for neither side")
            << QStringList{"7/", "/7", "3/9"} << "0.0000" << true;
        // A thousand additions of 0.01 must come to exactly 10.0000, so the sum cannot drift.
        QTest::newRow("cents over many lines exact")
            << QStringList(1000, QStringLiteral("0.01/")) << "10.0000" << false;
        // 9999999.99 is the largest amount a line may hold. Two of them sum to 19999999.98, above
        // that limit, yet the balance still comes out exactly zero.
        QTest::newRow("the largest amounts")
            << QStringList{"9999999.99/", "9999999.99/", "/19999999.98"} << "0.0000" << true;
    }
    void theBalanceOfTheLines() {
        QFETCH(QStringList, lines);
        QFETCH(QString, balance);
        QFETCH(bool, balanced);
        asientos::SaldoAsiento saldo;
        for (const QString& line : lines)
            saldo.Agregar(amount(line.section(u'/', 0, 0)), amount(line.section(u'/', 1, 1)));
        QCOMPARE(saldo.Valor().toString(), balance);
        QCOMPARE(saldo.Saldado(), balanced);
    }

    // A line is purged only when one side is exactly 0 and the other is null. A 0 beside a real
    // amount, an amount alone, or two nulls are kept.
    void templateLinesWithoutAmount_data() {
        QTest::addColumn<QString>("debe");
        QTest::addColumn<QString>("haber");
        QTest::addColumn<bool>("purged");
        QTest::newRow("0 in Debe") << "0"
                                   << "" << true;
        QTest::newRow("0 in Haber") << ""
                                    << "0" << true;
        QTest::newRow("an amount typed over the 0") << "12.50"
                                                    << "" << false;
        QTest::newRow("0 beside a real amount on the other side") << "0"
                                                                  << "40" << false;
        QTest::newRow("a real amount beside a 0") << "40"
                                                  << "0" << false;
        QTest::newRow("neither") << ""
                                 << "" << false;
    }
    void templateLinesWithoutAmount() {
        QFETCH(QString, debe);
        QFETCH(QString, haber);
        QFETCH(bool, purged);
        QCOMPARE(asientos::LineaDeModeloSinImporte(amount(debe), amount(haber)), purged);
    }

    void amountsALineMayHold_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // Amounts are typed with a decimal comma. Refused values must start with the message
        // naming their column and the limit of 9.999.999,99.
        QTest::newRow("the largest") << "Debe"
                                     << "9999999,99" << false;
        QTest::newRow("one cent more") << "Debe"
                                       << "10000000,00" << true;
        // The limit stays at 9999999,99 even where a 32-bit count of cents could still hold the
        // value.
        QTest::newRow("what 32 bits would still hold") << "Haber"
                                                       << "21474836,47" << true;
        QTest::newRow("the most negative") << "Haber"
                                           << "-9999999,99" << false;
        QTest::newRow("below it") << "Haber"
                                  << "-10000000" << true;
        // Text that is not a number gets no range message here.
        QTest::newRow("not a number is the grid's to refuse") << "Debe"
                                                              << "12a" << false;
    }
    void amountsALineMayHold() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        // An empty message means the amount is accepted.
        const QString message = asientos::ImporteFueraDeRango(column, typed);
        QCOMPARE(!message.isEmpty(), refused);
        if (refused)
            QVERIFY(message.startsWith(
                QStringLiteral("El importe del %1 no puede superar 9.999.999,99").arg(column)));
    }

    void oneSideOnly() {
        QVERIFY(asientos::ImporteEnAmbosLados(amount("1"), amount("")).isEmpty());
        QVERIFY(asientos::ImporteEnAmbosLados(amount(""), amount("")).isEmpty());
        // A 0 counts as an amount here, so 1 beside 0 is reported as both sides at once, while 1
        // beside null is not.
        QVERIFY(asientos::ImporteEnAmbosLados(amount("1"), amount("0"))
                    .contains(QStringLiteral("a la vez")));
    }
};

QTEST_GUILESS_MAIN(tst_SaldoAsiento)
#include "tst_SaldoAsiento.moc"
