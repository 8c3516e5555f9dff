// The database as the programs rely on it: tables, columns, keys, generators, lookup rows,
// the version row, the deletion rules and the rules the database keeps by itself.

#include "support/Isql.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// The tables and columns the programs name, as they name them: dropping or renaming one
// breaks a program. Types and nullability are read from database/schema (see Declared)
// and checked against the database made from it.
const QMap<QString, QStringList> kNamedColumns = {
    {"EMPRESAS", {"ID_EMPRESA", "NOMBRE", "REF_EJERCICIO_ACTUAL", "CUIT"}},
    {"EJERCICIOS",
     {"ID_EJERCICIO", "REF_EMPRESA", "DESCRIPCION", "FECHA_INICIO", "FECHA_FIN", "CERRADO",
      "VERIFICA_CODIGO_CUENTAS", "LONGITUD_CODIGO_CUENTAS", "VERIFICA_DIGITOS_CUENTAS"}},
    {"CENTROS_COSTOS", {"ID_CENTRO_COSTO", "REF_EJERCICIO", "DESCRIPCION"}},
    {"CUENTAS",
     {"ID_CUENTA", "REF_EJERCICIO", "REF_PADRE", "REF_CAPITULO", "CODIGO", "DESCRIPCION",
      "IMPUTABLE", "SALDO_HABITUAL", "LEYENDA_DEBE", "LEYENDA_HABER", "APERTURA_CENTRO_COSTOS",
      "AJUSTA_INFLACION", "NIVEL_AUTO"}},
    {"TIPOS_ASIENTO", {"ID_TIPO_ASIENTO", "REF_EJERCICIO", "CODIGO", "DESCRIPCION"}},
    {"ASIENTOS",
     {"ID_ASIENTO", "REF_EJERCICIO", "REF_TIPO_ASIENTO", "VALIDO", "NUMERO", "FECHA", "CONCEPTO",
      "ASIENTO_ESPECIAL"}},
    {"MOVIMIENTOS_ASIENTO",
     {"ID_MOVIMIENTO", "REF_ASIENTO", "REF_CUENTA", "LEYENDA", "DEBE", "HABER",
      "REF_CENTRO_COSTO"}},
    {"ASIENTOS_MODELO", {"ID_ASIENTO_MODELO", "REF_EJERCICIO", "REF_TIPO_ASIENTO", "CONCEPTO"}},
    {"MOVIMIENTOS_MODELO",
     {"ID_MOVIMIENTO_MODELO", "REF_ASIENTO_MODELO", "REF_CUENTA", "LEYENDA", "COLUMNA"}},
    {"LOOKUP_CAPITULOS", {"ID_CAPITULO", "DESCRIPCION"}},
    {"LOOKUP_SALDO", {"ID", "DESCRIPCION"}},
    {"LOOKUP_DEBE_HABER", {"ID", "DESCRIPCION"}},
    {"LOOKUP_ASIENTOS_ESPECIALES", {"ID_ASIENTO_ESPECIAL", "DESCRIPCION"}},
    {"VERSION_INFO",
     {"VERSION_BD", "APLICACION_MAJOR", "APLICACION_MINOR", "APLICACION_RELEASE",
      "APLICACION_BUILD"}},
    {"TMP_TIPOS_ASIENTO",
     {"ID_TMP_TIPOS_ASIENTO", "ID_TRANSACCION", "REF_TIPO_ASIENTO", "REF_EJERCICIO", "COLUMNA"}},
    {"TMP_ASIENTOS_ESPECIALES",
     {"ID_TMP_ASIENTO_ESPECIAL", "ID_TRANSACCION", "REF_ASIENTO_ESPECIAL", "COLUMNA"}},
    {"TMP_BALANCE_EVOLUTIVO",
     {"ID_TMP_BALANCE_EVOLUTIVO", "ID_TRANSACCION", "COLUMNA", "FILTRA_NUMERO", "NUMERO_DESDE",
      "NUMERO_HASTA", "FILTRA_FECHA", "FECHA_DESDE", "FECHA_HASTA", "FILTRA_TIPOS_ASIENTO",
      "TIPOS_ASIENTO_SIN_CATEGORIZAR", "FILTRA_ASIENTOS_ESPECIALES"}},
};

// Types the programs rely on whatever the SQL says: amounts as exact decimals within
// nine digits, the widths the windows limit their texts to, dates as dates, and the
// transaction stamp of work rows, which current_transaction fills.
const QMap<QString, QString> kReliedOnTypes = {
    {"MOVIMIENTOS_ASIENTO.DEBE", "NUMERIC(9,2)"},
    {"MOVIMIENTOS_ASIENTO.HABER", "NUMERIC(9,2)"},
    {"CUENTAS.CODIGO", "VARCHAR(8)"},
    {"CUENTAS.DESCRIPCION", "VARCHAR(30)"},
    {"EMPRESAS.NOMBRE", "VARCHAR(30)"},
    {"EMPRESAS.CUIT", "CHAR(13)"},
    {"EJERCICIOS.DESCRIPCION", "VARCHAR(30)"},
    {"EJERCICIOS.FECHA_INICIO", "DATE"},
    {"EJERCICIOS.FECHA_FIN", "DATE"},
    {"ASIENTOS.FECHA", "DATE"},
    {"ASIENTOS.CONCEPTO", "VARCHAR(30)"},
    {"MOVIMIENTOS_ASIENTO.LEYENDA", "VARCHAR(30)"},
    {"TMP_TIPOS_ASIENTO.ID_TRANSACCION", "BIGINT"},
    {"TMP_ASIENTOS_ESPECIALES.ID_TRANSACCION", "BIGINT"},
    {"TMP_BALANCE_EVOLUTIVO.ID_TRANSACCION", "BIGINT"},
};

// What the SQL files of database/schema declare, read as the creation step runs them (in
// name order): tables with their columns, generators and plain indexes.
struct Declared {
    // One column as declared: its normalised type and whether it may be null. Each domain is
    // stored in the same shape, and a column typed by a domain copies that entry whole.
    struct Column {
        QString type; // as the system tables name it, e.g. "NUMERIC(9,2)"
        // Stays true unless "not null" appears after the type, either on the column itself or on
        // the domain it copies.
        bool nullable = true;
    };
    // A plain index taken from a create index statement. unique is set only when the statement
    // reads create unique.
    struct Index {
        // Names are upper-cased and spaces are dropped from the column list, so "ref_ejercicio,
        // numero" becomes "REF_EJERCICIO,NUMERO", the form indexes() builds from the system
        // tables' segments.
        QString name, table, columns; // columns joined by ","
        bool unique = false;
    };
    // "transaction" only for a global temporary table whose text after its column list mentions
    // delete rows. Every other table, temporary or not, is recorded as "persistent".
    QMap<QString, QString> tables; // name -> "persistent" or "transaction"
    // Keys are upper-cased TABLE.COLUMN, the same form initTestCase uses for m_columns. A later
    // alter table add for the same name replaces the earlier entry.
    QMap<QString, Column> columns; // TABLE.COLUMN
    // Upper-cased, in the order the text declares them, and not sorted.
    QStringList generators;
    QList<Index> indexes;
};

// The text within the parenthesis that opens at open, and where it closes.
QString enclosed(const QString& sql, qsizetype open, qsizetype* close) {
    // open must be the index of the opening parenthesis itself, so the first character raises
    // depth to 1. Nested pairs such as NUMERIC(9,2) raise and lower it again, and only the
    // matching close brings it back to 0.
    int depth = 0;
    for (qsizetype i = open; i < sql.size(); ++i) {
        if (sql[i] == u'(')
            ++depth;
        else if (sql[i] == u')' && --depth == 0) {
            *close = i;
            // Both parentheses are excluded: for "t (a NUMERIC(9,2), b INTEGER)" with open at the
            // first "(", the result is "a NUMERIC(9,2), b INTEGER".
            return sql.mid(open + 1, i - open - 1);
        }
    }
    *close = sql.size();
    // With no matching close, close is set to the end of the text and the result is empty.
    return {};
}

// The items of a column list, split at the commas outside parentheses.
QStringList items(const QString& list) {
    QStringList result;
    // depth counts the parentheses still open, so the comma inside NUMERIC(9,2) stays within its
    // item.
    int depth = 0;
    QString item;
    for (const QChar c : list) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // Only a comma at depth 0 ends an item, and that comma is dropped.
        if (c == u',' && depth == 0) {
            // simplified trims each item and collapses runs of whitespace and newlines into single
            // spaces. declaredSchema relies on this when it splits items at the first space.
            result << item.simplified();
            item.clear();
        } else {
            item += c;
        }
    }
    // A trailing comma or trailing whitespace adds no empty last item. Example: "ID INTEGER NOT
    // NULL, V NUMERIC(9,2)" gives "ID INTEGER NOT NULL" and "V NUMERIC(9,2)".
    if (!item.simplified().isEmpty())
        result << item.simplified();
    return result;
}

