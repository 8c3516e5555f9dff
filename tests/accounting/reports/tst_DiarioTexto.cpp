#include "accounting/reports/DiarioTexto.h"
#include "platform/report/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using diario::FilaDiario;
using diario::TPaginasDiario;

namespace {

const QLocale regional(QLocale::Spanish, QLocale::Argentina);
const diario::EncabezadoDiario encabezado{QStringLiteral("Comercial del Sur S.A."),
                                          QStringLiteral("Ejercicio 2026")};

std::optional<db::Decimal> importe(const char* text) {
    return db::Decimal::parse(QString::fromLatin1(text), 2);
}

// An entry's lines: account code and name, legend, debit, credit ("" for null).
struct Linea {
    const char* codigo;
    const char* cuenta;
    const char* leyenda;
    const char* debe;
    const char* haber;
};

// Journals are written as entries of lines; entry n has number n, id 100 + n, the date
// 2 January 2026 + n days and a concept of its own.
class Diario {
public:
    Diario& asiento(const QString& concepto, std::initializer_list<Linea> lineas) {
        ++m_numero;
        for (const Linea& l : lineas) {
            FilaDiario f;
            f.RefAsiento = 100 + m_numero;
            f.Numero = m_numero;
            f.Fecha = QDate(2026, 1, 1).addDays(m_numero);
            f.Concepto = concepto;
            f.Codigo = QString::fromUtf8(l.codigo);
            f.Cuenta = QString::fromUtf8(l.cuenta);
            f.Leyenda = QString::fromUtf8(l.leyenda);
            f.Debe = *l.debe ? importe(l.debe) : std::nullopt;
            f.Haber = *l.haber ? importe(l.haber) : std::nullopt;
            m_filas.append(f);
        }
        return *this;
    }
    // An entry of n lines alternating debit and credit.
    Diario& asiento(int n) {
        ++m_numero;
        for (int i = 0; i < n; ++i) {
            FilaDiario f;
            f.RefAsiento = 100 + m_numero;
            f.Numero = m_numero;
            f.Fecha = QDate(2026, 1, 1).addDays(m_numero);
            f.Concepto = QStringLiteral("Asiento %1").arg(m_numero);
            f.Codigo = i % 2 ? QStringLiteral("110100") : QStringLiteral("410000");
            f.Cuenta = i % 2 ? QStringLiteral("Caja") : QStringLiteral("Ventas");
            f.Leyenda = QStringLiteral("Línea %1").arg(i + 1);
            (i % 2 ? f.Haber : f.Debe) = db::Decimal::fromUnits(1000 * (i + 1) + m_numero, 2);
            m_filas.append(f);
        }
        return *this;
    }
    const QList<FilaDiario>& filas() const { return m_filas; }

private:
    int m_numero = 0;
    QList<FilaDiario> m_filas;
};

// The file's bytes: every line followed by CR LF, as the export writes them.
QByteArray texto(const QList<FilaDiario>& filas, int paginaFilas,
                 const diario::EncabezadoDiario& e = encabezado) {
    QByteArray out;
    TPaginasDiario paginas(paginaFilas, e, regional, [&out](QByteArrayView linea) {
        out += linea;
        out += "\r\n";
    });
    for (const FilaDiario& f : filas)
        paginas.Agregar(f);
    paginas.Terminar();
    return out;
}

QList<QByteArray> lineas(const QByteArray& text) {
    QList<QByteArray> out = text.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray& l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

// Counted lines of each page: a page starts at a rule of '=' that is followed by the
// company's line; the two empty lines before the header of a later page are not counted.
QList<int> lineasPorPagina(const QByteArray& text) {
    const QList<QByteArray> ls = lineas(text);
    const QByteArray igual(96, '=');
    QList<int> pages;
    int start = -1;
    for (int i = 0; i + 1 < ls.size(); ++i) {
        if (ls[i] == igual && ls[i + 1].trimmed() == "Comercial del Sur S.A.") {
            if (start >= 0)
                pages.append(i - start - 2);
            start = i;
        }
    }
    if (start >= 0)
        pages.append(int(ls.size()) - start);
    return pages;
}

QString referencia(const QString& name) {
    return QStringLiteral(MARVESTA_TEST_DATA_DIR "/accounting/reports/DiarioTexto/") + name;
}

// Compares with the reviewed file; a difference leaves the text written beside the
// build for review.
bool igualAReferencia(const QByteArray& text, const QString& name) {
    QFile file(referencia(name));
    if (file.open(QIODevice::ReadOnly) && file.readAll() == text)
        return true;
    QDir().mkpath(QStringLiteral("DiarioTexto"));
    QFile actual(QStringLiteral("DiarioTexto/") + name);
    if (actual.open(QIODevice::WriteOnly))
        actual.write(text);
    qWarning().noquote() << "differs from" << file.fileName() << "; written to"
                         << QFileInfo(actual).absoluteFilePath();
    return false;
}

Diario ejemplo() {
    Diario d;
    d.asiento(QStringLiteral("Venta al contado"),
              {{"110100", "Caja", "Cobro factura 0001", "1234.5", ""},
               {"110200", "Banco Nación", "Depósito", "100", ""},
               {"410000", "Ventas", "Factura 0001", "", "1334.5"}});
    return d;
}

} // namespace

class tst_DiarioTexto : public QObject {
    Q_OBJECT

private slots:
    // The reviewed files, byte for byte.
    void referenceFiles_data() {
        QTest::addColumn<QList<FilaDiario>>("filas");
        QTest::addColumn<int>("filas_pagina");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QList<int>>("paginas");

        // One entry of three lines on pages of 30: the header, the entry's line, an empty
        // line, its lines, an empty line, a '-' rule, 16 empty lines and the closing rule.
        QTest::newRow("worked example")
            << ejemplo().filas() << 30 << "ejemplo.txt" << QList<int>{30};
        QTest::newRow("empty journal")
            << QList<FilaDiario>{} << 30 << "vacio.txt" << QList<int>{30};
        // Entry 3 runs over to page 2; entry 5 has no room left on page 2 and begins right
        // after page 3's header, with the rule above it; later pages begin with the two
        // uncounted empty lines.
        QTest::newRow("several pages")
            << Diario().asiento(4).asiento(6).asiento(15).asiento(3).asiento(8).asiento(2).filas()
            << 30 << "varias-paginas.txt" << QList<int>{30, 30, 30};
        // After the last line exactly two counted lines are left: no room for the empty
        // line and the '-' rule and the closing rule, so only the closing rule comes.
        QTest::newRow("two lines left at the end")
            << Diario().asiento(3).asiento(13).filas() << 30 << "borde-final.txt" << QList<int>{30};
        // Entry 2 would start at 25 counted lines: its block and first line would fill the
        // page and leave the closing rule over, so it starts the next page.
        QTest::newRow("entry at five lines from the end")
            << Diario().asiento(17).asiento(2).filas() << 30 << "borde-asiento.txt"
            << QList<int>{30, 30};
        // 1.234,50 right-aligned in 12, a null credit as 13 blanks, and a 13-character
        // negative debit written whole, pushing the credit one place to the right.
        QTest::newRow("amounts")
            << Diario()
                   .asiento(QStringLiteral("Ajustes"),
                            {{"110100", "Caja", "Debe con miles", "1234.5", ""},
                             {"110200", "Banco", "Debe negativo", "-9999999.99", "12.34"},
                             {"410000", "Ventas", "Haber grande", "", "9999999.99"},
                             {"1101", "Cuenta con nombre de treinta c",
                              "Leyenda de treinta caracteres.", "0", "-0.01"}})
                   .filas()
            << 30 << "importes.txt" << QList<int>{30};
        // Two hundred lines a page; entry 3 runs over to page 2.
        QTest::newRow("largest page") << Diario().asiento(60).asiento(90).asiento(40).filas() << 200
                                      << "200-filas.txt" << QList<int>{200, 200};
    }
    void referenceFiles() {
        QFETCH(QList<FilaDiario>, filas);
        QFETCH(int, filas_pagina);
        QFETCH(QString, archivo);
        QFETCH(QList<int>, paginas);
        const QByteArray text = texto(filas, filas_pagina);
        QCOMPARE(lineasPorPagina(text), paginas);
        for (const QByteArray& l : lineas(text))
            QVERIFY2(l.size() <= 97, l.constData()); // only an over-long amount passes 96
        QVERIFY(text.endsWith("\r\n"));
        QCOMPARE(text.count("\r\n"), text.count('\n'));
        QVERIFY(igualAReferencia(text, archivo));
    }

