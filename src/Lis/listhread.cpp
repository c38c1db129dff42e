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

#include <algorithm>
#include <atomic>

namespace {

QString lisText(const char* source)
{
    return QCoreApplication::translate("LisThread", source);
}

// A manual upload's answer while its report stays queued unconfirmed.
const char* const kNotConfirmedText = QT_TRANSLATE_NOOP("LisThread", "LIS尚未确认结果，将再次发送");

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
            // The socket first: its last disconnected signal still finds
            // the timers.
            delete m_lisSocket;
            m_lisSocket = nullptr;
            delete m_timer;
            m_timer = nullptr;
            delete m_upTimer;
            m_upTimer = nullptr;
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
    if (!m_accepting.load())
        return false;
    addQueueValue(reports, manual);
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

void LisThread::setTimings(int tickMs, int connectLimitMs, int settleMs, int upShownMs)
{
    m_tickMs = tickMs;
    m_connectLimitMs = connectLimitMs;
    m_settleMs = settleMs;
    m_upShownMs = upShownMs;
}

void LisThread::tick()
{
    QMetaObject::invokeMethod(this, &LisThread::onTimeout, Qt::QueuedConnection);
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
    m_accepting = false;
    m_netCardName.clear();
    m_manualTaken = 0;
    m_upShown = false;
    QMutexLocker lock(&m_mutex);
    m_isManual = false;
    m_lisResultList.clear();
    m_queuedIds.clear();
}

void LisThread::init()
{
    build();
}

void LisThread::build()
{
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &LisThread::onTimeout);
    if (m_tickMs > 0)
        m_timer->start(m_tickMs);
    m_upTimer = new QTimer(this);
    m_upTimer->setSingleShot(true);
    m_upTimer->setInterval(m_upShownMs);
    connect(m_upTimer, &QTimer::timeout, this, &LisThread::onUpShown);

    m_lisSocket = new QTcpSocket(this);
    connect(m_lisSocket, &QTcpSocket::connected, this, &LisThread::onConnected);
    connect(m_lisSocket, &QTcpSocket::disconnected, this, &LisThread::onDisconnected);
    connect(m_lisSocket, &QTcpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        // A send run tells the manual upload itself what became of it, and
        // may connect again at once (rejoin()).
        if (state != QAbstractSocket::UnconnectedState || m_sending)
            return;
        // No connection, and none on its way that the link made at once.
        m_accepting = false;
        manualWaits();
    });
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
    m_upShown = false;
    m_upTimer->start();
    m_isConnected = true;
    m_accepting = true;
    emit sigConnect(true);
    LOG_INFO("plexa", QStringLiteral("lisSocket connected ") + m_netCardName);
    // Reports left over from a lost connection go out now it is back.
    if (getQueueSize() > 0)
        QTimer::singleShot(10, this, &LisThread::sendAllResult);
}

void LisThread::onDisconnected()
{
    m_upTimer->stop();
    m_upShown = false;
    m_isConnected = false;
    emit sigConnect(false);
    LOG_INFO("plexa", QStringLiteral("lisSocket disconnected ") + m_netCardName);
}

