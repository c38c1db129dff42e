#pragma once

// Class registration of the ORM: each record class declares, once, its key,
// its columns (name and member) and its relations; the registration yields
// the column list, the SQL types and the SQL statements of the class.
//
//   // Record.h
//   QX_REGISTER_HPP(Record)
//   // Record.cpp
//   QX_REGISTER_CPP(Record)
//   namespace qx {
//   template <> void register_class(QxClass<Record>& t)
//   {
//       t.id(&Record::id, "id");
//       t.data(&Record::name, "name");
//   }
//   }

#include "Database/qx/QxCollection.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <type_traits>
#include <vector>

namespace qx {

template <class T> class QxClass;

// Specialised by every record class (see QX_REGISTER_HPP).
template <class T> void register_class(QxClass<T>& t);

namespace trait {

// The registered name of a class; specialised by QX_REGISTER_HPP.
template <class T> struct class_name;

// The valid whole numbers of a member type a record class stores, first to
// last with every value between valid: declared for an enumeration with
// QX_REGISTER_ENUM_RANGE (a stored enumeration without them does not
// compile), for a value type of a record by its own header.
template <class M> struct stored_range
{
    static constexpr bool declared = false;
};

// The whole number a ranged member holds, and the member of a number.
template <class M, class Enable = void> struct whole_number
{
    static int of(M m) { return int(m); }
    static M from(qlonglong n) { return M(n); }
};

// SQL type of a member type.
template <class M, class Enable = void> struct sql_type;
template <> struct sql_type<QString> { static const char* get() { return "TEXT"; } };
template <> struct sql_type<int> { static const char* get() { return "INTEGER"; } };
template <> struct sql_type<long> { static const char* get() { return "INTEGER"; } };
template <> struct sql_type<qlonglong> { static const char* get() { return "INTEGER"; } };
template <> struct sql_type<bool> { static const char* get() { return "SMALLINT"; } };
template <> struct sql_type<float> { static const char* get() { return "FLOAT"; } };
template <> struct sql_type<double> { static const char* get() { return "FLOAT"; } };
template <> struct sql_type<QDateTime> { static const char* get() { return "TIMESTAMP"; } };
template <> struct sql_type<QDate> { static const char* get() { return "DATE"; } };
template <class E> struct sql_type<E, std::enable_if_t<std::is_enum<E>::value>>
{
    static_assert(stored_range<E>::declared, "a stored enumeration declares its valid values: QX_REGISTER_ENUM_RANGE");
    static const char* get() { return "INTEGER"; }
};

} // namespace trait

// Member value <-> bound value. Booleans are stored as 0/1, date-times and
// dates as ISO text, so that SQL ordering by a time column is chronological.
namespace cvt {

inline QVariant to(const QString& v) { return QVariant(v); }
inline QVariant to(int v) { return QVariant(v); }
inline QVariant to(long v) { return QVariant(qlonglong(v)); }
inline QVariant to(qlonglong v) { return QVariant(v); }
inline QVariant to(bool v) { return QVariant(int(v)); }
inline QVariant to(float v) { return QVariant(double(v)); }
inline QVariant to(double v) { return QVariant(v); }
inline QVariant to(const QDateTime& v)
{
    return v.isValid() ? QVariant(v.toString(Qt::ISODateWithMs)) : QVariant(QVariant::String);
}
inline QVariant to(const QDate& v)
{
    return v.isValid() ? QVariant(v.toString(Qt::ISODate)) : QVariant(QVariant::String);
}
template <class E, std::enable_if_t<std::is_enum<E>::value, int> = 0>
inline QVariant to(E v) { return QVariant(int(v)); }

inline void from(const QVariant& v, QString& m) { m = v.toString(); }
inline void from(const QVariant& v, int& m) { m = v.toInt(); }
inline void from(const QVariant& v, long& m) { m = long(v.toLongLong()); }
inline void from(const QVariant& v, qlonglong& m) { m = v.toLongLong(); }
inline void from(const QVariant& v, bool& m) { m = v.toBool(); }
inline void from(const QVariant& v, float& m) { m = v.toFloat(); }
inline void from(const QVariant& v, double& m) { m = v.toDouble(); }
void from(const QVariant& v, QDateTime& m);
void from(const QVariant& v, QDate& m);
// Enumerations are read only through their column (QxDataMemberRanged),
// which checks the stored value against the declared range.

// A stored whole number: an integer, a whole real or the text of an integer.
bool storedInteger(const QVariant& v, qlonglong& n);
// Logs that a stored value of a ranged column was none of its values.
void reportOutOfRange(const char* table, const QString& column, const QVariant& stored, qlonglong first,
                      qlonglong last, qlonglong readAs);

} // namespace cvt

// One registered member of a class: a column, the key or a relation.
class IxDataMember
{
public:
    IxDataMember(const QString& name, const QString& sqlType, bool primaryKey)
        : m_name(name), m_sqlType(sqlType), m_primaryKey(primaryKey) {}
    virtual ~IxDataMember() = default;