    // However the entries fall, every page holds exactly the chosen number of counted lines
    // and every line is written once, in order.
    void everyPageHoldsItsLines_data() {
        QTest::addColumn<int>("filas_pagina");
        QTest::addColumn<quint32>("semilla");
        for (int f : {30, 31, 32, 33, 37, 64, 200})
            for (quint32 s = 1; s <= 12; ++s)
                QTest::addRow("%d lines, journal %u", f, s) << f << s;
    }
    void everyPageHoldsItsLines() {
        QFETCH(int, filas_pagina);
        QFETCH(quint32, semilla);
        QRandomGenerator random(semilla);
        Diario d;
        const int entries = random.bounded(1, 120);
        for (int e = 0; e < entries; ++e)
            d.asiento(random.bounded(1, filas_pagina));
        const QByteArray text = texto(d.filas(), filas_pagina);
        const QList<int> pages = lineasPorPagina(text);
        QVERIFY(!pages.isEmpty());
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY2(pages[p] == filas_pagina,
                     qPrintable(QStringLiteral("page %1 has %2").arg(p + 1).arg(pages[p])));
        int written = 0;
        for (const QByteArray& l : lineas(text))
            written += l.startsWith(" 410000  ") || l.startsWith(" 110100  ") ? 1 : 0;
        QCOMPARE(written, int(d.filas().size()));
    }

