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
#include <QElapsedTimer>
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

// A manual upload's answers while its report stays queued: the LIS said
// nothing of it, or refused it and the link has lost the LIS.
const char* const kNotConfirmedText = QT_TRANSLATE_NOOP("LisThread", "LIS尚未确认结果，将再次发送");
const char* const kRefusedText = QT_TRANSLATE_NOOP("LisThread", "LIS拒绝了结果，将再次发送");

// The longest the link's thread waits in one go inside a send, so that the
// program's end is never kept waiting for a LIS.
constexpr int kWaitSliceMs = 100;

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

const char* const LisThread::kAnsweringGroup = "LisLink";
const char* const LisThread::kAnsweringKey = "AnsweringServer";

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
            // the timer.
            delete m_lisSocket;
            m_lisSocket = nullptr;
            delete m_timer;
            m_timer = nullptr;
        },
        Qt::DirectConnection);
}

LisThread::~LisThread()
{
    stopThread();
}

bool LisThread::stopThread(unsigned long limitMs)
{
    // Also ends a send's wait for an answer at its next slice.
    m_thread.stopWork();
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

void LisThread::setTimings(int tickMs, int connectLimitMs, int settleMs, int answerWaitMs)
{
    m_tickMs = tickMs;
    m_connectLimitMs = connectLimitMs;
    m_settleMs = settleMs;
    m_answerWaitMs = answerWaitMs;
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
    m_heldToTick = false;
    m_framesThis = 0;
    m_framesBefore = 0;
    m_sentThis = false;
    m_address.clear();
    m_answering = false;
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
    // A report not taken goes again now: on this connection, or on the one
    // this tick makes.
    m_heldToTick = false;
    if (!m_isConnected.load()) {
        connentToLis();
    } else if (!checkLisServer()) {
        LOG_INFO("plexa", QStringLiteral("Lis server net error"));
        m_lisSocket->disconnectFromHost();
    } else if (!m_sending && getQueueSize() > 0) {
        sendAllResult();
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
    const QString address =
        QStringLiteral("%1:%2").arg(m_lisSocket->peerName()).arg(m_lisSocket->peerPort());
    // What the LIS said on the last connection that carried something still
    // tells on this one; a connection left idle tells nothing either way.
    if (address != m_address)
        m_framesBefore = 0;
    else if (m_sentThis || m_framesThis > 0)
        m_framesBefore = m_framesThis;
    m_framesThis = 0;
    m_sentThis = false;
    if (address != m_address) {
        m_address = address;
        m_answering = Config::readIniPara(QLatin1String(kAnsweringGroup), QLatin1String(kAnsweringKey), QString(),
                                          AppPaths::settingsFile())
                      == address;
    }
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
    m_isConnected = false;
    emit sigConnect(false);
    LOG_INFO("plexa", QStringLiteral("lisSocket disconnected ") + m_netCardName);
}

void LisThread::noteAnswering()
{
    if (m_answering || m_address.isEmpty())
        return;
    m_answering = true;
    // Kept for the address, so that a restart waits for this LIS's answers
    // too; a new address is not it.
    if (Config::writeIniPara(QLatin1String(kAnsweringGroup), {QLatin1String(kAnsweringKey)}, {m_address},
                             AppPaths::settingsFile()))
        LOG_INFO("plexa", QStringLiteral("Lis at %1 answers its messages").arg(m_address));
    else
        LOG_INFO("plexa", QStringLiteral("Lis at %1 answers; not kept in the settings").arg(m_address));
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
    m_sentThis = true;
    // The frame's bytes leave within the settle time; the answer comes within
    // it too, or within the answer wait once the LIS is known to answer (that
    // may become known during this wait, from an answer to an earlier frame).
    QElapsedTimer since;
    since.start();
    auto remaining = [&](int limitMs) { return int(std::max<qint64>(0, limitMs - since.elapsed())); };
    auto slice = [](int ms) { return std::min(ms, kWaitSliceMs); };
    while (m_bytesWritten < frame.size()) {
        if (WorkerThread::stopAsked())
            return {Sent::Stopped, {}};
        const int left = remaining(m_settleMs);
        if (left > 0 && m_lisSocket->waitForBytesWritten(slice(left)))
            continue;
        if (m_lisSocket->state() == QAbstractSocket::ConnectedState && m_lisSocket->bytesToWrite() == 0)
            break; // all handed to the system, its count not told yet
        if (left > 0 && m_lisSocket->state() == QAbstractSocket::ConnectedState)
            continue; // a slice passed
        // A close seen before the first byte went out: no byte left.
        if (m_bytesWritten == 0 && m_lisSocket->state() != QAbstractSocket::ConnectedState)
            return {Sent::NoLink, {}};
        return m_lisSocket->state() == QAbstractSocket::ConnectedState
                   ? Sent{Sent::Stalled, QStringLiteral("frame not written in %1 ms").arg(m_settleMs)}
                   : Sent{Sent::Dropped, QStringLiteral("connection lost while writing")};
    }
    auto answerLimit = [this] { return m_answering ? m_answerWaitMs : m_settleMs; };
    while (m_answer == LisAnswer::Code::None && m_lisSocket->state() == QAbstractSocket::ConnectedState
           && remaining(answerLimit()) > 0) {
        if (WorkerThread::stopAsked())
            return {Sent::Stopped, {}};
        m_lisSocket->waitForReadyRead(slice(remaining(answerLimit())));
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
    // The connection stays up: a frame the LIS stopped reading was not taken.
    const int unacked = unacknowledged(m_lisSocket->socketDescriptor());
    if (unacked != 0) {
        LOG_INFO("plexa", QStringLiteral("Lis frame not taken whole in %1 ms id:%2 bytes left:%3")
                              .arg(answerLimit())
                              .arg(controlId)
                              .arg(unacked));
        return {Sent::Stalled, QStringLiteral("frame not taken whole in %1 ms").arg(answerLimit())};
    }
    // A LIS that answers answers every message: this one was not taken.
    if (m_answering) {
        LOG_INFO("plexa", QStringLiteral("Lis no answer in %1 ms id:%2, the LIS answers others")
                              .arg(m_answerWaitMs)
                              .arg(controlId));
        return {Sent::Unanswered, QStringLiteral("no answer in %1 ms").arg(m_answerWaitMs)};
    }
    // A LIS that never answers keeps the connection and the frame.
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
            // An answer to any message, for any id: the LIS itself is there.
            if (a.code != LisAnswer::Code::None) {
                ++m_framesThis;
                noteAnswering();
            }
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
        if (m_heldToTick) {
            // Not taken just now: not again before the tick, so that a LIS
            // that drops or refuses costs a send a tick at most.
            LOG_INFO("plexa", QStringLiteral("Lis waits for the tick to send again"));
            return;
        }
        // The head's last send told nothing (the LIS said nothing then): a
        // report behind it goes first, one at a time, so that an answer to
        // it shows whether a LIS is there to drop the head.
        const int index = lisSpoke() ? 0 : probeIndex();
        if (index > 0)
            LOG_INFO("plexa", QStringLiteral("Lis id:%1 goes before id:%2, whose last send told nothing")
                                  .arg(queueAt(index).report->id)
                                  .arg(queueAt(0).report->id));
        Queued entry = queueAt(index);
        const QSharedPointer<TestReport> report = entry.report;
        LOG_INFO("plexa", QStringLiteral("Lis result testtime:") +
                              report->testEndDT.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                              QStringLiteral(" id:%1").arg(report->id));
        HL7Message message;
        const HL7Message::Build built = HL7Message::fromTestReport(*report, sn, message);
        if (built == HL7Message::Build::NotValid) {
            takeQueueAt(index);
            endManual(false, QT_TRANSLATE_NOOP("LisThread", "检测结果无效，无法上传LIS"));
            return;
        }
        if (built == HL7Message::Build::ShortLists) {
            takeQueueAt(index);
            continue;
        }

        message.mshSegment.controlId = LisMessageId::next();
        const Sent result = socketSend(message.toFrame(), message.mshSegment.controlId);
        if (result.outcome == Sent::Taken) {
            const bool manual = takeQueueAt(index).manual;
            if (manual)
                ++m_manualTaken;
            const QSqlError e = markSent(*report, SentMark::Lis);
            if (e.isValid())
                LOG_INFO("sql", QStringLiteral("update TestReport daoError:") + e.text());
            LOG_INFO("plexa", QStringLiteral("Lis sent id:%1").arg(report->id));
            // The upload is answered once its last report is taken, whatever
            // still waits ahead of it.
            if (manual && !manualQueued())
                endManual(true, QT_TRANSLATE_NOOP("LisThread", "上传LIS成功"));
            continue;
        }
        if (result.outcome == Sent::NoLink || result.outcome == Sent::Stopped) {
            // Nothing went out, or the program ends: the report waits as it was.
            LOG_INFO("plexa", QStringLiteral("Lis not connected, id:%1 stays queued").arg(report->id));
            return;
        }
        ++entry.tries;
        entry.refusedLast = result.outcome == Sent::Refused;
        if (result.outcome == Sent::Dropped || result.outcome == Sent::Unanswered) {
            // Only the LIS's own word makes this count: a forwarder holds and
            // closes connections with nothing behind it.
            const bool spoke = lisSpoke();
            entry.silent = !spoke;
            if (spoke)
                ++entry.drops;
            LOG_INFO("plexa", QStringLiteral("Lis send failed id:%1, %2 (%3)")
                                  .arg(report->id)
                                  .arg(result.cause)
                                  .arg(spoke ? QStringLiteral("%1 such").arg(entry.drops)
                                             : QStringLiteral("the LIS had said nothing, not counted")));
        } else {
            entry.silent = false;
            ++entry.refusals;
            LOG_INFO("plexa", (result.outcome == Sent::Refused ? QStringLiteral("Lis refused id:%1")
                                                               : QStringLiteral("Lis send failed id:%1"))
                                  .arg(report->id));
        }
        if (entry.drops >= kSendsPerReport || entry.refusals >= kSendsPerReport) {
            // Not marked: a manual upload from the review pages sends it
            // again. The reports behind it go out at the next tick.
            const bool manual = takeQueueAt(index).manual;
            LOG_INFO("main", QStringLiteral("LIS did not take report %1 after %2 sends: %3")
                                 .arg(report->id)
                                 .arg(entry.tries)
                                 .arg(result.cause));
            LOG_INFO("plexa", QStringLiteral("Lis gave up id:%1").arg(report->id));
            if (manual)
                endManual(false, QT_TRANSLATE_NOOP("LisThread", "上传LIS失败"));
        } else {
            updateQueueAt(index, entry);
            // A send that counted ends in the report taken or given up, and
            // the upload is answered then; one the LIS said nothing of may
            // wait long.
            if (entry.silent && queueAt(index).manual)
                endManual(false, kNotConfirmedText);
        }
        m_heldToTick = true;
        // A whole tick from now, not one that came due during the send.
        if (m_timer && m_timer->isActive())
            m_timer->start();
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
    bool refused = false;
    if (!m_accepting.load() && manualQueued(&refused))
        endManual(false, refused ? kRefusedText : kNotConfirmedText);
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
            Queued entry;
            entry.report = report;
            entry.manual = manual;
            m_lisResultList.append(entry);
        } else if (manual) {
            for (Queued& q : m_lisResultList)
                if (q.report->id == report->id)
                    q.manual = true;
        }
    }
}

int LisThread::probeIndex()
{
    QMutexLocker lock(&m_mutex);
    const auto told = [](const Queued& q) { return q.tries == 0 || !q.silent; };
    if (m_lisResultList.size() < 2 || told(m_lisResultList.first()))
        return 0;
    // The first behind it whose last send did not go unheard; when every
    // one did, the one right behind it.
    for (int i = 1; i < m_lisResultList.size(); ++i)
        if (told(m_lisResultList.at(i)))
            return i;
    return 1;
}

LisThread::Queued LisThread::queueAt(int index)
{
    QMutexLocker lock(&m_mutex);
    return m_lisResultList.at(index);
}

void LisThread::updateQueueAt(int index, const Queued& entry)
{
    QMutexLocker lock(&m_mutex);
    Queued& queued = m_lisResultList[index];
    const bool manual = queued.manual;
    queued = entry;
    queued.manual = manual;
}

LisThread::Queued LisThread::takeQueueAt(int index)
{
    QMutexLocker lock(&m_mutex);
    const Queued taken = m_lisResultList.takeAt(index);
    m_queuedIds.remove(taken.report->id);
    return taken;
}

bool LisThread::manualQueued(bool* refused)
{
    QMutexLocker lock(&m_mutex);
    if (!m_isManual)
        return false;
    const auto it = std::find_if(m_lisResultList.cbegin(), m_lisResultList.cend(),
                                 [](const Queued& q) { return q.manual; });
    if (it == m_lisResultList.cend())
        return false;
    if (refused)
        *refused = it->refusedLast;
    return true;
}