    QString getName() const { return m_name; }
    // Empty for a member that has no column (a one-to-many list).
    QString getSqlType() const { return m_sqlType; }
    bool getIsPrimaryKey() const { return m_primaryKey; }
    bool hasColumn() const { return !m_sqlType.isEmpty(); }
    // The whole numbers the program stores in the column, first to last
    // (an enumeration, a count, a flag): true with them for such a column,
    // false for any other. A copy of a file from outside holds its values
    // to them.
    virtual bool storedRange(qlonglong& first, qlonglong& last) const
    {
        Q_UNUSED(first)
        Q_UNUSED(last)
        return false;
    }

private:
    QString m_name;
    QString m_sqlType;
    bool m_primaryKey;
};

// The members of a class in registration order.
class IxDataMemberX
{
public:
    long count() const { return long(m_members.size()); }
    IxDataMember* get(long index) const
    {
        return (index >= 0 && index < count()) ? m_members.at(int(index)) : nullptr;
    }
    void add(IxDataMember* member) { m_members.append(member); }

private:
    QList<IxDataMember*> m_members;
};

// The untyped face of a registered class, as the registry lists it.
class IxClass
{
public:
    explicit IxClass(const QString& name) : m_name(name) {}
    virtual ~IxClass() = default;
    IxClass(const IxClass&) = delete;
    IxClass& operator=(const IxClass&) = delete;

