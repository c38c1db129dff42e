/*
 * Collects named values for a piece of SQL and later binds them on a prepared Qt query, converting
 * booleans and dates to their stored form on the way.
 */
#include "Database/qx/QxSqlQuery.h"

#include "Database/qx/QxClass.h"

#include <QSqlQuery>

namespace qx {

QxSqlQuery& QxSqlQuery::bind(const QString& key, const QVariant& value, QSql::ParamType type)
{
    for (int i = 0; i < m_values.size(); ++i) {
        if (m_values.at(i).first == key) {
            m_values[i].second = value;
            m_types[i] = type;
            return *this;
        }
    }
    // m_values and m_types are parallel lists: index i in both belongs to one key, so they must
    // grow together.
    m_values.append(qMakePair(key, value));
    m_types.append(type);
    return *this;
}

void QxSqlQuery::resolve(QSqlQuery& query) const
{
    for (int i = 0; i < m_values.size(); ++i) {
        // Bound the way the columns are stored, so that comparisons match.
        const QVariant& v = m_values.at(i).second;
        QVariant bound = v;
        switch (int(v.type())) {
        case QVariant::Bool: bound = cvt::to(v.toBool()); break;
        case QVariant::DateTime: bound = cvt::to(v.toDateTime()); break;
        case QVariant::Date: bound = cvt::to(v.toDate()); break;
        default: break;
        }
        query.bindValue(m_values.at(i).first, bound, m_types.at(i));
    }
}

} // namespace qx
