#pragma once

// Answers of the stand-in tools for one test, removed again when the
// object goes (so a failed check cannot leave them to the next test).

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace tqtest {

class FakeToolEnv
{
public:
    FakeToolEnv() = default;
    FakeToolEnv(const FakeToolEnv&) = delete;
    FakeToolEnv& operator=(const FakeToolEnv&) = delete;
    ~FakeToolEnv()
    {
        for (const auto& kv : qAsConst(m_saved)) {
            if (kv.second.isNull())
                qunsetenv(kv.first.constData());
            else
                qputenv(kv.first.constData(), kv.second);
        }
    }
    void set(const QByteArray& key, const QByteArray& value)
    {
        m_saved.append({key, qEnvironmentVariableIsSet(key.constData()) ? qgetenv(key.constData()) : QByteArray()});
        qputenv(key.constData(), value);
    }

private:
    QList<QPair<QByteArray, QByteArray>> m_saved;
};

} // namespace tqtest
