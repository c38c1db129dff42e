#pragma once

#include <QByteArray>
#include <QString>

// Service access codes: settings holding salted PBKDF2 hashes, so that no
// code is in the program or readable in the settings file.
namespace AccessCodes {

// In the order the access-code page compares them.
enum Role
{
    Basic = 0,   // page 29, basic mode
    Page42,      // page number 42
    Page46,      // page number 46
    Production1, // page 55
    Production2,
    Production3,
    Extended, // page 29, extended mode
    RoleCount
};

// The settings group and the key of a role's code.
QString group();
QString key(Role role);
// A stored code: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"; a
// fresh random salt when salt is empty.
QByteArray makeHash(const QString& code, const QByteArray& salt = QByteArray(), int iterations = 10000);
// True when entry is the code of stored; compared in constant time. An
// empty or malformed stored value matches nothing.
bool matches(const QString& entry, const QByteArray& stored);
// The first role whose stored code is the entry, or -1.
int roleOf(const QString& entry);

} // namespace AccessCodes
