#pragma once

// A loopback peer program of the link tests (the HL7 peer, the simulated
// hub): started with its arguments, it prints "PORT n" once listening, then
// one JSON object per line; "quit" on its standard input ends it.

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <memory>

class PeerProcess
{
public:
    ~PeerProcess() { stop(); }

    // Starts the program afresh; true once it names its port.
    bool start(const QString& python, const QStringList& args)
    {
        stop();
        m_lines.clear();
        m_port = 0;
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(python, args);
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
        read();
        m_process.reset();
    }
    int port() const { return m_port; }
    void command(const QByteArray& line) { m_process->write(line + '\n'); }
    // Every line printed so far.
    const QList<QJsonObject>& lines()
    {
        read();
        return m_lines;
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
};
