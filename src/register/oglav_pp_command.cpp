/*
 * Takes the print options out of a command line and turns them into print parameters.
 * TakeCommandOptions must run first, and ParamsFromOptions then reads what it filled.
 */
#include "oglav_pp_command.h"

using namespace Qt::Literals::StringLiterals;

namespace oglav::pp {

bool TakeCommandOptions(QStringList& args, CommandOptions& options, QString* error) {
    static const QStringList names = {u"--db"_s, u"--from"_s, u"--to"_s, u"--counterparty"_s};
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!names.contains(a)) {
            rest << a;
            continue;
        }
        // The next argument is always taken as the value, so "--from --to" reads "--to" as a date
        // and fails. A repeated option keeps its last value.
        if (i + 1 >= args.size()) {
            *error = u"не задано значение для %1"_s.arg(a);
            return false;
        }
        const QString v = args[++i];
        if (a == u"--db"_s) {
            options.db = v;
        } else if (a == u"--counterparty"_s) {
            options.counterparty = v.trimmed();
        } else {
            const QDate d = QDate::fromString(v, u"dd.MM.yyyy"_s);
            if (!d.isValid()) {
                *error = u"%1: ожидалась дата ДД.ММ.ГГГГ, дано «%2»"_s.arg(a, v);
                return false;
            }
            (a == u"--from"_s ? options.from : options.to) = d;
        }
    }
    // args is replaced only on success. On failure it is left as it was, though options may
    // already be partly set.
    args = rest;
    return true;
}

PrintParams ParamsFromOptions(const PrintTemplate& t, const CommandOptions& options) {
    // A journal ignores the counterparty and uses the quarter of --from, or of --to when --from is
    // absent.
    if (t.kind == PrintKind::Journal)
        return JournalParams(QuarterOf(options.from.isValid() ? options.from : options.to));
    PrintParams p;
    p.dt1 = options.from;
    p.dt2 = options.to;
    p.klien = options.counterparty;
    return p;
}

} // namespace oglav::pp
