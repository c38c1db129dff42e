#pragma once

#include <QByteArray>
#include <QString>

namespace tqlog {

// At most this many characters of a text that came from outside (a file, a
// package's names, a tool's output) go into one log line.
constexpr int kShortTextLength = 512;

// The start of an outside text for a log line, with its full length when it
// was cut.
inline QString shortText(const QString& text)
{
    if (text.size() <= kShortTextLength)
        return text;
    return text.left(kShortTextLength) + QStringLiteral("... (%1 characters)").arg(text.size());
}

// The same for bytes, shown as Latin-1; only the start is converted.
inline QString shortText(const QByteArray& bytes)
{
    if (bytes.size() <= kShortTextLength)
        return QString::fromLatin1(bytes);
    return QString::fromLatin1(bytes.constData(), kShortTextLength)
           + QStringLiteral("... (%1 bytes)").arg(bytes.size());
}

// At most this many bytes of outside binary data (a board's stream, a
// modem's reply) go into one log line.
constexpr int kShortBytesLength = 200;

// The start of outside bytes in lower-case hexadecimal, a separator (none
// when 0) after every byte but the last, with the full length when cut.
inline QString shortHex(const QByteArray& bytes, char separator = 0)
{
    const QByteArray start = QByteArray::fromRawData(bytes.constData(), qMin(bytes.size(), kShortBytesLength));
    const QString hex = QString::fromLatin1(separator ? start.toHex(separator) : start.toHex());
    if (bytes.size() <= kShortBytesLength)
        return hex;
    return hex + QStringLiteral("... (%1 bytes)").arg(bytes.size());
}

} // namespace tqlog