// Joins every .sql file of the schema folder into one text, then picks statements out with regular
// expressions. Domains are read first, so that columns typed by a domain take its facts. Tables,
// added columns, generators and plain indexes follow.
Declared declaredSchema() {
    Declared declared;
    QString sql;
    // The schema folder sits beside the path the build defines as MARVESTA_CREATE_DATABASE.
    const QDir folder(QFileInfo(QStringLiteral(MARVESTA_CREATE_DATABASE))
                          .dir()
                          .filePath(QStringLiteral("schema")));
    // QDir::Name sorts the files by name. Each file is followed by a newline, so a line comment on
    // its last line ends before the next file begins.
    for (const QString& name :
         folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // A file that cannot be opened is skipped without any message.
        if (file.open(QIODevice::ReadOnly))
            sql += QString::fromUtf8(file.readAll()) + u'\n';
    }
    // Line comments are removed before any pattern runs, so text inside them is never taken for a
    // statement.
    sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    // Keywords may be written in any case. Every captured name is upper-cased to match the system
    // tables.
    const auto options = QRegularExpression::CaseInsensitiveOption;

    // Filled before any table is read. The column lambda below captures it by reference and so
    // sees every domain found so far.
    QMap<QString, Declared::Column> domains;
    // Splits a definition into its type and the rest. The type is a word with an optional
    // parenthesis of digits, commas and spaces: "numeric(9, 2) not null default 0" gives
    // "numeric(9, 2)" and " not null default 0".
    const QRegularExpression typeAndRest(QStringLiteral("^(\\w+(?:\\s*\\([\\d\\s,]+\\))?)(.*)$"),
                                         options | QRegularExpression::DotMatchesEverythingOption);
    const auto column = [&](const QString& text) {
        const QRegularExpressionMatch m = typeAndRest.match(text);
        Declared::Column c;
        // Upper-casing and removing spaces turn "numeric(9, 2)" into "NUMERIC(9,2)", the spelling
        // typeName produces from the system tables.
        c.type = m.captured(1).toUpper().remove(u' ');
        // A domain name in place of a type brings the domain's type and nullability. A "not null"
        // on the column can still clear nullable, but nothing here makes a not-null domain
        // nullable again.
        if (domains.contains(c.type))
            c = domains.value(c.type);
        if (m.captured(2).contains(QLatin1String("not null"), Qt::CaseInsensitive))
            c.nullable = false;
        return c;
    };
    // Captures the domain's name and its whole definition up to the first semicolon. The
    // definition is parsed by the same lambda, so a domain built on a domain declared earlier
    // takes that domain's facts.
    const QRegularExpression domain(QStringLiteral("create\\s+domain\\s+(\\w+)\\s+as\\s+([^;]*);"),
                                    options);
    for (const QRegularExpressionMatch& m : domain.globalMatch(sql))
        domains.insert(m.captured(1).toUpper(), column(m.captured(2).simplified()));

    // The first group is non-empty only for a global temporary table. The match ends at the
    // opening parenthesis, so capturedEnd() - 1 is the position enclosed expects.
    const QRegularExpression table(
        QStringLiteral("create\\s+(global\\s+temporary\\s+)?table\\s+(\\w+)\\s*\\("), options);
    for (const QRegularExpressionMatch& m : table.globalMatch(sql)) {
        const QString name = m.captured(2).toUpper();
        qsizetype close = 0;
        const QString list = enclosed(sql, m.capturedEnd() - 1, &close);
        // The text from the closing parenthesis to the next semicolon, where a temporary table's
        // on commit clause sits.
        const QString after = sql.mid(close, sql.indexOf(u';', close) - close);
        declared.tables.insert(
            name, !m.captured(1).isEmpty() &&
                          after.contains(QLatin1String("delete rows"), Qt::CaseInsensitive)
                      ? QStringLiteral("transaction")
                      : QStringLiteral("persistent"));
        // A table-level constraint item starts with one of the five keywords checked below and is
        // skipped. Every other item is read as a column definition.
        for (const QString& item : items(list)) {
            // The first word is the column name. section(u' ', 1) below is everything after it,
            // starting with the type, which works because items() has already collapsed the
            // spaces.
            const QString first = item.section(u' ', 0, 0).toUpper();
            if (first == QLatin1String("CONSTRAINT") || first == QLatin1String("PRIMARY") ||
                first == QLatin1String("UNIQUE") || first == QLatin1String("FOREIGN") ||
                first == QLatin1String("CHECK"))
                continue;
            declared.columns.insert(name + u'.' + first, column(item.section(u' ', 1)));
        }
    }
    // Picks up columns added later by alter table. The negative lookahead leaves out alter table
    // add constraint statements.
    const QRegularExpression added(
        QStringLiteral("alter\\s+table\\s+(\\w+)\\s+add\\s+(?!constraint\\b)(\\w+)\\s+([^;]*);"),
        options);
    for (const QRegularExpressionMatch& m : added.globalMatch(sql))
        declared.columns.insert(m.captured(1).toUpper() + u'.' + m.captured(2).toUpper(),
                                column(m.captured(3).simplified()));

    // Both spellings of the statement declare an entry in the same list.
    const QRegularExpression generator(QStringLiteral("create\\s+(?:sequence|generator)\\s+(\\w+)"),
                                       options);
    for (const QRegularExpressionMatch& m : generator.globalMatch(sql))
        declared.generators << m.captured(1).toUpper();

    // Computed indexes (computed by) have no column list and are left to their own tests.
    const QRegularExpression index(
        QStringLiteral("create\\s+(unique\\s+)?(?:(?:asc|desc)\\w*\\s+)?index\\s+(\\w+)\\s+"
                       "on\\s+(\\w+)\\s*\\(([^)]*)\\)"),
        options);
    // The optional unique group decides the flag. An optional asc or desc word, with any ending,
    // may come before index. The column list runs up to its first closing parenthesis.
    for (const QRegularExpressionMatch& m : index.globalMatch(sql))
        declared.indexes.append({m.captured(2).toUpper(), m.captured(3).toUpper(),
                                 m.captured(4).toUpper().remove(u' ').simplified(),
                                 !m.captured(1).isEmpty()});
    return declared;
}

// What isql reads of one column from the system tables.
struct ColumnFacts {
    // In typeName's spelling, which declaredSchema also produces, so the two compare directly.
    QString type;
    // False when the not-null flag is set on the column or, failing that, on its domain.
    bool nullable = true;
    // True when either the column or its domain carries a default.
    bool hasDefault = false;
    // Character set 4 is UTF8. initTestCase substitutes 4 when no set is recorded, so numbers and
    // dates also count as UTF8 here.
    bool utf8 = true;
};

// Turns the type facts of the system tables into the spelling declaredSchema produces. Integer
// types with subtype 1 or 2 are NUMERIC or DECIMAL, and the stored scale is negated: type 8,
// subtype 1, precision 9, scale -2 gives "NUMERIC(9,2)". Codes not listed give "type N", which
// matches no declared type, so columns() fails on them.
QString typeName(int fieldType, int subType, int precision, int scale, int length) {
    const auto numeric = [&](const char* plain) {
        // Subtype 0 is a plain integer and keeps the name passed in. Only subtypes 1 and 2 carry
        // precision and scale.
        if (subType == 1 || subType == 2)
            return QStringLiteral("%1(%2,%3)")
                .arg(subType == 1 ? "NUMERIC" : "DECIMAL")
                .arg(precision)
                .arg(-scale);
        return QString::fromLatin1(plain);
    };
    switch (fieldType) {
    case 7:
        return numeric("SMALLINT");
    case 8:
        return numeric("INTEGER");
    case 16:
        return numeric("BIGINT");
    case 12:
        return QStringLiteral("DATE");
    case 14:
        // length is the character length, not the byte length, so a UTF8 VARCHAR(30) reads 30
        // here, as declared.
        return QStringLiteral("CHAR(%1)").arg(length);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(length);
    default:
        return QStringLiteral("type %1").arg(fieldType);
    }
}

// The generators the programs and the procedures draw keys from.
const QStringList kGenerators = {
    "GEN_EMPRESAS_ID",
    "GEN_EJERCICIOS_ID",
    "GEN_CENTROS_COSTOS_ID",
    "GEN_CUENTAS_ID",
    "GEN_TIPOS_ASIENTO_ID",
    "GEN_ASIENTOS_ID",
    "GEN_ASIENTOS_MODELO_ID",
    "GEN_MOVIMIENTOS_ASIENTO_ID",
    "GEN_MOVIMIENTOS_MODELO_ID",
    "GEN_TMP_TIPOS_ASIENTO_ID",
    "GEN_TMP_ASIENTOS_ESPECIALES_ID",
    "GEN_TMP_BALANCE_EVOLUTIVO_ID",
};

