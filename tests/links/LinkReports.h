#pragma once

// Stored reports as the link tests hand them to a link, and the marks the
// links set on them.

#include "Database/TestReport.h"
#include "Database/qx/QxOrm.h"

#include <QSharedPointer>

namespace linkreports {

// Inserts the report; the same report, with its key.
inline QSharedPointer<TestReport> stored(QSharedPointer<TestReport> r)
{
    qx::dao::insert(r);
    return r;
}

inline QSharedPointer<TestReport> fetched(long id)
{
    auto r = QSharedPointer<TestReport>::create();
    r->id = id;
    return qx::dao::fetch_by_id(r).type() == QSqlError::NoError ? r : QSharedPointer<TestReport>();
}

inline bool sentToLis(long id)
{
    const auto r = fetched(id);
    return r && r->isSendLis;
}

inline bool sentToHub(long id)
{
    const auto r = fetched(id);
    return r && r->isSendPlexa;
}

} // namespace linkreports
