#pragma once

#include <QByteArray>
#include <QString>

// Service access codes: settings holding salted PBKDF2 hashes, so that no
// code is in the program or readable in the settings file. A role whose
// setting is absent or unreadable has no code: nothing opens it.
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

// True when text holds a control character (NUL, line end, tab, ...): no
// code holds one and an entry that does is no code (none can be typed).
bool holdsControl(const QString& text);
// The settings group and the key of a role's code.
QString group();
QString key(Role role);
// The role named "basic", "page42", "page46", "production1",
// "production2", "production3" or "extended"; -1 for any other name.
int roleNamed(const QString& name);
// A stored code: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"; a
// fresh random salt of 16 bytes when salt is empty. Empty for an empty code,
// a code holding a control character (NUL, line end, tab, ...) or fewer
// than one iteration: an empty entry never opens anything.
QByteArray makeHash(const QString& code, const QByteArray& salt = QByteArray(), int iterations = 10000);
// True when entry is the code of stored, the whole entry exactly; compared
// in constant time. An empty entry, one holding a control character, or an
// empty or malformed stored value matches nothing.
bool matches(const QString& entry, const QByteArray& stored);
// The first role in the order of Role whose code in the settings file is
// the entry, or -1 (also for an entry holding a control character). Every
// role that has a code is compared, whichever matches.
int roleOf(const QString& entry);
// Writes the hash of code as the role's code into the settings file file;
// false when the code is empty or the file cannot be written.
bool store(Role role, const QString& code, const QString& file, int iterations = 10000);

} // namespace AccessCodes