// TABLE.COLUMN -> referenced TABLE.COLUMN and what deleting the referenced row does.
const QMap<QString, QString> kReferences = {
    {"EMPRESAS.REF_EJERCICIO_ACTUAL", "EJERCICIOS.ID_EJERCICIO SET NULL"},
    {"EJERCICIOS.REF_EMPRESA", "EMPRESAS.ID_EMPRESA CASCADE"},
    {"CENTROS_COSTOS.REF_EJERCICIO", "EJERCICIOS.ID_EJERCICIO CASCADE"},
    {"CUENTAS.REF_EJERCICIO", "EJERCICIOS.ID_EJERCICIO CASCADE"},
    {"CUENTAS.REF_PADRE", "CUENTAS.ID_CUENTA CASCADE"},
    {"CUENTAS.REF_CAPITULO", "LOOKUP_CAPITULOS.ID_CAPITULO RESTRICT"},
    {"CUENTAS.SALDO_HABITUAL", "LOOKUP_SALDO.ID RESTRICT"},
    {"TIPOS_ASIENTO.REF_EJERCICIO", "EJERCICIOS.ID_EJERCICIO CASCADE"},
    {"ASIENTOS.REF_EJERCICIO", "EJERCICIOS.ID_EJERCICIO CASCADE"},
    {"ASIENTOS.REF_TIPO_ASIENTO", "TIPOS_ASIENTO.ID_TIPO_ASIENTO RESTRICT"},
    {"ASIENTOS.ASIENTO_ESPECIAL", "LOOKUP_ASIENTOS_ESPECIALES.ID_ASIENTO_ESPECIAL RESTRICT"},
    {"MOVIMIENTOS_ASIENTO.REF_ASIENTO", "ASIENTOS.ID_ASIENTO CASCADE"},
    {"MOVIMIENTOS_ASIENTO.REF_CUENTA", "CUENTAS.ID_CUENTA RESTRICT"},
    {"MOVIMIENTOS_ASIENTO.REF_CENTRO_COSTO", "CENTROS_COSTOS.ID_CENTRO_COSTO SET NULL"},
    {"ASIENTOS_MODELO.REF_EJERCICIO", "EJERCICIOS.ID_EJERCICIO CASCADE"},
    {"ASIENTOS_MODELO.REF_TIPO_ASIENTO", "TIPOS_ASIENTO.ID_TIPO_ASIENTO RESTRICT"},
    {"MOVIMIENTOS_MODELO.REF_ASIENTO_MODELO", "ASIENTOS_MODELO.ID_ASIENTO_MODELO CASCADE"},
    {"MOVIMIENTOS_MODELO.REF_CUENTA", "CUENTAS.ID_CUENTA RESTRICT"},
    {"MOVIMIENTOS_MODELO.COLUMNA", "LOOKUP_DEBE_HABER.ID RESTRICT"},
};

// One company n with one fiscal year holding a bit of everything. Keys of company n lie in
// n*100 .. n*100+99 in every table (the company itself is n). The chart:
//   n01 100000 Activo (summarising)
//     n02 110000 Caja y Bancos (summarising)
//       n03 111000 Caja                 used by the entry and the template
//       n05 112000 Banco                unused
//   n04 300000 Capital (chapter 3)      used by the entry
//   n06 200000 Pasivo (summarising)
//     n07 210000 Deudas (summarising)
//       n08 211000 Proveedores          unused
QString companySql(int n) {
    // The fiscal year's key and the base of every other key of company n. For n = 2 the year is
    // 200, the accounts are 201 to 208 and the entry is 201.
    const int year = n * 100;
    // The company starts with no current year, because REF_EJERCICIO_ACTUAL refers to EJERCICIOS.
    // The update sets it once the year exists. For n = 1 the CUIT is "20-12345671-9", thirteen
    // characters, which fits CHAR(13) for any single-digit n.
    QString sql =
        QStringLiteral(
            "insert into EMPRESAS (ID_EMPRESA, NOMBRE, REF_EJERCICIO_ACTUAL, CUIT)"
            " values (%1, 'Empresa %1', null, '20-1234567%1-9');\n"
            "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO, "
            "FECHA_FIN,"
            " CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)"
            " values (%2, %1, 'Ejercicio 2024', '2024-01-01', '2024-12-31', 0, 1, 6, 1);\n"
            "update EMPRESAS set REF_EJERCICIO_ACTUAL = %2 where ID_EMPRESA = %1;\n")
            .arg(n)
            .arg(year);
    // key and parent are offsets from year, with parent 0 meaning top level. chapter fills
    // REF_CAPITULO and postable fills IMPUTABLE.
    struct Account {
        int key;
        int parent;
        int chapter;
        const char* code;
        const char* name;
        int postable;
    };
    // Each parent comes before its children, so every REF_PADRE names a row that already exists
    // when its child is inserted.
    const Account accounts[] = {
        {1, 0, 1, "100000", "Activo", 0},  {2, 1, 1, "110000", "Caja y Bancos", 0},
        {3, 2, 1, "111000", "Caja", 1},    {5, 2, 1, "112000", "Banco", 1},
        {4, 0, 3, "300000", "Capital", 1}, {6, 0, 2, "200000", "Pasivo", 0},
        {7, 6, 2, "210000", "Deudas", 0},  {8, 7, 2, "211000", "Proveedores", 1},
    };
    // SALDO_HABITUAL is always 1 and NIVEL_AUTO always 0. levelsFollowTheTreeOnInsert checks that
    // the database replaces the 0 with each account's depth.
    for (const Account& a : accounts)
        sql +=
            QStringLiteral("insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO,"
                           " CODIGO, DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, LEYENDA_DEBE,"
                           " LEYENDA_HABER, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)"
                           " values (%1, %2, %3, %4, '%5', '%6', %7, 1, null, null, 0, 0, 0);\n")
                .arg(year + a.key)
                .arg(year)
                .arg(a.parent ? QString::number(year + a.parent) : QStringLiteral("null"))
                .arg(a.chapter)
                .arg(QLatin1String(a.code), QLatin1String(a.name))
                .arg(a.postable);
    sql +=
        QStringLiteral(
            "insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION)"
            " values (%1, %2, 1, 'Diario');\n"
            "insert into TIPOS_ASIENTO (ID_TIPO_ASIENTO, REF_EJERCICIO, CODIGO, DESCRIPCION)"
            " values (%1 + 1, %2, 2, 'Sin uso');\n"
            "insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION)"
            " values (%1, %2, 'Administración');\n"
            "insert into ASIENTOS (ID_ASIENTO, REF_EJERCICIO, REF_TIPO_ASIENTO, VALIDO, NUMERO,"
            " FECHA, CONCEPTO, ASIENTO_ESPECIAL) values (%1, %2, %1, 1, 1, '2024-02-01',"
            " 'Aporte de capital', null);\n"
            "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, "
            "DEBE,"
            " HABER) values (%1, %1, %2 + 3, 'Caja', 1500.25, null);\n"
            "insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO, REF_CUENTA, LEYENDA, "
            "DEBE,"
            " HABER) values (%1 + 1, %1, %2 + 4, 'Capital', null, 1500.25);\n"
            "insert into ASIENTOS_MODELO (ID_ASIENTO_MODELO, REF_EJERCICIO, REF_TIPO_ASIENTO,"
            " CONCEPTO) values (%1, %2, %1, 'Cobranza');\n"
            "insert into MOVIMIENTOS_MODELO (ID_MOVIMIENTO_MODELO, REF_ASIENTO_MODELO, REF_CUENTA,"
            " LEYENDA, COLUMNA) values (%1, %1, %2 + 3, null, 1);\n")
            .arg(year + 1)
            .arg(year);
    // Statements are separated by ";\n", so two companies can be concatenated into one script.
    return sql;
}

// Rows of company n, table by table, counted by the key ranges of companySql.
QMap<QString, int> companyRows(const QString& db, int n) {
    // Each table with its own key, which companyRows counts within company n's key range.
    const QList<QPair<QString, QString>> keys = {
        {"EMPRESAS", "ID_EMPRESA"},
        {"EJERCICIOS", "ID_EJERCICIO"},
        {"CENTROS_COSTOS", "ID_CENTRO_COSTO"},
        {"CUENTAS", "ID_CUENTA"},
        {"TIPOS_ASIENTO", "ID_TIPO_ASIENTO"},
        {"ASIENTOS", "ID_ASIENTO"},
        {"MOVIMIENTOS_ASIENTO", "ID_MOVIMIENTO"},
        {"ASIENTOS_MODELO", "ID_ASIENTO_MODELO"},
        {"MOVIMIENTOS_MODELO", "ID_MOVIMIENTO_MODELO"},
    };
    QStringList selects;
    for (const auto& [table, key] : keys) {
        // Only the company row has key n itself. Every other table uses n*100 to n*100+99, so for
        // n = 1 the condition is "between 100 and 199".
        const QString range =
            table == QLatin1String("EMPRESAS")
                ? QStringLiteral("= %1").arg(n)
                : QStringLiteral("between %1 and %2").arg(n * 100).arg(n * 100 + 99);
        selects << QStringLiteral("(select count(*) from %1 where %2 %3)").arg(table, key, range);
    }
    // All counts are scalar subqueries in a single select from the one-row RDB$DATABASE, so one
    // isql run returns them as one row. If no row comes back, value(0) is empty and every count
    // reads 0.
    const QStringList values =
        isqlQuery(db, "select " + selects.join(", ") + " from RDB$DATABASE;").value(0);
    QMap<QString, int> rows;
    // The positions of values follow the order of keys, which is the order of the subqueries.
    for (qsizetype i = 0; i < keys.size(); ++i)
        rows.insert(keys[i].first, values.value(i).toInt());
    return rows;
}

// What companySql(n) creates, table by table: eight accounts, two entry types, two entry lines and
// one of everything else.
const QMap<QString, int> kFullCompany = {
    {"EMPRESAS", 1},
    {"EJERCICIOS", 1},
    {"CENTROS_COSTOS", 1},
    {"CUENTAS", 8},
    {"TIPOS_ASIENTO", 2},
    {"ASIENTOS", 1},
    {"MOVIMIENTOS_ASIENTO", 2},
    {"ASIENTOS_MODELO", 1},
    {"MOVIMIENTOS_MODELO", 1},
};

