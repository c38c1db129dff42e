#pragma once

// Persistence operations on registered record classes, on the calling
// thread's connection (or the connection passed). Each takes a record, a
// shared pointer to one, or a list (QList, QVector, std::vector) of either,
// and returns the database error (type NoError on success).
//
// Every value is bound; a list insert, update, save or delete is all or
// nothing.

#include "Database/qx/QxClass.h"
#include "Database/qx/QxSqlDatabase.h"
#include "Database/qx/QxSqlQuery.h"

#include <QSharedPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <memory>
#include <vector>

namespace qx {
namespace dao {
namespace detail {

// Record or pointer to one.
template <class X> struct ptr_trait
{
    using type = X;
    static constexpr bool is_ptr = false;
    static X* get(X& x) { return &x; }
    static X make() { return X(); }
};
template <class X> struct ptr_trait<QSharedPointer<X>>
{
    using type = X;
    static constexpr bool is_ptr = true;
    static X* get(QSharedPointer<X>& p) { return p.data(); }
    static QSharedPointer<X> make() { return QSharedPointer<X>(new X); }
};
template <class X> struct ptr_trait<std::shared_ptr<X>>
{
    using type = X;
    static constexpr bool is_ptr = true;
    static X* get(std::shared_ptr<X>& p) { return p.get(); }
    static std::shared_ptr<X> make() { return std::make_shared<X>(); }
};

// A const pointer still reaches a record that may be written.
template <class X> struct ptr_trait<const QSharedPointer<X>>
{
    using type = X;
    static constexpr bool is_ptr = true;
    static X* get(const QSharedPointer<X>& p) { return p.data(); }
};
template <class X> struct ptr_trait<const std::shared_ptr<X>>
{
    using type = X;
    static constexpr bool is_ptr = true;
    static X* get(const std::shared_ptr<X>& p) { return p.get(); }
};

// List of records or pointers.
template <class C> struct list_trait { static constexpr bool value = false; using elem = C; };
template <class E> struct list_trait<QList<E>> { static constexpr bool value = true; using elem = E; };
template <class E> struct list_trait<QVector<E>> { static constexpr bool value = true; using elem = E; };
template <class E, class A> struct list_trait<std::vector<E, A>>
{
    static constexpr bool value = true;
    using elem = E;
};

// The record class behind X (a record, a pointer, or a list of either).
template <class X>
using entity_t = typename ptr_trait<typename list_trait<X>::elem>::type;

// The connection to use: the one passed, else the calling thread's.
QSqlDatabase database(QSqlDatabase* db, QSqlError& error);

// An error of the ORM itself (not reported by the database).
QSqlError error(const QString& text);

// Runs one prepared statement; its error on failure.
QSqlError exec(QSqlQuery& query);

// Prepares a statement; its error on failure.
QSqlError prepare(QSqlQuery& query, const QString& sql);

// All-or-nothing scope on a connection (a savepoint, so it nests inside a
// transaction the caller holds).
class Savepoint
{
public:
    explicit Savepoint(QSqlDatabase& db);
    ~Savepoint();                 // rolls back unless released
    QSqlError begin();
    QSqlError release();
    void rollback();

private:
    QSqlDatabase& m_db;
    bool m_open = false;
};

template <class T>
QSqlError insertOne(QSqlQuery& q, T& t)
{
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    const auto& cols = cls->valueColumns();
    for (int i = 0; i < cols.size(); ++i)
        q.bindValue(i, cols.at(i)->toVariant(t));
    QSqlError e = exec(q);
    if (e.type() == QSqlError::NoError)
        cls->setKeyValue(t, q.lastInsertId());
    return e;
}

template <class T>
QSqlError updateOne(QSqlQuery& q, const T& t)
{
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    const auto& cols = cls->valueColumns();
    for (int i = 0; i < cols.size(); ++i)
        q.bindValue(i, cols.at(i)->toVariant(t));
    q.bindValue(cols.size(), cls->keyValue(t));
    return exec(q);
}

template <class T>
QSqlError existOne(QSqlDatabase& db, const T& t, bool& found)
{
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    found = false;
    if (cls->keyNumber(t) == 0)
        return QSqlError();
    QSqlQuery q(db);
    QSqlError e = prepare(q, cls->sqlExist());
    if (e.type() != QSqlError::NoError)
        return e;
    q.bindValue(0, cls->keyValue(t));
    e = exec(q);
    found = e.type() == QSqlError::NoError && q.next();
    return e;
}

// Applies op to every record of x (a list or a single record / pointer).
template <class X, class Op>
QSqlError forEach(X& x, Op op)
{
    if constexpr (list_trait<X>::value) {
        using P = ptr_trait<typename list_trait<X>::elem>;
        for (auto& e : x) {
            auto* t = P::get(e);
            if (!t)
                return error(QStringLiteral("null record in list"));
            QSqlError err = op(*t);
            if (err.type() != QSqlError::NoError)
                return err;
        }
        return QSqlError();
    } else {
        auto* t = ptr_trait<X>::get(x);
        if (!t)
            return error(QStringLiteral("null record"));
        return op(*t);
    }
}

// Keys of x's records, to restore after a rolled-back list operation.
template <class X>
QList<QVariant> keysOf(X& x)
{
    using T = entity_t<X>;
    QList<QVariant> keys;
    forEach(x, [&keys](T& t) {
        keys << QxClass<T>::getSingleton()->keyValue(t);
        return QSqlError();
    });
    return keys;
}

template <class X>
void restoreKeys(X& x, const QList<QVariant>& keys)
{
    using T = entity_t<X>;
    int i = 0;
    forEach(x, [&](T& t) {
        if (i < keys.size())
            QxClass<T>::getSingleton()->setKeyValue(t, keys.at(i++));
        return QSqlError();
    });
}

// Runs op over x inside one savepoint when x is a list.
template <class X, class Op>
QSqlError atomically(QSqlDatabase& db, X& x, Op op)
{
    if constexpr (list_trait<X>::value) {
        if (x.empty())
            return QSqlError();
        const QList<QVariant> keys = keysOf(x);
        Savepoint sp(db);
        QSqlError e = sp.begin();
        if (e.type() == QSqlError::NoError)
            e = op();
        if (e.type() == QSqlError::NoError)
            e = sp.release();
        if (e.type() != QSqlError::NoError) {
            sp.rollback();
            restoreKeys(x, keys);
        }
        return e;
    } else {
        return op();
    }
}

// The frame of every writer: an empty list needs nothing (not even the
// connection); otherwise op(db) runs inside atomically().
template <class X, class Op>
QSqlError write(X& x, QSqlDatabase* pDatabase, Op op)
{
    if constexpr (list_trait<X>::value) {
        if (x.empty())
            return QSqlError();
    }
    // The database's writer gives way to it before its next transaction.
    const WriteTurn turn;
    if (turn.refused())
        return error(QStringLiteral("write refused: the database takes no writes now (a factory reset)"));
    QSqlError e;
    QSqlDatabase db = database(pDatabase, e);
    if (e.type() != QSqlError::NoError)
        return e;
    return atomically(db, x, [&]() { return op(db); });
}

// Prepares sql once and runs one(query, record) for every record of x.
template <class X, class One>
QSqlError eachPrepared(QSqlDatabase& db, X& x, const QString& sql, One one)
{
    QSqlQuery q(db);
    QSqlError err = prepare(q, sql);
    if (err.type() != QSqlError::NoError)
        return err;
    return forEach(x, [&](entity_t<X>& t) { return one(q, t); });
}

template <class C>
QSqlError fetchInto(QSqlQuery& q, C& list)
{
    using E = typename list_trait<C>::elem;
    using P = ptr_trait<E>;
    using T = typename P::type;
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    while (q.next()) {
        E e = P::make();
        cls->readRow(*P::get(e), q);
        list.push_back(e);
    }
    return q.lastError().type() == QSqlError::NoError ? QSqlError() : q.lastError();
}

} // namespace detail

template <class C>
QSqlError execute_query(const QxSqlQuery& query, C& list, QSqlDatabase* pDatabase = nullptr);

// Rows of the record class that match the query (appended to the generated
// "SELECT <columns> FROM <table>"), in the query's order; a query that is a
// whole SELECT statement runs as it is (see execute_query). The list is
// cleared first.
template <class C>
QSqlError fetch_by_query(const QxSqlQuery& query, C& list, QSqlDatabase* pDatabase = nullptr)
{
    static_assert(detail::list_trait<C>::value, "fetch_by_query fills a list");
    using T = detail::entity_t<C>;
    if (query.query().trimmed().startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive))
        return execute_query(query, list, pDatabase);
    list.clear();
    QSqlError e;
    QSqlDatabase db = detail::database(pDatabase, e);
    if (e.type() != QSqlError::NoError)
        return e;
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = query.isEmpty() ? cls->sqlSelect() : cls->sqlSelect() + QLatin1Char(' ') + query.query();
    e = detail::prepare(q, sql);
    if (e.type() != QSqlError::NoError)
        return e;
    query.resolve(q);
    e = detail::exec(q);
    if (e.type() != QSqlError::NoError)
        return e;
    return detail::fetchInto(q, list);
}

template <class C>
QSqlError fetch_all(C& list, QSqlDatabase* pDatabase = nullptr)
{
    return fetch_by_query(QxSqlQuery(), list, pDatabase);
}

// Runs a whole statement (its result columns named as the record's columns;
// columns it lacks keep the constructed values) into a cleared list.
template <class C>
QSqlError execute_query(const QxSqlQuery& query, C& list, QSqlDatabase* pDatabase)
{
    static_assert(detail::list_trait<C>::value, "execute_query fills a list");
    using E = typename detail::list_trait<C>::elem;
    using P = detail::ptr_trait<E>;
    using T = typename P::type;
    list.clear();
    QSqlError e;
    QSqlDatabase db = detail::database(pDatabase, e);
    if (e.type() != QSqlError::NoError)
        return e;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    e = detail::prepare(q, query.query());
    if (e.type() != QSqlError::NoError)
        return e;
    query.resolve(q);
    e = detail::exec(q);
    if (e.type() != QSqlError::NoError)
        return e;
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    const QSqlRecord rec = q.record();
    QVector<QPair<int, const QxDataMember<T>*>> map;
    for (const auto* c : cls->columns()) {
        const int i = rec.indexOf(c->getName());
        if (i >= 0)
            map.append(qMakePair(i, c));
    }
    while (q.next()) {
        E x = P::make();
        for (const auto& m : map)
            m.second->fromVariant(*P::get(x), q.value(m.first));
        list.push_back(x);
    }
    return q.lastError().type() == QSqlError::NoError ? QSqlError() : q.lastError();
}

// Reads the row with the record's key into it; an error (record unchanged)
// when no row has that key.
template <class X>
QSqlError fetch_by_id(X& x, QSqlDatabase* pDatabase = nullptr)
{
    using T = detail::entity_t<X>;
    QSqlError e;
    QSqlDatabase db = detail::database(pDatabase, e);
    if (e.type() != QSqlError::NoError)
        return e;
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    e = detail::prepare(q, cls->sqlSelectById());
    if (e.type() != QSqlError::NoError)
        return e;
    return detail::forEach(x, [&](T& t) {
        q.bindValue(0, cls->keyValue(t));
        QSqlError err = detail::exec(q);
        if (err.type() != QSqlError::NoError)
            return err;
        if (!q.next())
            return detail::error(QStringLiteral("no row of %1 with key %2")
                                     .arg(cls->getName())
                                     .arg(cls->keyNumber(t)));
        cls->readRow(t, q);
        q.finish();
        return QSqlError();
    });
}

// Inserts; the database assigns each key and the record receives it.
template <class X>
QSqlError insert(X& x, QSqlDatabase* pDatabase = nullptr)
{
    using T = detail::entity_t<X>;
    return detail::write(x, pDatabase, [&](QSqlDatabase& db) {
        return detail::eachPrepared(db, x, QxClass<T>::getSingleton()->sqlInsert(),
                                    [](QSqlQuery& q, T& t) { return detail::insertOne(q, t); });
    });
}

// Writes every column of the row with the record's key.
template <class X>
QSqlError update(X& x, QSqlDatabase* pDatabase = nullptr)
{
    using T = detail::entity_t<X>;
    return detail::write(x, pDatabase, [&](QSqlDatabase& db) {
        return detail::eachPrepared(db, x, QxClass<T>::getSingleton()->sqlUpdate(),
                                    [](QSqlQuery& q, T& t) { return detail::updateOne(q, t); });
    });
}

// Writes only the named columns of the row with the record's key; the other
// columns of the row stay as they are stored. A name that is no value column
// of the class is an error and nothing is written.
template <class X>
QSqlError update_columns(X& x, const QStringList& columns, QSqlDatabase* pDatabase = nullptr)
{
    using T = detail::entity_t<X>;
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    QVector<const QxDataMember<T>*> chosen;
    QStringList sets;
    for (const QString& name : columns) {
        const auto& all = cls->valueColumns();
        const auto it = std::find_if(all.cbegin(), all.cend(), [&name](const auto* c) { return c->getName() == name; });
        if (name.isEmpty() || it == all.cend())
            return detail::error(QStringLiteral("no column %1 in %2").arg(name, cls->getName()));
        chosen << *it;
        sets << name + QStringLiteral(" = ?");
    }
    if (chosen.isEmpty() || !cls->key())
        return detail::error(QStringLiteral("no column to update by key in %1").arg(cls->getName()));
    const QString sql = QStringLiteral("UPDATE ") + cls->getName() + QStringLiteral(" SET ")
        + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + cls->key()->getName() + QStringLiteral(" = ?");
    return detail::write(x, pDatabase, [&](QSqlDatabase& db) {
        return detail::eachPrepared(db, x, sql, [&](QSqlQuery& q, T& t) {
            for (int i = 0; i < chosen.size(); ++i)
                q.bindValue(i, chosen.at(i)->toVariant(t));
            q.bindValue(chosen.size(), cls->keyValue(t));
            return detail::exec(q);
        });
    });
}

// Updates the row with the record's key when there is one, else inserts.
template <class X>
QSqlError save(X& x, QSqlDatabase* pDatabase = nullptr)
{
    using T = detail::entity_t<X>;
    return detail::write(x, pDatabase, [&](QSqlDatabase& db) {
        const QxClass<T>* cls = QxClass<T>::getSingleton();
        QSqlQuery ins(db), upd(db);
        QSqlError err = detail::prepare(ins, cls->sqlInsert());
        if (err.type() == QSqlError::NoError)
            err = detail::prepare(upd, cls->sqlUpdate());
        if (err.type() != QSqlError::NoError)
            return err;
        return detail::forEach(x, [&](T& t) {
            bool found = false;
            QSqlError r = detail::existOne(db, t, found);
            if (r.type() != QSqlError::NoError)
                return r;
            return found ? detail::updateOne(upd, t) : detail::insertOne(ins, t);
        });
    });
}

// Deletes the row with the record's key (no error when there is none).
template <class X>
QSqlError delete_by_id(X& x, QSqlDatabase* pDatabase = nullptr)
{
    using T = detail::entity_t<X>;
    return detail::write(x, pDatabase, [&](QSqlDatabase& db) {
        const QxClass<T>* cls = QxClass<T>::getSingleton();
        return detail::eachPrepared(db, x, cls->sqlDeleteById(), [cls](QSqlQuery& q, T& t) {
            q.bindValue(0, cls->keyValue(t));
            return detail::exec(q);
        });
    });
}

// Number of rows that match the query; 0 with the error on failure.
template <class T>
QSqlError count(long& lCount, const QxSqlQuery& query = QxSqlQuery(), QSqlDatabase* pDatabase = nullptr)
{
    lCount = 0;
    QSqlError e;
    QSqlDatabase db = detail::database(pDatabase, e);
    if (e.type() != QSqlError::NoError)
        return e;
    const QxClass<T>* cls = QxClass<T>::getSingleton();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = query.isEmpty() ? cls->sqlCount() : cls->sqlCount() + QLatin1Char(' ') + query.query();
    e = detail::prepare(q, sql);
    if (e.type() != QSqlError::NoError)
        return e;
    query.resolve(q);
    e = detail::exec(q);
    if (e.type() != QSqlError::NoError)
        return e;
    if (q.next())
        lCount = long(q.value(0).toLongLong());
    return QSqlError();
}

template <class T>
long count(const QxSqlQuery& query = QxSqlQuery(), QSqlDatabase* pDatabase = nullptr)
{
    long n = 0;
    count<T>(n, query, pDatabase);
    return n;
}

// True when a row with the record's key exists (false on any error).
template <class X>
bool exist(X& x, QSqlDatabase* pDatabase = nullptr)
{
    using T = detail::entity_t<X>;
    static_assert(!detail::list_trait<X>::value, "exist takes one record");
    QSqlError e;
    QSqlDatabase db = detail::database(pDatabase, e);
    if (e.type() != QSqlError::NoError)
        return false;
    T* t = detail::ptr_trait<X>::get(x);
    if (!t)
        return false;
    bool found = false;
    return detail::existOne(db, *t, found).type() == QSqlError::NoError && found;
}

// Creates the table of the class: the key as INTEGER primary key assigned by
// the database, then every column in registration order with its SQL type.
template <class T>
QSqlError create_table(QSqlDatabase* pDatabase = nullptr)
{
    QSqlError e;
    QSqlDatabase db = detail::database(pDatabase, e);
    if (e.type() != QSqlError::NoError)
        return e;
    QSqlQuery q(db);
    if (!q.exec(QxClass<T>::getSingleton()->sqlCreateTable()))
        return q.lastError();
    return QSqlError();
}

} // namespace dao
} // namespace qx