    // Spanish text goes as single bytes of Windows-1252, which iconv reads back as the same
    // text; what the code page cannot hold becomes '?'. Widths count characters.
    void codePage() {
        Diario d;
        d.asiento(QStringLiteral("¿Asiento de apertura del año?"),
                  {{"110100", "Depósitos en tránsito", "Señas recibidas", "10", ""},
                   {"300000", "Capital", "Ajuste → cierre", "", "10"}});
        const QByteArray text = texto(
            d.filas(), 30, {QStringLiteral("Compañía Andina S.A."), QStringLiteral("Año 2026")});
        const QList<QByteArray> ls = lineas(text);

        QCOMPARE(ls[1], QByteArray(38, ' ') +
                            "Compa\xF1\xED"
                            "a Andina S.A." +
                            QByteArray(38, ' '));
        QCOMPARE(ls[2].left(41), " A\xF1o 2026" + QByteArray(32, ' '));
        QCOMPARE(ls[2].size(), 95);
        QCOMPARE(ls[6], "     1              02/01/2026               \xBF"
                        "Asiento de apertura del a\xF1o?");
        QCOMPARE(ls[8].left(71), " 110100  Dep\xF3sitos en tr\xE1nsito          Se\xF1"
                                 "as recibidas                ");
        QCOMPARE(ls[9].mid(40, 31), "Ajuste ? cierre" + QByteArray(16, ' '));
        for (const QByteArray& l : ls)
            QVERIFY(l.size() == 0 || l.size() == 95 || l.size() == 96 || l.startsWith("     1"));

        // An accent stored as its own mark is one letter; the typographic signs of the code
        // page keep their bytes; a character beyond the first plane is one '?'.
        QCOMPARE(report::toWindows1252(u"Depo\u0301sito"), QByteArray("Dep\xF3sito"));
        QCOMPARE(report::toWindows1252(u"\u20AC 5 \u2013 \u201Cok\u201D"),
                 QByteArray("\x80 5 \x96 \x93ok\x94"));
        QCOMPARE(report::toWindows1252(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                         "b")),
                 QByteArray("a?b"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("diario.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"),
                    {QStringLiteral("-f"), QStringLiteral("WINDOWS-1252"), QStringLiteral("-t"),
                     QStringLiteral("UTF-8"), file.fileName()});
        QVERIFY2(iconv.waitForFinished(30000) && iconv.exitCode() == 0,
                 iconv.readAllStandardError().constData());
        const QString back = QString::fromUtf8(iconv.readAllStandardOutput());
        QVERIFY(back.contains(QStringLiteral("¿Asiento de apertura del año?")));
        QVERIFY(back.contains(QStringLiteral("Depósitos en tránsito")));
        QVERIFY(back.contains(QStringLiteral("Señas recibidas")));
        QVERIFY(back.contains(QStringLiteral("Ajuste ? cierre")));
        QVERIFY(back.contains(QStringLiteral("Compañía Andina S.A.")));
    }
};

QTEST_APPLESS_MAIN(tst_DiarioTexto)
#include "tst_DiarioTexto.moc"
