#include "Lis/listhread.h"

#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Database/TestReport.h"
#include "Database/qx/QxDao.h"
#include "Lis/hl7message.h"
#include "Lis/lismessageid.h"
#include "Util/Network/networkinterface.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimer>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <atomic>

namespace {

QString lisText(const char* source)
{
    return QCoreApplication::translate("LisThread", source);
}

// Set once the service exists: the exit stops only the services made.
std::atomic<bool> g_created{false};

// Answers for other control ids logged per frame; the rest only counted
// out, so a LIS that floods answers cannot flood the log.
constexpr int kStrayLogged = 4;

// Bytes written to the socket that the peer's TCP has not acknowledged; -1
// when that cannot be told.
int unacknowledged(qintptr descriptor)
{
    int unacked = 0;
    if (descriptor < 0 || ::ioctl(int(descriptor), SIOCOUTQ, &unacked) != 0)
        return -1;
    return unacked;
}

// Makes the socket's close reset the connection: bytes still in the send
// buffer are dropped, where a plain close would deliver them after all.
void resetOnClose(qintptr descriptor)
{
    if (descriptor < 0)
        return;
    const linger now{1, 0};
    ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &now, sizeof now);
}

} // namespace

LisThread* LisThread::getInstance()
{
    static LisThread instance;
    g_created = true;
    return &instance;
}

bool LisThread::created() { return g_created; }

LisThread::LisThread()
{
    moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, this, &LisThread::init);
    // The timer and the socket belong to the worker thread: they go with it.
    connect(
        &m_thread, &QThread::finished, this,
        [this] {
            delete m_timer;
            m_timer = nullptr;
            delete m_lisSocket;
            m_lisSocket = nullptr;
        },
        Qt::DirectConnection);
}

LisThread::~LisThread()
{
    stopThread();
}

bool LisThread::stopThread(unsigned long limitMs)
{
    m_thread.quit();
    return m_thread.wait(limitMs);
}

void LisThread::start()
{
    if (!Config::readIniPara(QStringLiteral("AreaConfig"), QStringLiteral("LisEn"), true, AppPaths::settingsFile()))
        return;
    if (m_thread.isRunning())
        return;
    m_thread.start(QThread::InheritPriority);
}

bool LisThread::sendResultToLis(Reports reports, bool manual)
{
    std::function<void(const Reports&, bool)> observer;
    {
        QMutexLocker lock(&m_mutex);
        observer = m_observer;
    }
    if (observer)
        observer(reports, manual);
    if (!m_isConnected.load())
        return false;
    // One pending manual upload keeps its report whatever automatic hand-over
    // comes after it; the run that ends it clears the flag.
    if (manual)
        m_isManual = true;
    addQueueValue(reports);
    QTimer::singleShot(10, this, &LisThread::sendAllResult);
    return true;
}

bool LisThread::disconnect()
{
    if (m_thread.isFinished() || !m_thread.isRunning())
        return true;
    QTimer::singleShot(10, this, [this] {
        if (m_isConnected.load() && m_lisSocket)
            m_lisSocket->disconnectFromHost();
    });
    return true;
}

void LisThread::setObserver(std::function<void(const Reports&, bool)> observer)
{
    QMutexLocker lock(&m_mutex);
    m_observer = std::move(observer);
}

void LisThread::setTimings(int tickMs, int connectLimitMs, int settleMs)
{
    m_tickMs = tickMs;
    m_connectLimitMs = connectLimitMs;
    m_settleMs = settleMs;
}

void LisThread::setNetcardSource(std::function<QString()> source)
{
    QMutexLocker lock(&m_mutex);
    m_netcardSource = std::move(source);
}

void LisThread::stopForTest()
{
    stopThread();
    m_isConnected = false;
    m_isManual = false;
    m_netCardName.clear();
    QMutexLocker lock(&m_mutex);
    m_lisResultList.clear();
}

void LisThread::init()
{
    build();
}

void LisThread::build()
{
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &LisThread::onTimeout);
    m_timer->start(m_tickMs);

    m_lisSocket = new QTcpSocket(this);
    connect(m_lisSocket, &QTcpSocket::connected, this, &LisThread::onConnected);
    connect(m_lisSocket, &QTcpSocket::disconnected, this, &LisThread::onDisconnected);
    // The LIS's answers are read as they come, so they never pile up; what
    // comes while no frame waits for an answer is read and dropped.
    m_lisSocket->setReadBufferSize(4 * MllpReader::kMaxFrame);
    connect(m_lisSocket, &QTcpSocket::readyRead, this, &LisThread::readAnswers);
    connect(m_lisSocket, &QTcpSocket::bytesWritten, this, [this](qint64 n) { m_bytesWritten += n; });
}

