/*
 * Rewrites SQL text so that each ":NAME" becomes a positional "?" and records the names in order.
 * It scans one character at a time and copies quoted literals, quoted identifiers, line comments
 * and block comments through unchanged, so a colon inside them is never taken for a parameter.
 */
#include "Params.h"

namespace db {

namespace {

bool startsName(QChar c) {
    return c.isLetter() || c == u'_';
}

bool continuesName(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

ParsedSql parseNamedParameters(const QString& sql) {
    ParsedSql parsed;
    parsed.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies from i through the terminator inclusive, or to the end of the text when the
    // terminator is absent; for example, a trailing "-- note" with no newline copies the rest of
    // the text.
    auto copyUntil = [&](QStringView terminator) {
        const qsizetype end = sql.indexOf(terminator, i);
        const qsizetype stop = end < 0 ? n : end + terminator.size();
        parsed.sql += QStringView(sql).mid(i, stop - i);
        i = stop;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Literals and quoted identifiers end at the next unpaired quote of the same kind.
            const QChar quote = c;
            parsed.sql += c;
            ++i;
            while (i < n) {
                parsed.sql += sql[i];
                if (sql[i] == quote) {
                    // A doubled quote is an escaped quote inside the literal, so 'it''s' is copied
                    // as one literal.
                    if (i + 1 < n && sql[i + 1] == quote) {
                        parsed.sql += sql[i + 1];
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            copyUntil(u"\n");
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            copyUntil(u"*/");
        } else if (c == u':' && i + 1 < n && startsName(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && continuesName(sql[end]))
                ++end;
            parsed.names.append(sql.mid(i + 1, end - i - 1).toUpper());
            parsed.sql += u'?';
            i = end;
        } else {
            parsed.sql += c;
            ++i;
        }
    }
    return parsed;
}

} // namespace db
