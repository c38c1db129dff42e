#pragma once

// What the network tests share: the canned answers of the stand-in tools
// (recorded in the real tools' output formats, under answers/), an
// environment variable set for a scope, and the shrunk network pauses.

#include "TestSupport.h"

#include "Util/Network/nettiming.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace nettest {

// A folder of canned answers under tests/network/answers.
inline QString answers(const QString& name) { return QStringLiteral(TQ310_NET_ANSWERS "/") + name; }

// Sets (or, with a null value, unsets) one environment variable while it
// lives; the value it found comes back when it goes.
class EnvVar
{
public:
    EnvVar(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name.constData(), m_old);
        else
            qunsetenv(m_name.constData());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    QByteArray m_name;
    bool m_had;
    QByteArray m_old;
};

// The canned answers of one stand-in tool ("ifconfig", "wpa_cli", ...).
class ToolAnswers : public EnvVar
{
public:
    ToolAnswers(const QString& tool, const QString& folder)
        : EnvVar(varName(tool).constData(), folder.toUtf8())
    {
    }
    static QByteArray varName(const QString& tool)
    {
        QByteArray key = tool.toUpper().toLatin1();
        for (char& c : key)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                c = '_';
        return "TQ310_FAKE_" + key + "_ANSWERS";
    }
};

// A writable answer folder: a copy of a canned one plus what a test adds.
class AnswerFolder
{
public:
    explicit AnswerFolder(const QString& from = QString())
    {
        if (from.isEmpty())
            return;
        for (const QString& f : QDir(from).entryList(QDir::Files))
            QFile::copy(from + "/" + f, path(f));
    }
    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }
    void put(const QString& name, const QByteArray& content) const { QVERIFY(tqtest::writeFile(path(name), content)); }
    void remove(const QString& name) const { QFile::remove(path(name)); }

private:
    QTemporaryDir m_dir;
};

// The network pauses shrunk while it lives.
class FastPauses
{
public:
    explicit FastPauses(double scale = 0.01) : m_saved(NetTiming::scale()) { NetTiming::setScale(scale); }
    ~FastPauses() { NetTiming::setScale(m_saved); }
    FastPauses(const FastPauses&) = delete;
    FastPauses& operator=(const FastPauses&) = delete;

private:
    double m_saved;
};

// The argument lists of every call of the tool, each joined by blanks.
inline QStringList callsOf(const QString& tool)
{
    QStringList out;
    for (const QStringList& c : tqtest::ToolCalls::of(tool))
        out.append(c.join(QLatin1Char(' ')));
    return out;
}

// Every recorded call as "tool arg arg ...", in order.
inline QStringList allCalls()
{
    QStringList out;
    for (const QStringList& c : tqtest::ToolCalls::all())
        out.append(c.join(QLatin1Char(' ')));
    return out;
}

} // namespace nettest
