#pragma once

#include <QList>
#include <QPair>
#include <QSql>
#include <QString>
#include <QVariant>

class QSqlQuery;

namespace qx {

// A piece of SQL (a condition and/or ordering appended to the generated
// SELECT, or a whole statement for execute_query) with named placeholders
// ":name"; values travel only as bound parameters, never in the text.
class QxSqlQuery
{
public:
    QxSqlQuery() = default;
    QxSqlQuery(const QString& sql) : m_sql(sql) {}     // NOLINT: implicit, as callers pass texts
    QxSqlQuery(const char* sql) : m_sql(QString::fromUtf8(sql)) {} // NOLINT

    // Binds the placeholder `key` (with its ":"); a second bind of the same
    // key replaces the value.
    QxSqlQuery& bind(const QString& key, const QVariant& value, QSql::ParamType type = QSql::In);

    QString query() const { return m_sql; }
    bool isEmpty() const { return m_sql.trimmed().isEmpty(); }
    const QList<QPair<QString, QVariant>>& boundValues() const { return m_values; }

    // Binds every value on a prepared query.
    void resolve(QSqlQuery& query) const;

private:
    QString m_sql;
    QList<QPair<QString, QVariant>> m_values;
    QList<QSql::ParamType> m_types;
};

} // namespace qx