    // The class name, which is also its table name.
    QString getName() const { return m_name; }
    IxDataMemberX* getDataMemberX() { return &m_members; }
    const IxDataMemberX* getDataMemberX() const { return &m_members; }
    // Record classes derive from nothing, so a class is only of its own kind.
    bool isKindOf(const QString& className) const { return className == m_name; }
    // The statement that creates the class's table.
    virtual const QString& sqlCreateTable() const = 0;

protected:
    IxDataMemberX m_members;

private:
    QString m_name;
};

// The registry of every registered class, in order of registration.
class QxClassX
{
public:
    // Never null once a class has registered; null while none has.
    static QxCollection<QString, IxClass*>* getAllClasses();
    static void registerClass(IxClass* cls);
};

// A member of a T, read and written through the bound value.
template <class T>
class QxDataMember : public IxDataMember
{
public:
    using IxDataMember::IxDataMember;
    virtual QVariant toVariant(const T& t) const = 0;
    virtual void fromVariant(T& t, const QVariant& v) const = 0;
};

template <class T, class M>
class QxDataMemberPtr final : public QxDataMember<T>
{
public:
    QxDataMemberPtr(M T::*ptr, const QString& name, bool primaryKey)
        : QxDataMember<T>(name, QString::fromLatin1(trait::sql_type<M>::get()), primaryKey), m_ptr(ptr) {}
    QVariant toVariant(const T& t) const override { return cvt::to(t.*m_ptr); }
    void fromVariant(T& t, const QVariant& v) const override { cvt::from(v, t.*m_ptr); }
    bool storedRange(qlonglong& first, qlonglong& last) const override
    {
        if constexpr (std::is_same<M, bool>::value) {
            first = 0;
            last = 1;
            return true;
        } else {
            Q_UNUSED(first)
            Q_UNUSED(last)
            return false;
        }
    }

private:
    M T::*m_ptr;
};

// A whole-number column with a range of valid values: an enumeration, a
// count or a type that holds its own bound. A file from outside (an
// imported database) may hold any integer there: a value outside the range
// is read as the member's value in a freshly made record, and logged; no
// value outside it reaches the record.
template <class T, class M>
class QxDataMemberRanged final : public QxDataMember<T>
{
    static_assert(!std::is_enum<M>::value || trait::stored_range<M>::declared,
                  "a stored enumeration declares its valid values: QX_REGISTER_ENUM_RANGE");
    static_assert(!std::is_same<M, bool>::value, "a flag is read as a flag");

public:
    QxDataMemberRanged(M T::*ptr, const QString& name, qlonglong first, qlonglong last)
        : QxDataMember<T>(name, QString::fromLatin1(trait::sql_type<M>::get()), false), m_ptr(ptr),
          m_default(T().*ptr), m_first(first), m_last(last)
    {
        Q_ASSERT(first <= last);
    }
    QVariant toVariant(const T& t) const override { return QVariant(trait::whole_number<M>::of(t.*m_ptr)); }
    void fromVariant(T& t, const QVariant& v) const override
    {
        qlonglong n = 0;
        if (!v.isNull() && cvt::storedInteger(v, n) && n >= m_first && n <= m_last) {
            t.*m_ptr = trait::whole_number<M>::from(n);
            return;
        }
        t.*m_ptr = m_default;
        // NULL is a row written before the column was added: nothing to tell.
        if (!v.isNull())
            cvt::reportOutOfRange(trait::class_name<T>::get(), this->getName(), v, m_first, m_last,
                                  trait::whole_number<M>::of(m_default));
    }
    bool storedRange(qlonglong& first, qlonglong& last) const override
    {
        first = m_first;
        last = m_last;
        return true;
    }

private:
    M T::*m_ptr;
    M m_default;
    qlonglong m_first;
    qlonglong m_last;
};

// A column with its own conversion (for values stored in another form than
// they are held in memory).
template <class T, class M>
class QxDataMemberCvt final : public QxDataMember<T>
{
public:
    using To = QVariant (*)(const M&);
    using From = void (*)(const QVariant&, M&);
    QxDataMemberCvt(M T::*ptr, const QString& name, To to, From from)
        : QxDataMember<T>(name, QString::fromLatin1(trait::sql_type<M>::get()), false),
          m_ptr(ptr), m_to(to), m_from(from) {}
    QVariant toVariant(const T& t) const override { return m_to(t.*m_ptr); }
    void fromVariant(T& t, const QVariant& v) const override { m_from(v, t.*m_ptr); }

private:
    M T::*m_ptr;
    To m_to;
    From m_from;
};

// Many-to-one: the column holds the key of the other record; a read gives a
// record of the other class with only its key set.
template <class T, class R>
class QxRelationManyToOne final : public QxDataMember<T>
{
public:
    QxRelationManyToOne(QSharedPointer<R> T::*ptr, const QString& name)
        : QxDataMember<T>(name, QStringLiteral("INTEGER"), false), m_ptr(ptr) {}
    QVariant toVariant(const T& t) const override
    {
        const QSharedPointer<R>& r = t.*m_ptr;
        return r ? QxClass<R>::getSingleton()->keyValue(*r) : QVariant(QVariant::LongLong);
    }
    void fromVariant(T& t, const QVariant& v) const override
    {
        if (v.isNull()) {
            (t.*m_ptr).reset();
            return;
        }
        QSharedPointer<R> r(new R);
        QxClass<R>::getSingleton()->setKeyValue(*r, v);
        t.*m_ptr = r;
    }

private:
    QSharedPointer<R> T::*m_ptr;
};

// One-to-many: a list kept in memory only; the other table's foreign key
// column links its rows to this record.
template <class T, class L>
class QxRelationOneToMany final : public QxDataMember<T>
{
public:
    QxRelationOneToMany(L T::*ptr, const QString& name, const QString& foreignKey)
        : QxDataMember<T>(name, QString(), false), m_ptr(ptr), m_foreignKey(foreignKey) {}
    QVariant toVariant(const T&) const override { return QVariant(); }
    void fromVariant(T&, const QVariant&) const override {}
    QString foreignKey() const { return m_foreignKey; }

private:
    L T::*m_ptr;
    QString m_foreignKey;
};

// The registration of one record class and its SQL statements, built once.
template <class T>
class QxClass final : public IxClass
{
public:
    static QxClass<T>* getSingleton()
    {
        static QxClass<T> instance;
        return &instance;
    }