int count(const QString& db, const QString& from) {
    // from is pasted after "from", so it may carry a where clause, e.g. "CUENTAS where ID_CUENTA =
    // 160".
    return isqlValue(db, "select count(*) from " + from + ";").toInt();
}

// Through a script file, so that the texts keep their accents whatever the locale.
void seed(const TestDatabase& db, const QString& sql) {
    // Any failure throws std::runtime_error carrying isql's output, instead of returning.
    const IsqlResult result = isqlRun(db.path(), sql);
    if (!result.succeeded())
        throw std::runtime_error(("cannot fill the test database: " + result.output).toStdString());
}

// A database holding companies 1 and 2 as companySql builds them.
class TwoCompanies {
public:
    // m_db is built first, then both companies are written in a single script.
    TwoCompanies() { seed(m_db, companySql(1) + companySql(2)); }
    // Each TwoCompanies owns its own TestDatabase, so a test that deletes from it leaves every
    // other database as it was.
    QString path() const { return m_db.path(); }

private:
    TestDatabase m_db;
};

// keys is a comma-separated list pasted into the in clause. The result pairs each key with its
// NIVEL_AUTO in key order, e.g. "101=0 102=1".
QString levels(const QString& db, const QString& keys) {
    QStringList result;
    for (const QStringList& row :
         isqlQuery(db, "select ID_CUENTA, NIVEL_AUTO from CUENTAS where ID_CUENTA in (" + keys +
                           ") order by ID_CUENTA;"))
        result << row.join(QLatin1Char('='));
    return result.join(QLatin1Char(' '));
}

} // namespace

// Tests read one of three kinds of database. m_fresh is a new database and is never written. Rows
// are only added to m_shared, under keys unique to each data row. A test that deletes or must
// start clean builds a TwoCompanies or TestDatabase of its own. QtTest runs each xxx_data before
// its test and calls the test once per row; initTestCase runs before all of them.
class tst_Schema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // The shape of the schema, read from the system tables.
    void tables_data();
    void tables();
    void noOtherTables();
    void columns_data();
    void columns();
    void columnsBeyondTheListAreOptional();
    void generators();
    void references_data();
    void references();
    void noOtherReferences();
    void indexes_data();
    void indexes();

    // Rows that come with every new database.
    void lookupRows_data();
    void lookupRows();
    void versionRow();

    // What deleting a row takes with it, or refuses.
    void deletingCompanyRemovesAllItsData();
    void deletingCurrentYearRemovesItsDataAndKeepsCompany();
    void deletingUsedAccountIsRefused_data();
    void deletingUsedAccountIsRefused();
    void deletingSummarisingAccountDeletesSubtree();
    void deletingHeaderRemovesItsLines_data();
    void deletingHeaderRemovesItsLines();
    void deletingUsedEntryTypeIsRefused_data();
    void deletingUsedEntryTypeIsRefused();

    // Rules the database keeps by itself.
    void levelsFollowTheTreeOnInsert();
    void levelsFollowAMovedSubtree();
    void accountCannotHangBelowItself_data();
    void accountCannotHangBelowItself();
    void generatorValuesAreNeverReused_data();
    void generatorValuesAreNeverReused();
    void amountLimits_data();
    void amountLimits();
    void spanishTextRoundTrips_data();
    void spanishTextRoundTrips();
    void yearDescriptionUniqueWithinCompany_data();
    void yearDescriptionUniqueWithinCompany();
    void yearEndsNotBeforeItStarts_data();
    void yearEndsNotBeforeItStarts();
    void workRowsBelongToTheirTransaction_data();
    void workRowsBelongToTheirTransaction();

    // The creation step.
    void creationRefusesAnExistingFile();
    void creationWorksThroughTheServer();

private:
    std::unique_ptr<TestDatabase> m_fresh; // read only: the shape and the shipped rows
    // For tests whose rows add to the data without disturbing one another.
    std::unique_ptr<TwoCompanies> m_shared;
    QHash<QString, ColumnFacts> m_columns; // TABLE.COLUMN -> facts
    Declared m_declared;                   // what database/schema declares
};

// The _data functions run after this, so they can use m_declared and m_columns.
void tst_Schema::initTestCase() {
    m_fresh = std::make_unique<TestDatabase>();
    // Seeded once for the whole run. amountLimits and spanishTextRoundTrips add rows with keys 151
    // and above, within company 1's range.
    m_shared = std::make_unique<TwoCompanies>();
    m_declared = declaredSchema();
    // Without this guard, a schema folder that yields nothing would leave columns_data with only
    // the live columns, each failing as undeclared.
    QVERIFY2(!m_declared.columns.isEmpty(), "database/schema declares no column");
    // One row per column of every table that is not a system table. The column is joined to its
    // domain in RDB$FIELDS for the type. Nullability comes from the column's own flag, falling
    // back to the domain's, with a missing flag read as 0. The default may come from either.
    const QList<QStringList> rows = isqlQuery(
        m_fresh->path(),
        "select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE,"
        " coalesce(f.RDB$FIELD_SUB_TYPE, 0), coalesce(f.RDB$FIELD_PRECISION, 0),"
        " coalesce(f.RDB$FIELD_SCALE, 0), coalesce(f.RDB$CHARACTER_LENGTH, 0),"
        " coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0),"
        " iif(rf.RDB$DEFAULT_SOURCE is null and f.RDB$DEFAULT_SOURCE is null, 0, 1),"
        " coalesce(f.RDB$CHARACTER_SET_ID, 4)"
        " from RDB$RELATION_FIELDS rf"
        " join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
        " join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME"
        " where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0;");
    for (const QStringList& row : rows) {
        // Every row must carry all nine selected values before they are indexed.
        QCOMPARE(row.size(), 9);
        ColumnFacts facts;
        facts.type = typeName(row[1].toInt(), row[2].toInt(), row[3].toInt(), row[4].toInt(),
                              row[5].toInt());
        // Flag 0, including a flag missing on both sides, means nullable.
        facts.nullable = row[6].toInt() == 0;
        facts.hasDefault = row[7].toInt() != 0;
        facts.utf8 = row[8].toInt() == 4; // UTF8
        // The key is trimmed TABLE.COLUMN, the same form as the keys of m_declared.columns and the
        // names in kNamedColumns.
        m_columns.insert(row[0], facts);
    }
    QVERIFY2(!m_columns.isEmpty(), "the system tables list no column");
}

void tst_Schema::tables_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("lifetime"); // as declared; empty for a table never declared
    // Declared tables plus every table a program names. A named table missing from the schema gets
    // an empty lifetime, so tables() reports it by name instead of skipping it.
    QMap<QString, QString> tables = m_declared.tables;
    for (const QString& named : kNamedColumns.keys())
        if (!tables.contains(named))
            tables.insert(named, QString());
    // QMap iterates in key order, so the rows come sorted by table name.
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void tst_Schema::tables() {
    QFETCH(QString, table);
    QFETCH(QString, lifetime);
    QVERIFY2(!lifetime.isEmpty(), qPrintable(table + " is not declared in database/schema"));
    // 0 is a persistent table, 5 a temporary table whose rows go with their transaction.
    const QList<QStringList> rows = isqlQuery(
        m_fresh->path(),
        "select RDB$RELATION_TYPE from RDB$RELATIONS where RDB$RELATION_NAME = '" + table + "';");
    // Exactly one relation must carry that name.
    QCOMPARE(rows.size(), 1);
    // "transaction" has to read 5, and "persistent" has to read 0.
    QCOMPARE(rows.first().first(), lifetime == QLatin1String("persistent") ? "0" : "5");
}

void tst_Schema::noOtherTables() {
    // No tables or views of our own beyond those database/schema declares.
    QStringList ours;
    // System names come padded with spaces, hence trim. The test fails if the database and the
    // schema text differ by even one table.
    for (const QStringList& row :
         isqlQuery(m_fresh->path(), "select trim(RDB$RELATION_NAME) from RDB$RELATIONS"
                                    " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1;"))
        ours << row.first();
    // QMap keys already come sorted; sorting again makes the comparison depend only on the names.
    QStringList expected = m_declared.tables.keys();
    expected.sort();
    QCOMPARE(ours, expected);
}

void tst_Schema::columns_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type"); // as declared; empty for a column never declared
    QTest::addColumn<bool>("nullable");
    // Every column declared, named by a program or found in the database.
    QMap<QString, Declared::Column> columns = m_declared.columns;
    for (auto it = kNamedColumns.cbegin(); it != kNamedColumns.cend(); ++it)
        for (const QString& name : it.value())
            columns.insert(it.key() + u'.' + name,
                           m_declared.columns.value(it.key() + u'.' + name));
    for (const QString& live : m_columns.keys())
        columns.insert(live, m_declared.columns.value(live));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it->type << it->nullable;
}

