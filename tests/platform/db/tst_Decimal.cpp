/*
 * Tests db::Decimal, a fixed-point number held as 64-bit integer units with a scale, and
 * DecimalFormat, which renders it with a pattern. Parsing keeps the number of places written and
 * uses the point by default. Passing a scale and a separator fixes both. Comparison and arithmetic
 * work across different scales. Overflow of the units throws DecimalOverflow instead of wrapping.
 * Rescaling and formatting round half away from zero.
 */
#include "platform/db/Decimal.h"

#include <QTest>

using db::Decimal;
using db::DecimalFormat;

class tst_Decimal : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseWithAnotherSeparator_data();
    void parseWithAnotherSeparator();
    void format_data();
    void format();
    void millionDimesAreExact();
    void comparesAcrossScales();
    void overflowIsAnError();
    void rescaleRoundsHalfAwayFromZero_data();
    void rescaleRoundsHalfAwayFromZero();
};

void tst_Decimal::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("plain");
    QTest::newRow("integer") << "7" << true << "7";
    // The trailing zero is kept, because the scale comes from the digits written, not from the
    // value.
    QTest::newRow("places kept") << "1234.50" << true << "1234.50";
    QTest::newRow("negative") << "-0.25" << true << "-0.25";
    // A leading plus is accepted but not reproduced by toString.
    QTest::newRow("plus sign") << "+3.1" << true << "3.1";
    QTest::newRow("leading point") << ".5" << true << "0.5";
    QTest::newRow("blank around") << "  12.00 " << true << "12.00";
    // With the default separator only the point is accepted, so "1,5" is refused.
    QTest::newRow("comma") << "1,5" << false << "";
    QTest::newRow("two points") << "1.2.3" << false << "";
    QTest::newRow("letters") << "12a" << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("sign only") << "-" << false << "";
    // Twenty nines exceed the int64 range, so parse refuses the text instead of wrapping.
    QTest::newRow("beyond 64 bits") << "99999999999999999999" << false << "";
}

void tst_Decimal::parse() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, plain);
    const auto value = Decimal::parse(text);
    QCOMPARE(value.has_value(), valid);
    // Only a successful parse is dereferenced, since the optional is empty otherwise.
    if (valid)
        QCOMPARE(value->toString(), plain);
}

void tst_Decimal::parseWithAnotherSeparator_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // empty: refused
    // With scale 2 and a comma separator, "12,5" is widened to 12.50, and toString still writes a
    // point.
    QTest::newRow("decimal comma") << "12,5"
                                   << "12.50";
    QTest::newRow("whole") << "7"
                           << "7.00";
    QTest::newRow("negative") << "-0,25"
                              << "-0.25";
    QTest::newRow("point refused") << "12.5"
                                   << "";
    // No grouping separator is accepted when parsing, so "1.000,00" is refused.
    QTest::newRow("thousands separator") << "1.000,00"
                                         << "";
    QTest::newRow("two commas") << "1,2,3"
                                << "";
}

void tst_Decimal::parseWithAnotherSeparator() {
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // The second argument sets the scale, so every accepted value has two places, even the whole
    // 7.
    const auto value = Decimal::parse(text, 2, u',');
    QCOMPARE(value.has_value(), !plain.isEmpty());
    if (value)
        QCOMPARE(value->toString(), plain);
}

void tst_Decimal::format_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // The pattern writes ',' for grouping and '.' for the point, and the part after ';' formats
    // negatives. The constructor's arguments render these as a decimal comma and a grouping point.
    const QString money = QStringLiteral(",0.00;-,0.00");
    QTest::newRow("grouped") << "1234567.5" << money << "1.234.567,50";
    QTest::newRow("negative section") << "-1234.5" << money << "-1.234,50";
    QTest::newRow("zero") << "0" << money << "0,00";
    QTest::newRow("below a thousand") << "999.99" << money << "999,99";
    // 0.005 at two places is exactly half a cent, and it rounds away from zero to 0,01.
    QTest::newRow("rounds half up") << "0.005" << money << "0,01";
    QTest::newRow("rounds half away below zero") << "-0.005" << money << "-0,01";
    QTest::newRow("rounds down") << "2.344" << money << "2,34";
    // 2147483648 units is one more than the int32 maximum, so this row fails if the sum is held in
    // 32 bits.
    QTest::newRow("sum past 32 bits") << "21474836.48" << money << "21.474.836,48";
    // Without a negative section, a minus sign is still written before the positive format.
    QTest::newRow("no negative section") << "-5"
                                         << ",0.00"
                                         << "-5,00";
    QTest::newRow("ungrouped") << "1234.5"
                               << "0.00"
                               << "1234,50";
    // "#,##0" has no places, so 1234.5 rounds half away from zero to 1235 and is then grouped as
    // 1.235.
    QTest::newRow("integer pattern") << "1234.5"
                                     << "#,##0"
                                     << "1.235";
    // -0.001 rounds to zero, and no minus sign is written for a zero result.
    QTest::newRow("negative rounding to zero") << "-0.001" << money << "0,00";
}

