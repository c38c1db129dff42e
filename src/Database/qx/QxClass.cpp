#include "Database/qx/QxClass.h"

#include <QMutex>
#include <QMutexLocker>

namespace qx {

namespace {

struct Registry
{
    QMutex mutex;
    QxCollection<QString, IxClass*> classes;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

QxCollection<QString, IxClass*>* QxClassX::getAllClasses()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.classes.empty() ? nullptr : &r.classes;
}

void QxClassX::registerClass(IxClass* cls)
{
    if (!cls)
        return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.classes.insert(cls->getName(), cls);
}

namespace cvt {

// Values come back as the text they were stored as; files of older program
// versions may also hold a blank instead of the "T".
void from(const QVariant& v, QDateTime& m)
{
    if (v.isNull()) {
        m = QDateTime();
        return;
    }
    if (v.type() == QVariant::DateTime) {
        m = v.toDateTime();
        return;
    }
    const QString s = v.toString();
    m = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!m.isValid() && s.size() > 10 && s.at(10) == QLatin1Char(' ')) {
        QString t = s;
        t[10] = QLatin1Char('T');
        m = QDateTime::fromString(t, Qt::ISODateWithMs);
    }
}

void from(const QVariant& v, QDate& m)
{
    if (v.isNull()) {
        m = QDate();
        return;
    }
    if (v.type() == QVariant::Date) {
        m = v.toDate();
        return;
    }
    const QString s = v.toString();
    m = QDate::fromString(s.left(10), Qt::ISODate);
}

} // namespace cvt

} // namespace qx
