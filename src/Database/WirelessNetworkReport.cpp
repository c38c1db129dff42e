#include "Database/WirelessNetworkReport.h"

#include "Config/aes.h"
#include "log/Log.h"

#include <QtEndian>

QX_REGISTER_CPP(WirelessNetworkReport)

namespace {

const QString kPrefix = QStringLiteral("{AES}");

// Written to the column: a clear value (a row of an older version read and
// saved again) is protected on its way; when that is impossible nothing is
// stored rather than the clear text.
QVariant passwordToColumn(const QString& value)
{
    if (value.isEmpty() || WirelessNetworkReport::isProtected(value))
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

bool WirelessNetworkReport::isProtected(const QString& stored)
{
    return stored.startsWith(kPrefix);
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
    const QString hex = stored.mid(kPrefix.size());
    if (hex.isEmpty() || hex.size() % (2 * AES_BLOCKLEN) != 0)
        return false;
    for (const QChar c : hex)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    QByteArray data = QByteArray::fromHex(hex.toLatin1());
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