void tst_Decimal::format() {
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const DecimalFormat format(pattern, u',', u'.');
    // parse is dereferenced unchecked, which relies on every row holding valid text.
    QCOMPARE(format.format(*Decimal::parse(value)), expected);
}

void tst_Decimal::millionDimesAreExact() {
    const Decimal dime = *Decimal::parse(u"0.10");
    // The sum has scale 2 like the dime, so each of the million additions is exact integer
    // addition of 10 units.
    Decimal sum = Decimal::fromInteger(0, 2);
    for (int i = 0; i < 1000000; ++i)
        sum += dime;
    QCOMPARE(sum.toString(), QStringLiteral("100000.00"));
    // A sum with two places compares equal to a whole number given without a scale, showing that
    // equality is by value.
    QCOMPARE(sum, Decimal::fromInteger(100000));
}

void tst_Decimal::comparesAcrossScales() {
    // Equality compares value, not scale, so 1.5 equals 1.50.
    QCOMPARE(*Decimal::parse(u"1.5"), *Decimal::parse(u"1.50"));
    QVERIFY(*Decimal::parse(u"1.49") < *Decimal::parse(u"1.5"));
    QVERIFY(*Decimal::parse(u"-2") < *Decimal::parse(u"-1.99"));
    // The sum takes the larger scale: 1.25 + 0.50 = 1.75.
    QCOMPARE((*Decimal::parse(u"1.25") + *Decimal::parse(u"0.5")).toString(),
             QStringLiteral("1.75"));
    QCOMPARE((*Decimal::parse(u"1") - *Decimal::parse(u"2.5")).toString(), QStringLiteral("-1.5"));
}

void tst_Decimal::overflowIsAnError() {
    // The int64 maximum as units at scale 2 is the largest value that scale can hold.
    const Decimal big = Decimal::fromUnits(std::numeric_limits<std::int64_t>::max(), 2);
    QVERIFY_THROWS_EXCEPTION(db::DecimalOverflow, big + Decimal::fromUnits(1, 2));
    // Rescaling to 4 places multiplies the units by 100, which overflows.
    QVERIFY_THROWS_EXCEPTION(db::DecimalOverflow, big.rescaled(4));
    // One at scale 19 needs 10^19 units, which is above the int64 maximum of about 9.22×10^18.
    QVERIFY_THROWS_EXCEPTION(db::DecimalOverflow, Decimal::fromInteger(1, 19));
    // Negating the int64 minimum has no positive counterpart in 64 bits.
    QVERIFY_THROWS_EXCEPTION(db::DecimalOverflow,
                             -Decimal::fromUnits(std::numeric_limits<std::int64_t>::min(), 0));
}

void tst_Decimal::rescaleRoundsHalfAwayFromZero_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half up") << "2.345" << 2 << "2.35";
    // -2.345 rounds to -2.35, away from zero, not toward positive infinity.
    QTest::newRow("half down side") << "-2.345" << 2 << "-2.35";
    QTest::newRow("below half") << "2.3449" << 2 << "2.34";
    QTest::newRow("to integer") << "2.5" << 0 << "3";
    // Rescaling to more places only appends zeros and needs no rounding.
    QTest::newRow("more places") << "2.5" << 3 << "2.500";
}

void tst_Decimal::rescaleRoundsHalfAwayFromZero() {
    QFETCH(QString, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    QCOMPARE(Decimal::parse(value)->rescaled(scale).toString(), expected);
}

QTEST_GUILESS_MAIN(tst_Decimal)
#include "tst_Decimal.moc"
