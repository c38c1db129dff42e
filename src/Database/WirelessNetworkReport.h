#pragma once

#include "Database/qx/QxClass.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

// One remembered Wi-Fi network. The password is held and stored only in
// protected form (enciphered with the instrument's data key, marked by a
// prefix); the clear text is produced only for the connection.
class WirelessNetworkReport
{
public:
    WirelessNetworkReport() = default;
    WirelessNetworkReport(const WirelessNetworkReport&) = default;
    WirelessNetworkReport& operator=(const WirelessNetworkReport&) = default;
    virtual ~WirelessNetworkReport() = default;

    long id = 0;
    QString networkName;
    QString password;     // protected form; a row of an older version may hold clear text
    QDateTime connectTime;

    // Stores the protected form of `clear` in `password`; false (password
    // unchanged) when the data key is not available.
    bool setClearPassword(const QString& clear);
    // The clear password; false (and an empty text) when a protected value
    // cannot be deciphered, which counts as no remembered password.
    bool clearPassword(QString& clear) const;

    // Whether the text has the protected form ("{AES}" and whole cipher
    // blocks in lower-case hex); a clear text that only begins with the
    // prefix does not.
    static bool isProtected(const QString& stored);
    // The protected form; false when no key is available.
    static bool protect(const QString& clear, QString& stored);
    // A value not in protected form is a clear password of an older version
    // and comes back as it is; one in protected form that does not decipher
    // gives false.
    static bool unprotect(const QString& stored, QString& clear);
};

using WirelessNetworkReport_ptr = QSharedPointer<WirelessNetworkReport>;

QX_REGISTER_HPP(WirelessNetworkReport)
