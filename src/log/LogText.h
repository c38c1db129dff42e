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

} // namespace tqlog