// The checks run in order: declared, present in the database, same type as declared, same
// nullability, the pinned type if the programs rely on one, and UTF8 for text.
void tst_Schema::columns() {
    QFETCH(QString, column);
    QFETCH(QString, type);
    QFETCH(bool, nullable);
    QVERIFY2(!type.isEmpty(), qPrintable(column + " is not declared in database/schema"));
    QVERIFY2(m_columns.contains(column), qPrintable(column + " does not exist"));
    const ColumnFacts& facts = m_columns.value(column);
    QCOMPARE(facts.type, type);
    QCOMPARE(facts.nullable, nullable);
    // kReliedOnTypes still fails a column whose schema text and database agree with each other but
    // differ from what the programs expect.
    if (kReliedOnTypes.contains(column))
        QCOMPARE(facts.type, kReliedOnTypes.value(column));
    // Both prefixes are needed, because "VARCHAR" does not start with "CHAR".
    if (type.startsWith(QLatin1String("VARCHAR")) || type.startsWith(QLatin1String("CHAR")))
        QVERIFY2(facts.utf8, "text columns hold UTF8");
}

void tst_Schema::columnsBeyondTheListAreOptional() {
    // The programs' inserts list only the columns they name: any other must fill itself.
    QSet<QString> listed;
    // Every TABLE.COLUMN that some program names.
    for (auto it = kNamedColumns.cbegin(); it != kNamedColumns.cend(); ++it)
        for (const QString& name : it.value())
            listed.insert(it.key() + u'.' + name);
    // Every live column no program names must be nullable or carry a default, on itself or its
    // domain. A new NOT NULL column without a default fails here.
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        if (listed.contains(it.key()))
            continue;
        QVERIFY2(it->nullable || it->hasDefault,
                 qPrintable(it.key() + " is required but no program fills it"));
    }
}

// The generators found in the database must equal the declared list exactly, and each one the
// programs draw from must exist.
void tst_Schema::generators() {
    QStringList ours;
    for (const QStringList& row :
         isqlQuery(m_fresh->path(), "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS"
                                    " where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1;"))
        ours << row.first();
    QStringList declared = m_declared.generators;
    declared.sort();
    QCOMPARE(ours, declared);
    for (const QString& generator : kGenerators)
        QVERIFY2(ours.contains(generator), qPrintable(generator + " does not exist"));
}

void tst_Schema::references_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("target");
    for (auto it = kReferences.cbegin(); it != kReferences.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

// Walks from each foreign key constraint to its delete rule, to the primary or unique constraint
// it points at, and to the index columns on both sides. Each referencing "TABLE.COLUMN" maps to
// "TABLE.COLUMN RULE", e.g. "EJERCICIOS.REF_EMPRESA" to "EMPRESAS.ID_EMPRESA CASCADE", the form
// kReferences uses.
static QMultiMap<QString, QString> declaredReferences(const QString& db) {
    QMultiMap<QString, QString> result;
    for (const QStringList& row : isqlQuery(
             db, "select trim(fk.RDB$RELATION_NAME) || '.' || trim(fs.RDB$FIELD_NAME),"
                 " trim(pk.RDB$RELATION_NAME) || '.' || trim(ps.RDB$FIELD_NAME) || ' ' ||"
                 " trim(r.RDB$DELETE_RULE)"
                 " from RDB$RELATION_CONSTRAINTS fk"
                 " join RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = fk.RDB$CONSTRAINT_NAME"
                 " join RDB$RELATION_CONSTRAINTS pk on pk.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ"
                 " join RDB$INDEX_SEGMENTS fs on fs.RDB$INDEX_NAME = fk.RDB$INDEX_NAME"
                 " join RDB$INDEX_SEGMENTS ps on ps.RDB$INDEX_NAME = pk.RDB$INDEX_NAME"
                 " where fk.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY';"))
        result.insert(row.value(0), row.value(1));
    return result;
}

void tst_Schema::references() {
    QFETCH(QString, column);
    QFETCH(QString, target);
    // The column must carry exactly one foreign key. None, or a second one, makes the list differ
    // from the single expected target.
    QCOMPARE(declaredReferences(m_fresh->path()).values(column), QStringList{target});
}

void tst_Schema::noOtherReferences() {
    // uniqueKeys and keys both come sorted, so the referencing columns in the database and in
    // kReferences must match exactly. Their targets are checked by references().
    const QStringList declared = declaredReferences(m_fresh->path()).uniqueKeys();
    QCOMPARE(declared, kReferences.keys());
}

void tst_Schema::indexes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("unique");
    // Rows for the indexes the programs rely on. Searches need the right columns in the right
    // order.
    QTest::newRow("lines by entry") << "MOVIMIENTOS_ASIENTO"
                                    << "REF_ASIENTO" << false;
    QTest::newRow("lines by account") << "MOVIMIENTOS_ASIENTO"
                                      << "REF_CUENTA" << false;
    QTest::newRow("template lines by template") << "MOVIMIENTOS_MODELO"
                                                << "REF_ASIENTO_MODELO" << false;
    // This row and the next one need two active indexes on the same columns: one that is not
    // unique and one that is.
    QTest::newRow("entries by year and number") << "ASIENTOS"
                                                << "REF_EJERCICIO,NUMERO" << false;
    QTest::newRow("one number per year") << "ASIENTOS"
                                         << "REF_EJERCICIO,NUMERO" << true;
    QTest::newRow("entries by year and date") << "ASIENTOS"
                                              << "REF_EJERCICIO,FECHA" << false;
    QTest::newRow("accounts by year and code") << "CUENTAS"
                                               << "REF_EJERCICIO,CODIGO" << true;
    // And every index database/schema creates on columns, as it declares it.
    for (const Declared::Index& index : std::as_const(m_declared.indexes))
        QTest::newRow(qPrintable("declared " + index.name))
            << index.table << index.columns << index.unique;
}

void tst_Schema::indexes() {
    QFETCH(QString, table);
    QFETCH(QString, columns);
    QFETCH(bool, unique);
    // Each active index's columns, in field position order, with its uniqueness. Indexes that
    // constraints create are listed here too.
    QMap<QString, QStringList> segments;
    QMap<QString, bool> uniqueness;
    for (const QStringList& row : isqlQuery(
             m_fresh->path(),
             "select trim(i.RDB$INDEX_NAME), coalesce(i.RDB$UNIQUE_FLAG, 0),"
             " coalesce(i.RDB$INDEX_INACTIVE, 0), trim(s.RDB$FIELD_NAME)"
             " from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME"
             " where i.RDB$RELATION_NAME = '" +
                 table + "' order by i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION;")) {
        // An inactive index cannot serve a query and is skipped.
        if (row.value(2) != QLatin1String("0"))
            continue;
        segments[row.value(0)] << row.value(3);
        uniqueness[row.value(0)] = row.value(1) == QLatin1String("1");
    }
    QStringList found;
    for (auto it = segments.cbegin(); it != segments.cend(); ++it) {
        // The test passes at the first index with the same comma-joined columns and the same
        // uniqueness. Order counts: "NUMERO,REF_EJERCICIO" does not match "REF_EJERCICIO,NUMERO".
        if (it->join(QLatin1Char(',')) == columns && uniqueness.value(it.key()) == unique)
            return;
        // Each index examined is listed as NAME(COLUMNS) for the failure message.
        found << it.key() + '(' + it->join(QLatin1Char(',')) + ')';
    }
    QFAIL(qPrintable("no active index on " + columns + "; there are " + found.join(", ")));
}

void tst_Schema::lookupRows_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows");
    // Each expected row is how isql prints it, with the columns joined by one space.
    QTest::newRow("LOOKUP_CAPITULOS")
        << "select ID_CAPITULO, DESCRIPCION from LOOKUP_CAPITULOS order by 1;"
        << QStringList{"1 Activo", "2 Pasivo", "3 Patrimonio Neto", "4 Resultados Positivos",
                       "5 Resultados Negativos"};
    QTest::newRow("LOOKUP_SALDO") << "select ID, DESCRIPCION from LOOKUP_SALDO order by 1;"
                                  << QStringList{"1 Deudor", "2 Acreedor"};
    QTest::newRow("LOOKUP_DEBE_HABER")
        << "select ID, DESCRIPCION from LOOKUP_DEBE_HABER order by 1;"
        << QStringList{"1 Debe", "2 Haber"};
    QTest::newRow("LOOKUP_ASIENTOS_ESPECIALES")
        << "select ID_ASIENTO_ESPECIAL, DESCRIPCION from LOOKUP_ASIENTOS_ESPECIALES order by 1;"
        << QStringList{"1 Asiento de Apertura", "2 Asiento de Refundición",
                       "3 Ajuste por Inflación", "4 Asiento de Cierre"};
}

void tst_Schema::lookupRows() {
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    QStringList found;
    // order by 1 in every query keeps the order of the rows fixed.
    for (const QStringList& row : isqlQuery(m_fresh->path(), query))
        found << row.join(QLatin1Char(' '));
    QCOMPARE(found, rows);
}

void tst_Schema::versionRow() {
    const QList<QStringList> rows =
        isqlQuery(m_fresh->path(), "select VERSION_BD, APLICACION_MAJOR, APLICACION_MINOR,"
                                   " APLICACION_RELEASE, APLICACION_BUILD from VERSION_INFO;");
    // The table must hold exactly one row with these values; a second row fails the comparison.
    QCOMPARE(rows, (QList<QStringList>{{"105", "1", "2", "0", "0"}}));
}