void LisThread::onTimeout()
{
    if (!m_isConnected.load()) {
        connentToLis();
    } else if (!checkLisServer()) {
        LOG_INFO("plexa", QStringLiteral("Lis server net error"));
        m_lisSocket->disconnectFromHost();
    }
    ++m_ticks;
}

void LisThread::connentToLis()
{
    const QString ini = AppPaths::settingsFile();
    const QString ip = Config::readIniPara(QStringLiteral("Lis"), QStringLiteral("ServerIP"), QString(), ini);
    const int port = Config::readIniPara(QStringLiteral("Lis"), QStringLiteral("ServerPort"), 0, ini);
    if (!isServerConnect(ip, port))
        return;
    const QAbstractSocket::SocketState state = m_lisSocket->state();
    if (state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState
        || state == QAbstractSocket::ConnectedState) {
        LOG_INFO("plexa", QStringLiteral("m_lisSocket is connecting"));
        return;
    }
    m_lisSocket->connectToHost(ip, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    // The limit belongs to this attempt only, never to a later one.
    const quint64 attempt = ++m_attempt;
    QTimer::singleShot(m_connectLimitMs, this, [this, attempt] {
        if (attempt == m_attempt && m_lisSocket && m_lisSocket->state() != QAbstractSocket::ConnectedState)
            m_lisSocket->abort();
    });
}

bool LisThread::isServerConnect(const QString& ip, int port) const
{
    return NetWorkInterface::isIPValid(ip) && NetWorkInterface::isPortValid(port);
}

QString LisThread::activeNetcard()
{
    std::function<QString()> source;
    {
        QMutexLocker lock(&m_mutex);
        source = m_netcardSource;
    }
    return source ? source() : NetWorkInterface::getActiveNetcard();
}

bool LisThread::checkLisServer()
{
    const QString name = activeNetcard();
    if (name == m_netCardName)
        return true;
    LOG_INFO("plexa", QStringLiteral("name:") + name + QStringLiteral(" m_netCardName:") + m_netCardName);
    return false;
}

void LisThread::onConnected()
{
    m_netCardName = activeNetcard();
    m_answers.clear(); // a frame begun on the last connection ends with it
    m_isConnected = true;
    emit sigConnect(true);
    LOG_INFO("plexa", QStringLiteral("lisSocket connected ") + m_netCardName);
    // Reports left over from a lost connection go out now it is back.
    if (getQueueSize() > 0)
        QTimer::singleShot(10, this, &LisThread::sendAllResult);
}

void LisThread::onDisconnected()
{
    m_isConnected = false;
    emit sigConnect(false);
    LOG_INFO("plexa", QStringLiteral("lisSocket disconnected ") + m_netCardName);
}

LisThread::Sent LisThread::socketSend(const QByteArray& frame, int controlId)
{
    LOG_INFO("plexa", QStringLiteral("LisThread::socketSend %1 bytes id:%2").arg(frame.size()).arg(controlId));
    if (!m_lisSocket || m_lisSocket->state() != QAbstractSocket::ConnectedState)
        return {Sent::NoLink, {}};
    // A LIS that closed since the last event-loop pass is noticed here, before
    // a frame is written into a connection nobody reads any more.
    m_lisSocket->waitForReadyRead(0);
    if (m_lisSocket->state() != QAbstractSocket::ConnectedState)
        return {Sent::NoLink, {}};
    m_awaitedId = controlId;
    m_answer = LisAnswer::Code::None;
    m_answerText.clear();
    m_strayAnswers = 0;
    const auto awaitNoMore = qScopeGuard([this] { m_awaitedId = -1; });
    m_bytesWritten = 0;
    // Qt takes the whole frame into its buffer or fails before a byte goes out.
    if (m_lisSocket->write(frame) != frame.size())
        return {Sent::NoLink, {}};
    // The frame's bytes and the answer share one limit.
    const QDeadlineTimer settle(m_settleMs);
    while (m_bytesWritten < frame.size()) {
        if (!m_lisSocket->waitForBytesWritten(int(settle.remainingTime()))) {
            // A close seen before the first byte went out: no byte left.
            if (m_bytesWritten == 0 && m_lisSocket->state() != QAbstractSocket::ConnectedState)
                return {Sent::NoLink, {}};
            return m_lisSocket->state() == QAbstractSocket::ConnectedState
                       ? Sent{Sent::Stalled, QStringLiteral("frame not written in %1 ms").arg(m_settleMs)}
                       : Sent{Sent::Dropped, QStringLiteral("connection lost while writing")};
        }
    }
    while (m_answer == LisAnswer::Code::None && m_lisSocket->state() == QAbstractSocket::ConnectedState
           && !settle.hasExpired()) {
        m_lisSocket->waitForReadyRead(int(settle.remainingTime()));
        readAnswers();
    }
    // An answer that came with the close is still in the socket's buffer.
    readAnswers();
    if (m_answer == LisAnswer::Code::Accept)
        return {Sent::Taken, {}};
    if (m_answer == LisAnswer::Code::Refuse)
        return {Sent::Refused, QStringLiteral("refused with ") + QString::fromLatin1(m_answerText)};
    // A LIS that read part of the frame, or all of it, and went without an
    // answer may not have kept it: its TCP acknowledges a small frame on
    // arrival, before the LIS reads a byte.
    if (m_lisSocket->state() != QAbstractSocket::ConnectedState) {
        LOG_INFO("plexa", QStringLiteral("Lis connection lost before an answer id:%1").arg(controlId));
        return m_strayAnswers > 0 ? Sent{Sent::Misanswered, QStringLiteral("answered another message and closed")}
                                  : Sent{Sent::Dropped, QStringLiteral("connection lost before an answer")};
    }
    // A LIS that never answers keeps the connection and the frame.
    const int unacked = unacknowledged(m_lisSocket->socketDescriptor());
    if (unacked != 0) {
        LOG_INFO("plexa", QStringLiteral("Lis frame not taken whole in %1 ms id:%2 bytes left:%3")
                              .arg(m_settleMs)
                              .arg(controlId)
                              .arg(unacked));
        return {Sent::Stalled, QStringLiteral("frame not taken whole in %1 ms").arg(m_settleMs)};
    }
    LOG_INFO("plexa", QStringLiteral("Lis no answer in %1 ms id:%2").arg(m_settleMs).arg(controlId));
    return {Sent::Taken, {}};
}

void LisThread::readAnswers()
{
    while (m_lisSocket && m_lisSocket->bytesAvailable() > 0) {
        const QByteArray bytes = m_lisSocket->read(MllpReader::kMaxFrame);
        if (bytes.isEmpty())
            return;
        const int skipped = m_answers.skipped();
        for (const QByteArray& frame : m_answers.feed(bytes)) {
            const LisAnswer a = LisAnswer::parse(frame);
            const QString code = a.codeText.isEmpty() ? QStringLiteral("?") : QString::fromLatin1(a.codeText);
            if (m_awaitedId >= 0 && a.controlId == m_awaitedId && a.code != LisAnswer::Code::None) {
                if (m_answer == LisAnswer::Code::None) {
                    m_answer = a.code;
                    m_answerText = a.codeText;
                    LOG_INFO("plexa", QStringLiteral("Lis answer %1 id:%2").arg(code).arg(m_awaitedId));
                }
            } else if (m_strayAnswers < kStrayLogged) {
                ++m_strayAnswers;
                LOG_INFO("plexa", QStringLiteral("Lis answer %1 for id:%2 ignored, awaited id:%3")
                                      .arg(code)
                                      .arg(a.controlId)
                                      .arg(m_awaitedId));
            }
        }
        if (m_answers.skipped() > skipped)
            LOG_INFO("plexa", QStringLiteral("Lis answer over %1 bytes skipped").arg(MllpReader::kMaxFrame));
    }
}

void LisThread::sendAllResult()
{
    LOG_INFO("plexa", QStringLiteral("LisThread::sendAllResult count:%1").arg(getQueueSize()));
    if (getQueueSize() <= 0)
        return;
    const QString sn = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(),
                                           AppPaths::settingsFile());
    auto endManual = [this](bool ok, const char* text) {
        if (m_isManual.exchange(false))
            emit sigSendEnd(ok, lisText(text));
    };
    auto giveUp = [](const Queued& entry, int sends, const QString& cause) {
        // Not marked: a manual upload from the review pages sends it
        // again. The reports behind it go out on the next connection.
        LOG_INFO("main", QStringLiteral("LIS did not take report %1 after %2 sends: %3")
                             .arg(entry.report->id)
                             .arg(sends)
                             .arg(cause));
        LOG_INFO("plexa", QStringLiteral("Lis gave up id:%1").arg(entry.report->id));
    };

    int taken = 0;
    while (getQueueSize() > 0) {
        // A head whose connections all ended without an answer waits while
        // the next report tells whether the LIS answers at all.
        const bool probing = headWaitsOnProbe();
        Queued entry = getQueueValue(probing ? 1 : 0);
        const QSharedPointer<TestReport> report = entry.report;
        LOG_INFO("plexa", QStringLiteral("Lis result testtime:") +
                              report->testEndDT.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                              QStringLiteral(" id:%1").arg(report->id) +
                              (probing ? QStringLiteral(" (to tell whether the LIS answers)") : QString()));
        HL7Message message;
        const HL7Message::Build built = HL7Message::fromTestReport(*report, sn, message);
        if (built == HL7Message::Build::NotValid) {
            endManual(false, QT_TRANSLATE_NOOP("LisThread", "检测结果无效，无法上传LIS"));
            return;
        }
        if (built == HL7Message::Build::ShortLists)
            continue;

        message.mshSegment.controlId = LisMessageId::next();
        const Sent sent = socketSend(message.toFrame(), message.mshSegment.controlId);
        if (sent.outcome != Sent::Taken) {
            // Whatever part of the frame is still buffered is dropped with
            // this connection, so the LIS never gets it late; the next
            // connection begins with a whole frame.
            if (m_lisSocket) {
                resetOnClose(m_lisSocket->socketDescriptor());
                m_lisSocket->abort();
            }
        }
        // Where the report goes back: behind a head that keeps its place.
        int place = probing ? 1 : 0;
        if (probing && sent.outcome != Sent::NoLink) {
            const Queued head = getQueueValue(0);
            if (sent.outcome == Sent::Taken || sent.outcome == Sent::Refused
                || sent.outcome == Sent::Misanswered) {
                // The LIS answers: the head's drops were its own.
                giveUp(head, head.sends + head.drops, head.dropCause);
                place = 0;
            } else {
                // Not answered either: the LIS is down, which tells nothing
                // against the head. It keeps its place and its refusals.
                LOG_INFO("plexa", QStringLiteral("Lis id:%1 not answered either, the LIS counts as down; "
                                                 "id:%2 stays at the head")
                                      .arg(report->id)
                                      .arg(head.report->id));
                putBackQueueValue({head.report, head.sends, 0, {}}, 0);
            }
        }
        if (sent.outcome == Sent::Taken) {
            ++taken;
            const QSqlError e = markSent(*report, SentMark::Lis);
            if (e.isValid())
                LOG_INFO("sql", QStringLiteral("update TestReport daoError:") + e.text());
            LOG_INFO("plexa", QStringLiteral("Lis sent id:%1").arg(report->id));
            continue;
        }
        if (sent.outcome == Sent::NoLink) {
            // Nothing went out: the report waits for the LIS as it was.
            putBackQueueValue(entry, place);
            LOG_INFO("plexa", QStringLiteral("Lis not connected, id:%1 stays queued").arg(report->id));
        } else if (sent.outcome == Sent::Dropped) {
            // No evidence against the report by itself; a probe's drop none
            // at all, the LIS being down.
            if (!probing) {
                ++entry.drops;
                entry.dropCause = sent.cause;
            }
            putBackQueueValue(entry, place);
            LOG_INFO("plexa", QStringLiteral("Lis send failed id:%1, no answer (%2 such)").arg(report->id).arg(entry.drops));
        } else if (entry.sends + 1 < kSendsPerReport) {
            ++entry.sends;
            putBackQueueValue(entry, place);
            LOG_INFO("plexa", (sent.outcome == Sent::Refused ? QStringLiteral("Lis refused id:%1")
                                                             : QStringLiteral("Lis send failed id:%1"))
                                  .arg(report->id));
        } else {
            giveUp(entry, entry.sends + 1, sent.cause);
        }
        endManual(false, QT_TRANSLATE_NOOP("LisThread", "上传LIS失败"));
        return;
    }
    if (taken > 0)
        endManual(true, QT_TRANSLATE_NOOP("LisThread", "上传LIS成功"));
    else
        endManual(false, QT_TRANSLATE_NOOP("LisThread", "上传LIS失败"));
}

bool LisThread::headWaitsOnProbe()
{
    QMutexLocker lock(&m_mutex);
    return m_lisResultList.size() > 1 && m_lisResultList.first().drops >= kSendsPerReport;
}

int LisThread::getQueueSize()
{
    QMutexLocker lock(&m_mutex);
    return m_lisResultList.size();
}

void LisThread::addQueueValue(const Reports& reports)
{
    QMutexLocker lock(&m_mutex);
    for (const QSharedPointer<TestReport>& report : reports)
        m_lisResultList.append({report, 0, 0, {}});
}

LisThread::Queued LisThread::getQueueValue(int at)
{
    QMutexLocker lock(&m_mutex);
    return m_lisResultList.takeAt(at);
}

void LisThread::putBackQueueValue(const Queued& entry, int at)
{
    QMutexLocker lock(&m_mutex);
    m_lisResultList.insert(qMin(at, m_lisResultList.size()), entry);
}
