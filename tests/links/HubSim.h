#pragma once

// The simulated data hub (tools/hubsim/hubsim.py) as the tests drive it:
// started with the shared scrambling byte and its options, commands on its
// standard input, its events read back as JSON objects.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <memory>

// The simulator process: "PORT n", then one JSON event per line.
class HubSim
{
public:
    explicit HubSim(int scrambleByte) : m_key(scrambleByte) {}
    ~HubSim() { stop(); }

    bool start(QStringList args)
    {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(QStringLiteral(TQ_HUB_PYTHON),
                         QStringList{QStringLiteral(TQ_HUBSIM), "--scramble-byte", QString::number(m_key)} + args);
        if (!m_process->waitForStarted(10000))
            return false;
        QElapsedTimer t;
        t.start();
        while (m_port == 0 && t.elapsed() < 20000) {
            m_process->waitForReadyRead(200);
            read();
            if (m_process->state() == QProcess::NotRunning)
                return false;
        }
        return m_port != 0;
    }
    void stop()
    {
        if (!m_process)
            return;
        m_process->write("quit\n");
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
        m_process.reset();
    }
    int port() const { return m_port; }
    void command(const QByteArray& line) { m_process->write(line + '\n'); }

    QList<QJsonObject> events(const QString& kind)
    {
        read();
        QList<QJsonObject> out;
        for (const QJsonObject& o : qAsConst(m_lines))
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
    void read()
    {
        if (!m_process)
            return;
        m_buffer += m_process->readAllStandardOutput();
        int nl;
        while ((nl = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(nl).trimmed();
            m_buffer.remove(0, nl + 1);
            if (line.startsWith("PORT "))
                m_port = line.mid(5).toInt();
            else if (!line.isEmpty())
                m_lines << QJsonDocument::fromJson(line).object();
        }
    }

    std::unique_ptr<QProcess> m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_lines;
    int m_port = 0;
    int m_key;
};

