#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace qx {

// The process-wide database settings and the connection of each thread.
//
// Every thread gets its own connection on its first getDatabase() call,
// opened with the settings of that moment. Changing a setting, or
// closeAllDatabases(), makes every thread open a fresh connection with the
// current settings at its next call, so no thread keeps working on a file
// the settings no longer name. A thread's connection is closed and removed
// when the thread ends.
class QxSqlDatabase
{
public:
    static QxSqlDatabase* getSingleton();

    void setDriverName(const QString& driver);
    void setDatabaseName(const QString& name);
    void setVerifyOffsetRelation(bool verify);

    QString getDriverName() const;
    QString getDatabaseName() const;
    bool getVerifyOffsetRelation() const;

    // The calling thread's connection, open (check isOpen(); the error of a
    // failed open is in lastError() or in dbError).
    static QSqlDatabase getDatabase();
    static QSqlDatabase getDatabase(QSqlError& dbError);

    // Closes the calling thread's connection now and every other thread's at
    // its next getDatabase() call.
    static void closeAllDatabases();

private:
    QxSqlDatabase() = default;
};

} // namespace qx
