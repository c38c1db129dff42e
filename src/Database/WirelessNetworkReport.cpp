#include "Database/WirelessNetworkReport.h"

#include "Config/aes.h"
#include "log/Log.h"

#include <QtEndian>

QX_REGISTER_CPP(WirelessNetworkReport)

namespace {

const QString kPrefix = QStringLiteral("{AES}");

// Deciphers a value in protected form; false when it is not one of ours
// (no key, another key, or not a payload this code wrote).
bool decipher(const QString& stored, QString& clear);

// Written to the column: every value that is not already one of ours is
// protected on its way, also a clear one that merely looks protected. When
// that is impossible nothing is stored rather than the clear text.
QVariant passwordToColumn(const QString& value)
{
    if (value.isEmpty())
        return QVariant(value);
    QString clear;
    if (decipher(value, clear))
        return QVariant(value);
    // Without the key a value in protected form cannot be told apart and
    // may be ours from before: dropping it would lose it.
    if (WirelessNetworkReport::isProtected(value) && !getAesKey())
        return QVariant(value);
    QString stored;
    if (WirelessNetworkReport::protect(value, stored))
        return QVariant(stored);
    LOG_INFO("sql", QStringLiteral("wifi password not stored: no data key"));
    return QVariant(QVariant::String);
}

void passwordFromColumn(const QVariant& v, QString& value)
{
    value = v.toString();
}

} // namespace

namespace qx {
template <> void register_class(QxClass<WirelessNetworkReport>& t)
{
    t.id(&WirelessNetworkReport::id, "id");
    t.data(&WirelessNetworkReport::networkName, "networkName");
    t.data(&WirelessNetworkReport::password, "password", &passwordToColumn, &passwordFromColumn);
    t.data(&WirelessNetworkReport::connectTime, "connectTime");
}
} // namespace qx

// The protected form: the prefix, then whole cipher blocks as lower-case hex.
bool WirelessNetworkReport::isProtected(const QString& stored)
{
    if (!stored.startsWith(kPrefix))
        return false;
    const int hexLen = stored.size() - kPrefix.size();
    if (hexLen == 0 || hexLen % (2 * AES_BLOCKLEN) != 0)
        return false;
    for (int i = kPrefix.size(); i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    }
    return true;
}

// Layout before enciphering: 16-bit big-endian length of the UTF-8 text, the
// text, then the cipher's padding.
bool WirelessNetworkReport::protect(const QString& clear, QString& stored)
{
    const QByteArray utf8 = clear.toUtf8();
    if (utf8.size() > 0xFFFF)
        return false;
    QByteArray data(2, '\0');
    qToBigEndian<quint16>(quint16(utf8.size()), reinterpret_cast<uchar*>(data.data()));
    data += utf8;
    if (!encrypt_data_ecb(data))
        return false;
    stored = kPrefix + QString::fromLatin1(data.toHex());
    return true;
}

bool WirelessNetworkReport::unprotect(const QString& stored, QString& clear)
{
    clear.clear();
    if (!isProtected(stored)) {
        clear = stored;
        return true;
    }
    return decipher(stored, clear);
}

namespace {

bool decipher(const QString& stored, QString& clear)
{
    if (!WirelessNetworkReport::isProtected(stored))
        return false;
    QByteArray data = QByteArray::fromHex(stored.mid(kPrefix.size()).toLatin1());
    if (!decrypt_data_ecb(data) || data.size() < 2)
        return false;
    const int len = qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(data.constData()));
    if (len > data.size() - 2)
        return false;
    // Whatever follows the text is padding; anything else means another key.
    for (int i = 2 + len; i < data.size(); ++i)
        if (uchar(data.at(i)) != AES_PAD_BYTE)
            return false;
    const QByteArray utf8 = data.mid(2, len);
    const QString text = QString::fromUtf8(utf8);
    if (text.toUtf8() != utf8)
        return false;
    clear = text;
    return true;
}

} // namespace

bool WirelessNetworkReport::setClearPassword(const QString& clear)
{
    QString stored;
    if (!protect(clear, stored))
        return false;
    password = stored;
    return true;
}

bool WirelessNetworkReport::clearPassword(QString& clear) const
{
    return unprotect(password, clear);
}