void tst_Schema::deletingCompanyRemovesAllItsData() {
    TwoCompanies db;
    // Checked first, so that zero counts afterwards can only come from the deletion.
    QCOMPARE(companyRows(db.path(), 1), kFullCompany);

    const IsqlResult result = isqlRun(db.path(), "delete from EMPRESAS where ID_EMPRESA = 1;");
    // This passes only if the cascades also remove the entry and template lines that the RESTRICT
    // rules on accounts and entry types would otherwise stop.
    QVERIFY2(result.succeeded(), qPrintable(result.output));

    const QMap<QString, int> left = companyRows(db.path(), 1);
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        QVERIFY2(it.value() == 0, qPrintable(it.key() + " keeps rows of the deleted company"));
    // Company 2 keeps everything.
    QCOMPARE(companyRows(db.path(), 2), kFullCompany);
}

void tst_Schema::deletingCurrentYearRemovesItsDataAndKeepsCompany() {
    TwoCompanies db;
    // The year's own entry and template lines use its accounts and entry types.
    const IsqlResult result =
        isqlRun(db.path(), "delete from EJERCICIOS where ID_EJERCICIO = 100;");
    QVERIFY2(result.succeeded(), qPrintable(result.output));

    // Every table of company 1 is empty except EMPRESAS, which still holds the company.
    QMap<QString, int> expected;
    for (const QString& table : kFullCompany.keys())
        expected.insert(table, 0);
    expected["EMPRESAS"] = 1;
    QCOMPARE(companyRows(db.path(), 1), expected);
    // SET NULL clears the current year instead of refusing. isql prints the null as "<null>".
    QCOMPARE(
        isqlValue(db.path(), "select REF_EJERCICIO_ACTUAL from EMPRESAS where ID_EMPRESA = 1;"),
        "<null>");
    QCOMPARE(companyRows(db.path(), 2), kFullCompany);
    // Company 2 still points at its own year 200.
    QCOMPARE(
        isqlValue(db.path(), "select REF_EJERCICIO_ACTUAL from EMPRESAS where ID_EMPRESA = 2;"),
        "200");
}

// Each row's setup removes the other kind of use of account 103, so only the constraint named in
// that row can refuse the deletion.
void tst_Schema::deletingUsedAccountIsRefused_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("constraint");
    const QString noTemplateLine = "delete from MOVIMIENTOS_MODELO where REF_CUENTA = 103;";
    QTest::newRow("postable account with an entry line")
        << noTemplateLine << 103 << "FK_MOVIMIENTOS_ASIENTO_CUENTA";
    QTest::newRow("postable account with a template line only")
        << "delete from MOVIMIENTOS_ASIENTO where REF_CUENTA = 103;" << 103
        << "FK_MOVIMIENTOS_MODELO_CUENTA";
    // Deleting 101 would cascade through REF_PADRE to 102 and 103, and the entry line on 103
    // refuses the whole deletion.
    QTest::newRow("summarising account whose grandchild has an entry line")
        << noTemplateLine << 101 << "FK_MOVIMIENTOS_ASIENTO_CUENTA";
    QTest::newRow("grandparent of a template line account")
        << "delete from MOVIMIENTOS_ASIENTO where REF_CUENTA = 103;" << 101
        << "FK_MOVIMIENTOS_MODELO_CUENTA";
}

void tst_Schema::deletingUsedAccountIsRefused() {
    QFETCH(QString, setup);
    QFETCH(int, account);
    QFETCH(QString, constraint);
    TwoCompanies db;
    if (!setup.isEmpty())
        QVERIFY(isqlRun(db.path(), setup).succeeded());
    // Counts both companies. The same count afterwards shows that nothing of the refused cascade
    // stayed deleted.
    const int before = count(db.path(), "CUENTAS");

    const IsqlResult result = isqlRun(
        db.path(), QStringLiteral("delete from CUENTAS where ID_CUENTA = %1;").arg(account));
    QVERIFY2(!result.succeeded(), "the database accepted the deletion");
    // isql's message must name the constraint in double quotes.
    QVERIFY2(result.output.contains("violation of FOREIGN KEY constraint \"" + constraint + '"'),
             qPrintable(result.output));
    QCOMPARE(count(db.path(), "CUENTAS"), before);
}

void tst_Schema::deletingSummarisingAccountDeletesSubtree() {
    TwoCompanies db;
    // 106 Pasivo, 107 and 108 have no entry or template lines, so the cascade through REF_PADRE
    // goes through.
    const IsqlResult result = isqlRun(db.path(), "delete from CUENTAS where ID_CUENTA = 106;");
    QVERIFY2(result.succeeded(), qPrintable(result.output));

    QCOMPARE(count(db.path(), "CUENTAS where ID_CUENTA in (106, 107, 108)"), 0);
    // Company 1 keeps 5 of its 8 accounts, and company 2 all 8.
    QCOMPARE(count(db.path(), "CUENTAS where ID_CUENTA between 100 and 199"), 5);
    QCOMPARE(count(db.path(), "CUENTAS where ID_CUENTA between 200 and 299"), 8);
}

void tst_Schema::deletingHeaderRemovesItsLines_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("lines");
    // Each value is a "TABLE where ..." fragment that works after both "delete from" and count().
    QTest::newRow("entry") << "ASIENTOS where ID_ASIENTO = 101"
                           << "MOVIMIENTOS_ASIENTO where REF_ASIENTO = 101";
    QTest::newRow("template") << "ASIENTOS_MODELO where ID_ASIENTO_MODELO = 101"
                              << "MOVIMIENTOS_MODELO where REF_ASIENTO_MODELO = 101";
}

void tst_Schema::deletingHeaderRemovesItsLines() {
    QFETCH(QString, header);
    QFETCH(QString, lines);
    TwoCompanies db;
    // The lines must exist first, so a zero count afterwards comes from the cascade.
    QVERIFY(count(db.path(), lines) > 0);
    const int accounts = count(db.path(), "CUENTAS");

    const IsqlResult result = isqlRun(db.path(), "delete from " + header + ';');
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    QCOMPARE(count(db.path(), header), 0);
    QCOMPARE(count(db.path(), lines), 0);
    // The cascade runs from the header to its lines only. The accounts the lines point at stay.
    QCOMPARE(count(db.path(), "CUENTAS"), accounts);
    QCOMPARE(companyRows(db.path(), 2), kFullCompany);
}

void tst_Schema::deletingUsedEntryTypeIsRefused_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("constraint");
    // Entry 101 uses type 101, so its foreign key refuses the deletion.
    QTest::newRow("used by an entry") << ""
                                      << "FK_ASIENTOS_TIPO_ASIENTO";
    // The update clears the type of every entry in both companies, leaving template 101 as the
    // only user of type 101.
    QTest::newRow("used by a template only") << "update ASIENTOS set REF_TIPO_ASIENTO = null;"
                                             << "FK_ASIENTOS_MODELO_TIPO_ASIENTO";
}

void tst_Schema::deletingUsedEntryTypeIsRefused() {
    QFETCH(QString, setup);
    QFETCH(QString, constraint);
    TwoCompanies db;
    if (!setup.isEmpty())
        QVERIFY(isqlRun(db.path(), setup).succeeded());

    const IsqlResult refused =
        isqlRun(db.path(), "delete from TIPOS_ASIENTO where ID_TIPO_ASIENTO = 101;");
    QVERIFY2(!refused.succeeded(), "the database accepted the deletion");
    QVERIFY2(refused.output.contains("violation of FOREIGN KEY constraint \"" + constraint + '"'),
             qPrintable(refused.output));
    QCOMPARE(count(db.path(), "TIPOS_ASIENTO where ID_TIPO_ASIENTO = 101"), 1);

    // Type 102 is used by nothing and deletes fine, so the refusal depends on use alone.
    const IsqlResult unused =
        isqlRun(db.path(), "delete from TIPOS_ASIENTO where ID_TIPO_ASIENTO = 102;");
    QVERIFY2(unused.succeeded(), qPrintable(unused.output));
}

void tst_Schema::levelsFollowTheTreeOnInsert() {
    TwoCompanies db;
    // companySql writes 0 everywhere; the database gives each account its depth.
    QCOMPARE(levels(db.path(), "101, 102, 103, 104, 105, 106, 107, 108"),
             "101=0 102=1 103=2 104=0 105=2 106=0 107=1 108=2");

    // Whatever the client writes, on insert or on update, the depth is recomputed.
    const IsqlResult result =
        isqlRun(db.path(),
                "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, "
                "DESCRIPCION,"
                " IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)"
                " values (150, 100, 108, 2, '211100', 'Proveedores locales', 1, 2, 0, 0, 7);\n"
                "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO, "
                "DESCRIPCION,"
                " IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION, NIVEL_AUTO)"
                " values (151, 100, null, 4, '400000', 'Ventas', 1, 2, 0, 0, null);\n"
                "update CUENTAS set NIVEL_AUTO = 42 where ID_CUENTA = 103;\n"
                "update CUENTAS set DESCRIPCION = 'Caja chica', NIVEL_AUTO = null where ID_CUENTA "
                "= 105;\n");
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    // 150 hangs below 108, which is at 2, so it gets 3. 151 has no parent and gets 0 in place of
    // the null. 103 is back at 2 after 42 was written, and 105 at 2 after null.
    QCOMPARE(levels(db.path(), "103, 105, 150, 151"), "103=2 105=2 150=3 151=0");
}