    // Registration calls (used inside register_class).
    template <class M>
    IxDataMember* id(M T::*ptr, const QString& name)
    {
        static_assert(std::is_integral<M>::value, "the key is an integer");
        auto* m = new QxDataMemberPtr<T, M>(ptr, name, true);
        m_key = m;
        return add(m);
    }
    template <class M>
    IxDataMember* data(M T::*ptr, const QString& name)
    {
        static_assert(!std::is_enum<M>::value || trait::stored_range<M>::declared,
                      "a stored enumeration declares its valid values: QX_REGISTER_ENUM_RANGE");
        if constexpr (trait::stored_range<M>::declared)
            return add(new QxDataMemberRanged<T, M>(ptr, name, qlonglong(trait::stored_range<M>::first),
                                                    qlonglong(trait::stored_range<M>::last)));
        else
            return add(new QxDataMemberPtr<T, M>(ptr, name, false));
    }
    // A whole-number column whose valid values are first to last (a kind, a
    // level, a count the program writes only so).
    template <class M>
    IxDataMember* data(M T::*ptr, const QString& name, qlonglong first, qlonglong last)
    {
        static_assert(std::is_integral<M>::value, "a range is given for a whole-number column");
        return add(new QxDataMemberRanged<T, M>(ptr, name, first, last));
    }
    template <class M>
    IxDataMember* data(M T::*ptr, const QString& name, QVariant (*to)(const M&),
                       void (*from)(const QVariant&, M&))
    {
        return add(new QxDataMemberCvt<T, M>(ptr, name, to, from));
    }
    template <class R>
    IxDataMember* relationManyToOne(QSharedPointer<R> T::*ptr, const QString& name)
    {
        return add(new QxRelationManyToOne<T, R>(ptr, name));
    }
    template <class L>
    IxDataMember* relationOneToMany(L T::*ptr, const QString& name, const QString& foreignKey)
    {
        return add(new QxRelationOneToMany<T, L>(ptr, name, foreignKey));
    }

    // Key access.
    const QxDataMember<T>* key() const { return m_key; }
    QVariant keyValue(const T& t) const { return m_key->toVariant(t); }
    void setKeyValue(T& t, const QVariant& v) const { m_key->fromVariant(t, v); }
    qlonglong keyNumber(const T& t) const { return m_key->toVariant(t).toLongLong(); }

    // The columns, key first, in registration order (one-to-many lists left out).
    const QVector<const QxDataMember<T>*>& columns() const { return m_columns; }
    // The columns without the key, in registration order.
    const QVector<const QxDataMember<T>*>& valueColumns() const { return m_valueColumns; }

    // Statements: "SELECT <all columns> FROM <table>", and the others with
    // positional placeholders in the order of valueColumns(), then the key.
    const QString& sqlSelect() const { return m_sqlSelect; }
    const QString& sqlSelectById() const { return m_sqlSelectById; }
    const QString& sqlInsert() const { return m_sqlInsert; }
    const QString& sqlUpdate() const { return m_sqlUpdate; }
    const QString& sqlDeleteById() const { return m_sqlDeleteById; }
    const QString& sqlCount() const { return m_sqlCount; }
    const QString& sqlExist() const { return m_sqlExist; }
    const QString& sqlCreateTable() const override { return m_sqlCreateTable; }

