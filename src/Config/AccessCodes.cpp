/*
 * Turns service access codes into salted PBKDF2 records and finds the role that a typed code
 * opens. store() builds a record with makeHash() and writes it under the role's settings key;
 * roleOf() reads the records back and hands those present to matches(), which repeats the
 * derivation with the record's own salt and iteration count. store() takes its file from the
 * caller while roleOf() reads AppPaths::settingsFile(), so a code written elsewhere opens nothing.
 */
#include "Config/AccessCodes.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace AccessCodes {

namespace {

const char kScheme[] = "pbkdf2-sha256";
constexpr int kHashBytes = 32;
constexpr int kSaltBytes = 16;
// A stored value asking for more is taken as damaged: one OK must not hold
// the screen for minutes.
constexpr int kMaxIterations = 1000000;

// Indexed by Role, as is the table in key(): a role added to the enum needs its entry at the same
// position in both, since a missing initialiser would leave a null pointer.
const char* const kNames[RoleCount] = {"basic",       "page42",      "page46",  "production1",
                                       "production2", "production3", "extended"};

QByteArray derive(const QString& code, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt, iterations,
                                              kHashBytes);
}

// QByteArray::fromHex skips characters that are no hex digits, so a damaged field has to be
// refused before it is decoded.
bool isHex(const QByteArray& text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return !text.isEmpty() && text.size() % 2 == 0;
}

// Same length is not secret (every hash is 32 bytes); the contents are
// compared without an early end.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differing bits collect in diff and no later byte clears them: 0x41 against 0x43 leaves 0x02
    // set to the end.
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

// HMAC pads a short key with zeros, so "code" followed by NUL characters
// would derive the code's hash.
bool holdsControl(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

QString group() { return QStringLiteral("AccessCode"); }

QString key(Role role)
{
    static const char* const keys[RoleCount] = {"Basic",       "Page42",      "Page46",  "Production1",
                                                "Production2", "Production3", "Extended"};
    return role >= 0 && role < RoleCount ? QString::fromLatin1(keys[role]) : QString();
}

int roleNamed(const QString& name)
{
    for (int r = 0; r < RoleCount; ++r)
        if (name == QLatin1String(kNames[r]))
            return r;
    return -1;
}

QByteArray makeHash(const QString& code, const QByteArray& salt, int iterations)
{
    if (code.isEmpty() || holdsControl(code) || iterations < 1 || iterations > kMaxIterations)
        return QByteArray();
    QByteArray s = salt;
    if (s.isEmpty()) {
        // Filled as four 32-bit words, so kSaltBytes has to stay a multiple of 4.
        s.resize(kSaltBytes);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(s.data()), kSaltBytes / 4);
    }
    // No part contains '$', so matches() can split the record back into exactly four. With a
    // 16-byte salt and 10000 iterations it has 13 + 5 + 32 + 64 characters and 3 separators, 117
    // in all.
    return QByteArray(kScheme) + '$' + QByteArray::number(iterations) + '$' + s.toHex() + '$'
           + derive(code, s, iterations).toHex();
}

bool matches(const QString& entry, const QByteArray& stored)
{
    if (entry.isEmpty() || holdsControl(entry))
        return false;
    const QList<QByteArray> parts = stored.trimmed().split('$');
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations || !isHex(parts.at(2)) || !isHex(parts.at(3)))
        return false;
    const QByteArray hash = QByteArray::fromHex(parts.at(3));
    if (hash.size() != kHashBytes)
        return false;
    // The count comes from the record, so codes already stored keep matching when the default of
    // makeHash() changes.
    return sameBytes(derive(entry, QByteArray::fromHex(parts.at(2)), iterations), hash);
}

int roleOf(const QString& entry)
{
    if (entry.isEmpty() || holdsControl(entry))
        return -1;
    const QString file = AppPaths::settingsFile();
    int found = -1;
    for (int r = 0; r < RoleCount; ++r) {
        const QString stored = Config::readIniPara(group(), key(Role(r)), QString(), file);
        if (stored.isEmpty())
            continue;
        // matches() has to stand first: with found < 0 in front, the derivations after a hit would
        // be skipped. When two roles share a code, the lower one wins.
        if (matches(entry, stored.toLatin1()) && found < 0)
            found = r;
    }
    return found;
}

bool store(Role role, const QString& code, const QString& file, int iterations)
{
    if (role < 0 || role >= RoleCount)
        return false;
    // The empty salt asks for a random one, so one code stored for two roles gives different
    // records. A refused code ends below with the earlier record untouched.
    const QByteArray hash = makeHash(code, QByteArray(), iterations);
    if (hash.isEmpty())
        return false;
    return Config::writeIniPara(group(), {key(role)}, {QString::fromLatin1(hash)}, file);
}

} // namespace AccessCodes