void tst_Schema::levelsFollowAMovedSubtree() {
    TwoCompanies db;
    // 107 Deudas and its child 108 move from 106 Pasivo (depth 0) under 102 (depth 1).
    IsqlResult result =
        isqlRun(db.path(), "update CUENTAS set REF_PADRE = 102 where ID_CUENTA = 107;");
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    // 106 keeps 0 although it lost its child.
    QCOMPARE(levels(db.path(), "101, 102, 106, 107, 108"), "101=0 102=1 106=0 107=2 108=3");

    // 102 with everything below it becomes a top-level account.
    result = isqlRun(db.path(), "update CUENTAS set REF_PADRE = null where ID_CUENTA = 102;");
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    // 102's children 103, 105 and 107 move up to 1, and 108 below 107 to 2.
    QCOMPARE(levels(db.path(), "101, 102, 103, 105, 107, 108"),
             "101=0 102=0 103=1 105=1 107=1 108=2");

    // ... and the whole of it moves back under 106, two levels deep.
    result = isqlRun(db.path(), "update CUENTAS set REF_PADRE = 106 where ID_CUENTA = 102;");
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    // Below 106 at 0, 102 is at 1, its children at 2 and 108 at 3.
    QCOMPARE(levels(db.path(), "102, 103, 105, 107, 108"), "102=1 103=2 105=2 107=2 108=3");

    // The other company's chart is not touched.
    QCOMPARE(levels(db.path(), "201, 202, 203, 207, 208"), "201=0 202=1 203=2 207=1 208=2");
}

void tst_Schema::accountCannotHangBelowItself_data() {
    QTest::addColumn<QString>("statement");
    // 106 has the child 107, which has the child 108. The three rows try itself, a grandchild, and
    // a new row naming its own key as parent.
    QTest::newRow("below itself") << "update CUENTAS set REF_PADRE = 106 where ID_CUENTA = 106;";
    QTest::newRow("below its grandchild")
        << "update CUENTAS set REF_PADRE = 108 where ID_CUENTA = 106;";
    QTest::newRow("new account as its own parent")
        << "insert into CUENTAS (ID_CUENTA, REF_EJERCICIO, REF_PADRE, REF_CAPITULO, CODIGO,"
           " DESCRIPCION, IMPUTABLE, SALDO_HABITUAL, APERTURA_CENTRO_COSTOS, AJUSTA_INFLACION)"
           " values (160, 100, 160, 2, '220000', 'Circular', 0, 2, 0, 0);";
}

void tst_Schema::accountCannotHangBelowItself() {
    QFETCH(QString, statement);
    TwoCompanies db;
    const IsqlResult result = isqlRun(db.path(), statement);
    QVERIFY2(!result.succeeded(), "the database accepted a loop in the chart");
    // The refusal must carry the database's own message.
    QVERIFY2(result.output.contains(
                 "Una cuenta no puede depender de sí misma ni de una de sus subcuentas."),
             qPrintable(result.output));
    // The chart is as before, and the new account was not stored.
    QCOMPARE(levels(db.path(), "106, 107, 108"), "106=0 107=1 108=2");
    QCOMPARE(count(db.path(), "CUENTAS where ID_CUENTA = 160"), 0);
}

void tst_Schema::generatorValuesAreNeverReused_data() {
    QTest::addColumn<QString>("generator");
    for (const QString& generator : kGenerators)
        QTest::newRow(qPrintable(generator)) << generator;
}

void tst_Schema::generatorValuesAreNeverReused() {
    QFETCH(QString, generator);
    // Each draw is followed by a rollback. The second draw must still get first + 1, so a value
    // drawn in a rolled-back transaction is never handed out again. Only generators advance, so
    // m_shared gains no rows.
    const QString draw = "select gen_id(" + generator + ", 1) from RDB$DATABASE;\n";
    const qlonglong first = isqlValue(m_shared->path(), draw + "rollback;").toLongLong();
    QVERIFY(first > 0);
    QCOMPARE(isqlValue(m_shared->path(), draw + "rollback;").toLongLong(), first + 1);
}

void tst_Schema::amountLimits_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::addColumn<int>("line");
    // NUMERIC(9,2) allows up to 9999999.99 either way. line is the ID_MOVIMIENTO of the row each
    // test writes into m_shared, different for every row because accepted rows remain.
    const QString debe = "validation error for column \"MOVIMIENTOS_ASIENTO\".\"DEBE\"";
    const QString haber = "validation error for column \"MOVIMIENTOS_ASIENTO\".\"HABER\"";
    QTest::newRow("DEBE largest") << "DEBE"
                                  << "9999999.99"
                                  << "" << 151;
    QTest::newRow("DEBE smallest") << "DEBE"
                                   << "-9999999.99"
                                   << "" << 152;
    QTest::newRow("DEBE zero") << "DEBE"
                               << "0.00"
                               << "" << 153;
    QTest::newRow("DEBE one past the largest") << "DEBE"
                                               << "10000000.00" << debe << 154;
    QTest::newRow("DEBE one past the smallest") << "DEBE"
                                                << "-10000000.00" << debe << 155;
    // 21474836.47 × 100 = 2147483647, the largest 32-bit value, still stored but refused by the
    // column's validation. One cent more cannot be stored at all, so the refusal becomes the range
    // error.
    QTest::newRow("DEBE 32-bit limit") << "DEBE"
                                       << "21474836.47" << debe << 156;
    QTest::newRow("DEBE beyond 32 bits") << "DEBE"
                                         << "21474836.48"
                                         << "numeric value is out of range" << 157;
    QTest::newRow("HABER largest") << "HABER"
                                   << "9999999.99"
                                   << "" << 158;
    QTest::newRow("HABER one past the largest") << "HABER"
                                                << "10000000.00" << haber << 159;
}

void tst_Schema::amountLimits() {
    QFETCH(QString, column);
    QFETCH(QString, amount);
    QFETCH(QString, refusal);
    QFETCH(int, line);
    const QString db = m_shared->path();
    // Only the tested amount column is set; the other one stays null.
    const IsqlResult result =
        isqlRun(db, QStringLiteral("insert into MOVIMIENTOS_ASIENTO (ID_MOVIMIENTO, REF_ASIENTO,"
                                   " REF_CUENTA, %1) values (%2, 101, 103, %3);")
                        .arg(column)
                        .arg(line)
                        .arg(amount));
    const QString stored = QStringLiteral("MOVIMIENTOS_ASIENTO where ID_MOVIMIENTO = %1").arg(line);
    if (refusal.isEmpty()) {
        QVERIFY2(result.succeeded(), qPrintable(result.output));
        // The value must read back in the same text, so "0.00" must not come back as "0".
        QCOMPARE(isqlValue(db, "select " + column + " from " + stored + ';'), amount);
    } else {
        QVERIFY2(!result.succeeded(), "the amount was accepted");
        QVERIFY2(result.output.contains(refusal), qPrintable(result.output));
        // A refused amount leaves no row behind.
        QCOMPARE(count(db, stored), 0);
    }
}

void tst_Schema::spanishTextRoundTrips_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // centre is the ID_CENTRO_COSTO each row writes into m_shared, different for every row.
    QTest::addColumn<int>("centre");
    QTest::newRow("thirty-seven with accents")
        << QStringLiteral("Código ñ ¿Confirma baja? áéíóú ÁÉÍÓÚ Ü") << false << 151;
    QTest::newRow("thirty with accents")
        << QStringLiteral("¿Confirma baja? Código añadido") << true << 152;
    // Thirty two-byte letters make sixty bytes in UTF-8. They fit VARCHAR(30) only if its width
    // counts characters.
    QTest::newRow("thirty ñ") << QString(30, QChar(0x00F1)) << true << 153;
    QTest::newRow("thirty-one ñ") << QString(31, QChar(0x00F1)) << false << 154;
}

void tst_Schema::spanishTextRoundTrips() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, centre);
    const QString db = m_shared->path();
    // The fixture's own text came through as well.
    QCOMPARE(isqlValue(db, "select DESCRIPCION from CENTROS_COSTOS where ID_CENTRO_COSTO = 101;"),
             QStringLiteral("Administración"));

    // Widths count characters, not bytes: thirty two-byte letters fit VARCHAR(30).
    const IsqlResult result =
        isqlRun(db, QStringLiteral(
                        "insert into CENTROS_COSTOS (ID_CENTRO_COSTO, REF_EJERCICIO, DESCRIPCION)"
                        " values (%1, 100, '%2');")
                        .arg(centre)
                        .arg(text));
    const QString stored = QStringLiteral("CENTROS_COSTOS where ID_CENTRO_COSTO = %1").arg(centre);
    if (!accepted) {
        QVERIFY2(!result.succeeded(), "a text longer than its column was stored");
        QVERIFY2(result.output.contains("string right truncation"), qPrintable(result.output));
        QCOMPARE(count(db, stored), 0);
        return;
    }
    QVERIFY2(result.succeeded(), qPrintable(result.output));
    QCOMPARE(isqlValue(db, "select DESCRIPCION from " + stored + ';'), text);
    // char_length counts characters, and text.size() counts UTF-16 units; these texts have one
    // unit per character, so the two agree.
    QCOMPARE(isqlValue(db, "select char_length(DESCRIPCION) from " + stored + ';'),
             QString::number(text.size()));
}