    // Fills t from the current row of a result whose columns are columns().
    template <class Query>
    void readRow(T& t, const Query& q) const
    {
        for (int i = 0; i < m_columns.size(); ++i)
            m_columns.at(i)->fromVariant(t, q.value(i));
    }

    ~QxClass() override
    {
        for (long i = 0; i < m_members.count(); ++i)
            delete m_members.get(i);
    }

private:
    QxClass() : IxClass(QString::fromLatin1(trait::class_name<T>::get()))
    {
        register_class(*this);
        buildSql();
        QxClassX::registerClass(this);
    }

    IxDataMember* add(QxDataMember<T>* m)
    {
        m_members.add(m);
        if (m->hasColumn()) {
            m_columns.append(m);
            if (!m->getIsPrimaryKey())
                m_valueColumns.append(m);
        }
        return m;
    }

    void buildSql()
    {
        const QString table = getName();
        const QString keyName = m_key ? m_key->getName() : QStringLiteral("id");
        QStringList all, values, marks, sets, defs;
        for (const auto* c : m_columns) {
            all << c->getName();
            if (c->getIsPrimaryKey()) {
                defs << c->getName() + QStringLiteral(" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT");
            } else {
                values << c->getName();
                marks << QStringLiteral("?");
                sets << c->getName() + QStringLiteral(" = ?");
                defs << c->getName() + QLatin1Char(' ') + c->getSqlType();
            }
        }
        const QString byKey = QStringLiteral(" WHERE ") + keyName + QStringLiteral(" = ?");
        m_sqlSelect = QStringLiteral("SELECT ") + all.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
        m_sqlSelectById = m_sqlSelect + byKey;
        m_sqlInsert = values.isEmpty()
            ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES")
            : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + values.join(QStringLiteral(", "))
                  + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        m_sqlUpdate = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
            + sets.join(QStringLiteral(", ")) + byKey;
        m_sqlDeleteById = QStringLiteral("DELETE FROM ") + table + byKey;
        m_sqlCount = QStringLiteral("SELECT COUNT(*) FROM ") + table;
        m_sqlExist = QStringLiteral("SELECT 1 FROM ") + table + byKey;
        m_sqlCreateTable = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (")
            + defs.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    const QxDataMember<T>* m_key = nullptr;
    QVector<const QxDataMember<T>*> m_columns;
    QVector<const QxDataMember<T>*> m_valueColumns;
    QString m_sqlSelect, m_sqlSelectById, m_sqlInsert, m_sqlUpdate, m_sqlDeleteById;
    QString m_sqlCount, m_sqlExist, m_sqlCreateTable;
};

} // namespace qx

// In the header of a record class, after the class.
#define QX_REGISTER_HPP(CLASS)                                          \
    namespace qx {                                                      \
    namespace trait {                                                   \
    template <> struct class_name<CLASS>                                \
    {                                                                   \
        static const char* get() { return #CLASS; }                     \
    };                                                                  \
    }                                                                   \
    template <> void register_class(QxClass<CLASS>& t);                 \
    }

// In the header of a record class, after the class, for each enumeration
// declared there that a record class stores: its first and last valid value.
#define QX_REGISTER_ENUM_RANGE(ENUM, FIRST, LAST)                       \
    namespace qx {                                                      \
    namespace trait {                                                   \
    template <> struct stored_range<ENUM>                               \
    {                                                                   \
        static constexpr bool declared = true;                          \
        static constexpr ENUM first = FIRST;                            \
        static constexpr ENUM last = LAST;                              \
        static_assert(FIRST <= LAST, "the first valid value comes before the last"); \
    };                                                                  \
    }                                                                   \
    }

// In the source file of a record class: lists the class in the registry
// before main() runs.
#define QX_REGISTER_CPP(CLASS)                                          \
    namespace {                                                         \
    const bool qx_registered_##CLASS = (qx::QxClass<CLASS>::getSingleton(), true); \
    }
