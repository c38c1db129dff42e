#include "Config/AccessCodes.h"

namespace AccessCodes {

// Interim: the code store is being built; until then no code matches.
QString group() { return QStringLiteral("AccessCode"); }
QString key(Role role) { return QStringLiteral("Code%1").arg(int(role)); }
QByteArray makeHash(const QString&, const QByteArray&, int) { return QByteArray(); }
bool matches(const QString&, const QByteArray&) { return false; }
int roleOf(const QString&) { return -1; }

} // namespace AccessCodes
