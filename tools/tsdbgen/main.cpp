// Builds the game database from the tab-separated tables in gamedata/.
//
//   tsdbgen OUTPUT.db TABLE.tsv [TABLE.tsv ...]
//
// One table per file, named after the file; columns from the header line;
// rows inserted in file order (the program relies on stored order); "\N" is
// Null; a column whose values are all integers is INTEGER, all numbers REAL,
// otherwise TEXT. The database is written to a temporary file and renamed
// over OUTPUT, so a failed run never leaves a half-written database behind.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Columns and types run in parallel, and each row holds exactly as many fields as there are
// columns. readTable enforces this, and writeTable indexes all three by the same column number
// without checking again.
struct Table {
    QString name;
    QStringList columns;
    QList<QStringList> rows;
    QStringList types;
};

// Compared with the whole field, so an empty field is not Null: it is stored as empty text and
// makes its column TEXT.
const QString kNull = QStringLiteral("\\N");

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "tsdbgen: %s\n", qPrintable(message));
    std::exit(1);
}

Table readTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(u'\n');
    // A closing newline makes split yield one empty last element, which is not a row. An empty
    // file also splits into a single empty string, so it ends up with no lines and fails the
    // header check.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        fail(QStringLiteral("%1 has no header line").arg(path));

    Table table;
    // Only the last suffix is dropped: "a.b.tsv" becomes table "a.b".
    table.name = QFileInfo(path).completeBaseName();
    table.columns = lines.takeFirst().split(u'\t');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList fields = lines[i].split(u'\t');
        if (fields.size() != table.columns.size())
            fail(QStringLiteral("%1 line %2: %3 fields, expected %4")
                     .arg(path).arg(i + 2).arg(fields.size()).arg(table.columns.size()));
        table.rows.append(fields);
    }

    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression real(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        // Null fields have no say in the type; a column with nothing else, or a table without
        // rows, leaves any false and becomes TEXT. Fields "1" and "2.5" clear allInteger but keep
        // allReal, giving REAL. Forms such as "1e5" or "+3" match neither pattern and make the
        // column TEXT.
        bool allInteger = true, allReal = true, any = false;
        for (const QStringList& row : table.rows) {
            if (row[c] == kNull)
                continue;
            any = true;
            allInteger = allInteger && integer.match(row[c]).hasMatch();
            allReal = allReal && real.match(row[c]).hasMatch();
        }
        table.types.append(!any ? QStringLiteral("TEXT")
                           : allInteger ? QStringLiteral("INTEGER")
                           : allReal ? QStringLiteral("REAL")
                                     : QStringLiteral("TEXT"));
    }
    return table;
}

QString quoted(const QString& identifier) {
    // Doubling embedded quotes keeps the name a single SQL identifier: a"b becomes "a""b".
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void writeTable(QSqlDatabase& db, const Table& table) {
    QStringList defs;
    for (qsizetype c = 0; c < table.columns.size(); ++c)
        defs << quoted(table.columns[c]) + u' ' + table.types[c];
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), defs.join(u", "))))
        fail(QStringLiteral("create %1: %2").arg(table.name, query.lastError().text()));

    QStringList marks;
    for (qsizetype c = 0; c < table.columns.size(); ++c)
        marks << QStringLiteral("?");
    // Prepared once, after the table exists, and executed again for each row. The marks are
    // positional, so values must be bound in column order.
    if (!query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(table.name), marks.join(u", "))))
        fail(QStringLiteral("prepare %1: %2").arg(table.name, query.lastError().text()));
    for (const QStringList& row : table.rows) {
        // Every position is bound again for each row, Null included, so no value carries over from
        // the row before.
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QString& v = row[c];
            if (v == kNull)
                query.bindValue(int(c), QVariant());
            else if (table.types[c] == QLatin1String("INTEGER"))
                query.bindValue(int(c), v.toLongLong());
            else if (table.types[c] == QLatin1String("REAL"))
                query.bindValue(int(c), v.toDouble());
            else
                query.bindValue(int(c), v);
        }
        if (!query.exec())
            fail(QStringLiteral("insert into %1: %2").arg(table.name, query.lastError().text()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as an argument, so three means an output and at least one table.
    if (args.size() < 3)
        fail(QStringLiteral("usage: tsdbgen OUTPUT.db TABLE.tsv [TABLE.tsv ...]"));

    const QString output = args[1];
    const QString temporary = output + QStringLiteral(".tmp");
    // A leftover from a failed run would already contain tables, and CREATE TABLE would then fail.
    QFile::remove(temporary);
    {
        // The inner scope destroys db before removeDatabase is called; Qt warns that the
        // connection is still in use if a handle remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tsdbgen"));
        db.setDatabaseName(temporary);
        if (!db.open())
            fail(QStringLiteral("cannot create %1: %2").arg(temporary, db.lastError().text()));
        // One transaction spans all tables, which also spares SQLite a commit per inserted row.
        db.transaction();
        for (qsizetype i = 2; i < args.size(); ++i)
            writeTable(db, readTable(args[i]));
        if (!db.commit())
            fail(QStringLiteral("commit: %1").arg(db.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tsdbgen"));
    // QFile::rename does not overwrite an existing file, so the old output has to go first. Any
    // earlier failure exits before this point and leaves it untouched.
    QFile::remove(output);
    if (!QFile::rename(temporary, output))
        fail(QStringLiteral("cannot move %1 to %2").arg(temporary, output));
    return 0;
}