void tst_Schema::yearDescriptionUniqueWithinCompany_data() {
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("accepted");
    // Both companies already hold 'Ejercicio 2024'.
    QTest::newRow("same description, same company") << 1 << "'Ejercicio 2024'" << false;
    QTest::newRow("other description, same company") << 1 << "'Ejercicio 2025'" << true;
    QTest::newRow("no description") << 1 << "null" << true;
}

void tst_Schema::yearDescriptionUniqueWithinCompany() {
    QFETCH(int, company);
    QFETCH(QString, description);
    QFETCH(bool, accepted);
    TestDatabase db;
    seed(db, companySql(1) + companySql(2)); // the same description in two companies is fine
    const QString insert = QStringLiteral(
        "insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION, FECHA_INICIO,"
        " FECHA_FIN, CERRADO, VERIFICA_CODIGO_CUENTAS, LONGITUD_CODIGO_CUENTAS,"
        " VERIFICA_DIGITOS_CUENTAS) values (%1, %2, %3, '2025-01-01', '2025-12-31',"
        " 0, 1, 6, 1);\n");
    // Twice, so that two years without a description are tried as well.
    const IsqlResult result =
        isqlRun(db.path(), insert.arg(150).arg(company).arg(description) +
                               (description == QLatin1String("null")
                                    ? insert.arg(151).arg(company).arg(description)
                                    : QString()));
    if (accepted) {
        QVERIFY2(result.succeeded(), qPrintable(result.output));
        return;
    }
    QVERIFY2(!result.succeeded(), "a second year with the same description was stored");
    QVERIFY2(result.output.contains("UQ_EJERCICIOS_DESCRIPCION"), qPrintable(result.output));
    // The two seeded years only: a refusal stores nothing.
    QCOMPARE(count(db.path(), "EJERCICIOS"), 2);
}

void tst_Schema::yearEndsNotBeforeItStarts_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a whole year") << "2025-01-01"
                                  << "2025-12-31" << true;
    QTest::newRow("one day") << "2025-07-01"
                             << "2025-07-01" << true;
    QTest::newRow("ends the day before it starts") << "2025-07-01"
                                                   << "2025-06-30" << false;
}

void tst_Schema::yearEndsNotBeforeItStarts() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, accepted);
    TestDatabase db;
    seed(db, companySql(1));
    // A null description keeps the uniqueness rule on descriptions out of the way. Only
    // CK_EJERCICIOS_FECHAS decides the outcome.
    const IsqlResult result = isqlRun(
        db.path(), QStringLiteral("insert into EJERCICIOS (ID_EJERCICIO, REF_EMPRESA, DESCRIPCION,"
                                  " FECHA_INICIO, FECHA_FIN, CERRADO, VERIFICA_CODIGO_CUENTAS,"
                                  " LONGITUD_CODIGO_CUENTAS, VERIFICA_DIGITOS_CUENTAS)"
                                  " values (150, 1, null, '%1', '%2', 0, 1, 6, 1);")
                       .arg(start, end));
    // Success must match the row's expectation either way.
    QVERIFY2(result.succeeded() == accepted, qPrintable(result.output));
    if (!accepted)
        QVERIFY2(result.output.contains("CK_EJERCICIOS_FECHAS"), qPrintable(result.output));
    QCOMPARE(count(db.path(), "EJERCICIOS where ID_EJERCICIO = 150"), accepted ? 1 : 0);
}

void tst_Schema::workRowsBelongToTheirTransaction_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    // The statements the report windows send.
    QTest::newRow("TMP_TIPOS_ASIENTO")
        << "TMP_TIPOS_ASIENTO"
        << "insert into TMP_TIPOS_ASIENTO (ID_TMP_TIPOS_ASIENTO, ID_TRANSACCION, REF_TIPO_ASIENTO,"
           " REF_EJERCICIO) values (gen_id(GEN_TMP_TIPOS_ASIENTO_ID, 1), current_transaction, 1, "
           "1);";
    QTest::newRow("TMP_ASIENTOS_ESPECIALES")
        << "TMP_ASIENTOS_ESPECIALES"
        << "insert into TMP_ASIENTOS_ESPECIALES (ID_TMP_ASIENTO_ESPECIAL, ID_TRANSACCION,"
           " REF_ASIENTO_ESPECIAL, COLUMNA) values (gen_id(GEN_TMP_ASIENTOS_ESPECIALES_ID, 1),"
           " current_transaction, 4, 12);";
    QTest::newRow("TMP_BALANCE_EVOLUTIVO")
        << "TMP_BALANCE_EVOLUTIVO"
        << "insert into TMP_BALANCE_EVOLUTIVO (ID_TMP_BALANCE_EVOLUTIVO, ID_TRANSACCION, COLUMNA,"
           " FILTRA_NUMERO, NUMERO_DESDE, NUMERO_HASTA, FILTRA_FECHA, FECHA_DESDE, FECHA_HASTA,"
           " FILTRA_TIPOS_ASIENTO, TIPOS_ASIENTO_SIN_CATEGORIZAR, FILTRA_ASIENTOS_ESPECIALES)"
           " values (gen_id(GEN_TMP_BALANCE_EVOLUTIVO_ID, 1), current_transaction, 1, 0, null,"
           " null, 1, '2024-01-01', '2024-03-31', 0, 0, 0);";
}

void tst_Schema::workRowsBelongToTheirTransaction() {
    QFETCH(QString, table);
    QFETCH(QString, insert);
    // A new database of its own, so the generator reads exactly 2 at the end.
    TestDatabase db;
    // One session: two rows in one transaction, then what another transaction sees while
    // it runs, then what is left once it commits.
    const QList<QStringList> rows =
        isqlQuery(db.path(), insert + '\n' + insert +
                                 "\n"
                                 "select count(*) from " +
                                 table +
                                 " where ID_TRANSACCION = current_transaction;\n"
                                 "set term ^ ;\n"
                                 "execute block returns (SEEN integer) as begin\n"
                                 "  in autonomous transaction do\n"
                                 "    select count(*) from " +
                                 table +
                                 " into :SEEN;\n"
                                 "  suspend;\n"
                                 "end^\n"
                                 "set term ; ^\n"
                                 "commit;\n"
                                 "select count(*) from " +
                                 table + ";\n");
    QCOMPARE(rows, (QList<QStringList>{{"2"}, {"0"}, {"0"}}));
    // The keys come from the generator, one per row.
    QCOMPARE(isqlValue(db.path(), "select gen_id(GEN_" + table + "_ID, 0) from RDB$DATABASE;"),
             "2");
}

void tst_Schema::creationRefusesAnExistingFile() {
    // The folder and the file in it are removed when dir leaves scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("CONTA.FDB");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("datos de otra aplicación");
    }
    QString output;
    // Any non-zero return is a refusal. The foreign file's content must be unchanged afterwards.
    QVERIFY(createDatabase(path, &output) != 0);
    QVERIFY2(output.contains("already exists"), qPrintable(output));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("datos de otra aplicación"));

    // A database made by the step is not overwritten by a second run either.
    TestDatabase db;
    seed(db, companySql(1));
    QVERIFY(createDatabase(db.path(), &output) != 0);
    // The seeded company is still complete after the second run.
    QCOMPARE(companyRows(db.path(), 1), kFullCompany);
}

void tst_Schema::creationWorksThroughTheServer() {
    // scripts/test.sh starts the server on loopback; its account comes from the environment.
    const ServerAccount account = serverAccount();
    // isNull tells an unset variable from an empty one, so the guard below unsets what was unset
    // and restores what was set. It runs on every way out of the test, including a failed QVERIFY.
    const QByteArray oldUser = qgetenv("ISC_USER");
    const QByteArray oldPassword = qgetenv("ISC_PASSWORD");
    const auto restore = qScopeGuard([&] {
        oldUser.isNull() ? qunsetenv("ISC_USER") : qputenv("ISC_USER", oldUser);
        oldPassword.isNull() ? qunsetenv("ISC_PASSWORD") : qputenv("ISC_PASSWORD", oldPassword);
    });
    qputenv("ISC_USER", account.user.toUtf8());
    qputenv("ISC_PASSWORD", account.password.toUtf8());

    // The server runs as its own user and must be able to write the folder.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Read, write and execute for the owner and for everyone else, so the server's user can create
    // the file.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther));
    // Attached the way a user's config.dat names a server: by host name.
    const QString name = "localhost:" + dir.filePath("CONTA.FDB");
    QString output;
    QVERIFY2(createDatabase(name, &output) == 0, qPrintable(output));
    QVERIFY(QFile::exists(dir.filePath("CONTA.FDB")));
    // A lookup row with an accent, and the version row, read back through the same server name.
    QCOMPARE(isqlValue(name, "select DESCRIPCION from LOOKUP_ASIENTOS_ESPECIALES"
                             " where ID_ASIENTO_ESPECIAL = 2;"),
             QStringLiteral("Asiento de Refundición"));
    QCOMPARE(isqlValue(name, "select VERSION_BD from VERSION_INFO;"), "105");
}

// Runs the tests with a QCoreApplication, without any GUI. The moc include is needed because
// tst_Schema, a Q_OBJECT, is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_Schema.moc"
