#pragma once

// The simulated data hub (tools/hubsim/hubsim.py) as the tests drive it:
// started with the shared scrambling byte and its options, commands on its
// standard input, its events read back as JSON objects.

#include "PeerProcess.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

// The simulator process: "PORT n", then one JSON event per line.
class HubSim
{
public:
    explicit HubSim(int scrambleByte) : m_key(scrambleByte) {}

    bool start(QStringList args)
    {
        return m_peer.start(QStringLiteral(TQ_HUB_PYTHON),
                            QStringList{QStringLiteral(TQ_HUBSIM), "--scramble-byte", QString::number(m_key)} + args);
    }
    void stop() { m_peer.stop(); }
    int port() const { return m_peer.port(); }
    void command(const QByteArray& line) { m_peer.command(line); }

    QList<QJsonObject> events(const QString& kind)
    {
        QList<QJsonObject> out;
        for (const QJsonObject& o : m_peer.lines())
            if (o.value("event").toString() == kind)
                out << o;
        return out;
    }
    // A command line acknowledged by the simulator.
    bool done(const QString& line)
    {
        for (const QJsonObject& o : events("ok"))
            if (o.value("line").toString() == line)
                return true;
        return false;
    }

private:
    PeerProcess m_peer;
    int m_key;
};
