#include "Database/qx/QxClass.h"

#include "log/Log.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>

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

bool storedInteger(const QVariant& v, qlonglong& n)
{
    if (v.userType() == QMetaType::Double || v.userType() == QMetaType::Float) {
        // SQLite keeps a real given to an INTEGER column that is no whole number.
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15)
            return false;
        n = qlonglong(d);
        return true;
    }
    bool ok = false;
    n = v.toLongLong(&ok);
    return ok;
}

void reportOutOfRange(const char* table, const QString& column, const QVariant& stored, qlonglong first,
                      qlonglong last, qlonglong readAs)
{
    // Only a number goes to the log, never text from the file.
    qlonglong n = 0;
    const QString value = storedInteger(stored, n) ? QString::number(n) : QStringLiteral("no whole number");
    LOG_INFO("sql", QStringLiteral("%1.%2: stored %3, none of %4 to %5; read as %6")
                        .arg(QString::fromLatin1(table), column, value)
                        .arg(first)
                        .arg(last)
                        .arg(readAs));
}

} // namespace cvt

} // namespace qx
