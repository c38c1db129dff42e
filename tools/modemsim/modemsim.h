#pragma once

// Simulated 4G modem on a pseudo-terminal: a test fixture and the desktop
// run's stand-in for the instrument's modem.
//
// start(sysroot) opens a pseudo-terminal pair and links its slave end at
// <sysroot>/dev/ttyUSB3, the modem's AT command port. A command ends at a
// carriage return (line feeds are ignored). The modem echoes it and answers:
//   AT+QCCID   "+QCCID: <iccid>", a blank line, "OK"
//   AT+COPS?   "+COPS: 0,0,"<operator>",7" (or "+COPS: 0" when not
//              registered), a blank line, "OK"
//   AT+CSQ     "+CSQ: <rssi>,<ber>", a blank line, "OK"
//   AT         "OK"; any other command "ERROR"
// every line ending in CR LF.
//
// command() takes one control line (also accepted, one per line, from the
// FIFO <sysroot>/tmp/modemsim.ctl by the tq310-modemsim program):
//   iccid <digits>          the SIM's ICCID (default 89860123456789012345)
//   operator <name>|none    the operator it is registered with (default
//                           CHINA MOBILE; none: not registered)
//   csq <rssi> <ber>        the signal quality (default 24 99)
//   echo on|off             echo the commands (default on)
//   silent on|off           answer nothing
//   late [ms]               the reply to the next command is held back and
//                           sent when the command after it comes, in front
//                           of that one's reply (a modem slower than its
//                           host's wait); with ms, that one's reply follows
//                           ms later, so the host reads the held one alone;
//                           a held reply still waiting then goes out when
//                           the next command comes, and the new one is held
//   hold on|off [ms]        while on, every reply is held back; the held
//                           ones go out together in front of the first
//                           reply after it is off (with ms, that reply
//                           follows ms later)
//   release                 sends the held replies at once, before any
//                           command
//   say <text>              writes the text at once; \r and \n in it stand
//                           for CR and LF (a reply left over in the port)

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QThread;

class ModemSim : public QObject
{
    Q_OBJECT
public:
    explicit ModemSim(QObject* parent = nullptr);
    ~ModemSim() override;

    // Opens the pty and links it; false (with errorString()) on failure.
    bool start(const QString& sysroot);
    void stop();
    QString errorString() const { return m_error; }

    // Thread-safe: the line is handled in the simulator's thread.
    void command(const QString& line);

    // Thread-safe observations: the commands received, in order, and the
    // number of control lines handled so far.
    QStringList received() const;
    int controlsHandled() const;
    void clearRecords();

private slots:
    void handleControl(const QString& line);
    void readPort();

private:
    void answer(const QByteArray& cmd);
    void writeOut(const QByteArray& bytes);

    QString m_error;
    int m_master = -1;
    int m_slave = -1;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_in;

    QByteArray m_iccid = QByteArrayLiteral("89860123456789012345");
    QByteArray m_operator = QByteArrayLiteral("CHINA MOBILE");
    int m_rssi = 24;
    int m_ber = 99;
    bool m_echo = true;
    bool m_silent = false;
    bool m_holdNext = false;
    bool m_holdAll = false;
    int m_heldGapMs = 0;
    QByteArray m_held;

    mutable QMutex m_mutex;
    QStringList m_received;
    int m_controls = 0;
};

// Runs a ModemSim in a thread of its own (for tests in one process).
class ModemSimRunner
{
public:
    ModemSimRunner() = default;
    ~ModemSimRunner();
    bool start(const QString& sysroot);
    void stop();
    ModemSim* sim() const { return m_sim; }
    // Hands the line to the simulator and returns once it was handled.
    void control(const QString& line);

private:
    QThread* m_thread = nullptr;
    ModemSim* m_sim = nullptr;
};