void LisThread::onUpShown()
{
    if (!m_isConnected.load())
        return;
    m_upShown = true;
    if (getQueueSize() > 0)
        sendAllResult();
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
            // Whatever it says, something behind the port answers.
            m_upShown = true;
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
    m_sending = true;
    const auto ended = qScopeGuard([this] {
        m_sending = false;
        if (!m_lisSocket || m_lisSocket->state() == QAbstractSocket::UnconnectedState) {
            m_accepting = false;
            manualWaits();
        }
    });
    const QString sn = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(),
                                           AppPaths::settingsFile());

    while (getQueueSize() > 0) {
        Queued entry = queueHead();
        const QSharedPointer<TestReport> report = entry.report;
        if (entry.tries > 0 && !m_upShown) {
            // Not taken before: its next try waits for a connection that
            // shows the LIS up, so that a LIS that is down costs it nothing.
            // The connection's own timer, or the next one's, runs it.
            LOG_INFO("plexa", QStringLiteral("Lis id:%1 waits for the LIS to show it is up").arg(report->id));
            return;
        }
        LOG_INFO("plexa", QStringLiteral("Lis result testtime:") +
                              report->testEndDT.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                              QStringLiteral(" id:%1").arg(report->id));
        HL7Message message;
        const HL7Message::Build built = HL7Message::fromTestReport(*report, sn, message);
        if (built == HL7Message::Build::NotValid) {
            takeQueueHead();
            endManual(false, QT_TRANSLATE_NOOP("LisThread", "检测结果无效，无法上传LIS"));
            return;
        }
        if (built == HL7Message::Build::ShortLists) {
            takeQueueHead();
            continue;
        }

        message.mshSegment.controlId = LisMessageId::next();
        // Whether the LIS had shown itself up on this connection before the
        // frame went: only then does a drop tell against the report.
        const bool upBefore = m_upShown;
        const Sent result = socketSend(message.toFrame(), message.mshSegment.controlId);
        if (result.outcome == Sent::Taken) {
            m_upShown = true;
            if (takeQueueHead().manual)
                ++m_manualTaken;
            const QSqlError e = markSent(*report, SentMark::Lis);
            if (e.isValid())
                LOG_INFO("sql", QStringLiteral("update TestReport daoError:") + e.text());
            LOG_INFO("plexa", QStringLiteral("Lis sent id:%1").arg(report->id));
            continue;
        }
        if (result.outcome == Sent::NoLink) {
            // Nothing went out: the report waits for the LIS as it was.
            LOG_INFO("plexa", QStringLiteral("Lis not connected, id:%1 stays queued").arg(report->id));
            return;
        }
        ++entry.tries;
        if (result.outcome == Sent::Dropped) {
            if (upBefore)
                ++entry.drops;
            LOG_INFO("plexa", QStringLiteral("Lis send failed id:%1, no answer (%2)")
                                  .arg(report->id)
                                  .arg(upBefore ? QStringLiteral("%1 such").arg(entry.drops)
                                                : QStringLiteral("the LIS had shown nothing, not counted")));
        } else {
            ++entry.refusals;
            LOG_INFO("plexa", (result.outcome == Sent::Refused ? QStringLiteral("Lis refused id:%1")
                                                               : QStringLiteral("Lis send failed id:%1"))
                                  .arg(report->id));
        }
        if (entry.drops >= kSendsPerReport || entry.refusals >= kSendsPerReport) {
            // Not marked: a manual upload from the review pages sends it
            // again. The reports behind it go out on the next connection.
            const bool manual = takeQueueHead().manual;
            LOG_INFO("main", QStringLiteral("LIS did not take report %1 after %2 sends: %3")
                                 .arg(report->id)
                                 .arg(entry.tries)
                                 .arg(result.cause));
            LOG_INFO("plexa", QStringLiteral("Lis gave up id:%1").arg(report->id));
            if (manual)
                endManual(false, QT_TRANSLATE_NOOP("LisThread", "上传LIS失败"));
        } else {
            updateQueueHead(entry);
            if (queueHead().manual)
                endManual(false, result.outcome == Sent::Refused
                                     ? QT_TRANSLATE_NOOP("LisThread", "LIS拒绝了结果，将再次发送")
                                     : kNotConfirmedText);
        }
        rejoin();
        return;
    }
    endManual(m_manualTaken > 0, m_manualTaken > 0 ? QT_TRANSLATE_NOOP("LisThread", "上传LIS成功")
                                                   : QT_TRANSLATE_NOOP("LisThread", "上传LIS失败"));
}

void LisThread::rejoin()
{
    // Hand-overs stay accepted while the link connects again at once, not
    // at the next tick: results finished meanwhile are queued, and the link
    // is not kept from the LIS by its own close.
    if (m_lisSocket) {
        // Whatever part of the frame is still buffered is dropped with this
        // connection, so the LIS never gets it late; the next connection
        // begins with a whole frame.
        resetOnClose(m_lisSocket->socketDescriptor());
        m_lisSocket->abort();
    }
    connentToLis();
}

void LisThread::endManual(bool ok, const char* text)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_isManual.exchange(false))
            return;
        for (Queued& entry : m_lisResultList)
            entry.manual = false;
    }
    m_manualTaken = 0;
    emit sigSendEnd(ok, lisText(text));
}

void LisThread::manualWaits()
{
    if (!m_accepting.load() && manualQueued())
        endManual(false, kNotConfirmedText);
}

int LisThread::getQueueSize()
{
    QMutexLocker lock(&m_mutex);
    return m_lisResultList.size();
}

void LisThread::addQueueValue(const Reports& reports, bool manual)
{
    QMutexLocker lock(&m_mutex);
    // One pending manual upload keeps its answer whatever automatic hand-over
    // comes after it; the run that answers it clears the flag.
    if (manual)
        m_isManual = true;
    for (const QSharedPointer<TestReport>& report : reports) {
        // A row not stored yet has no id to know it by.
        if (report->id <= 0 || !m_queuedIds.contains(report->id)) {
            if (report->id > 0)
                m_queuedIds.insert(report->id);
            m_lisResultList.append({report, 0, 0, 0, manual});
        } else if (manual) {
            for (Queued& q : m_lisResultList)
                if (q.report->id == report->id)
                    q.manual = true;
        }
    }
}

LisThread::Queued LisThread::queueHead()
{
    QMutexLocker lock(&m_mutex);
    return m_lisResultList.first();
}

void LisThread::updateQueueHead(const Queued& entry)
{
    QMutexLocker lock(&m_mutex);
    Queued& head = m_lisResultList.first();
    const bool manual = head.manual;
    head = entry;
    head.manual = manual;
}

LisThread::Queued LisThread::takeQueueHead()
{
    QMutexLocker lock(&m_mutex);
    const Queued head = m_lisResultList.takeFirst();
    m_queuedIds.remove(head.report->id);
    return head;
}

bool LisThread::manualQueued()
{
    QMutexLocker lock(&m_mutex);
    return m_isManual && std::any_of(m_lisResultList.cbegin(), m_lisResultList.cend(),
                                     [](const Queued& q) { return q.manual; });
}
