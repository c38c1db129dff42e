/*
 * Runs the sampling hardware for a number of hours and stores its raw frames in numbered CSV
 * files. startAging takes frames in a loop between startSample and stopSample, and ends early on
 * an error code or a pulled card. saveRawData writes the queued frames and then empties the queue,
 * so each file continues where the one before ended. Only the normal type checks frames for
 * errors; the other type starts with the card check command.
 */
#include "Util/Production/aging.h"

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Config/AppPaths.h"
#include "Config/Config.h"
#include "Util/Production/productionboard.h"
#include "Util/file/csvfile.h"
#include "log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <atomic>

namespace {

std::atomic<bool> g_running{false};

} // namespace

bool Aging::isRunning()
{
    return g_running;
}

Aging* Aging::getInstance()
{
    static Aging instance;
    return &instance;
}

Aging::Aging() : m_algoApi(new AlgorithmApiImpl) {}

Aging::~Aging()
{
    delete m_algoApi;
}

QString Aging::pulledText()
{
    return QStringLiteral("中途拔卡");
}

QString Aging::fileName(AgingType type, int index, const QString& serial, const QDateTime& when)
{
    // The serial number comes from the settings file: nothing in it may
    // leave the folder or make an odd name.
    QString sn = serial;
    // "AB-12/3" becomes "AB123": no slash or dot is left to change the path.
    sn.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    const QString kind = type == AgingNormal ? QStringLiteral("Normal_Temp_") : QStringLiteral("High_Temp_");
    return QStringLiteral("AGING_") + sn + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_hhmmss"))
           + QLatin1Char('_') + kind + QString::number(index) + QStringLiteral(".csv");
}

QString Aging::startAging(AgingType type, int hours)
{
    LOG_INFO("main", QStringLiteral("Aging::startAging"));
    g_running = true;
    // The guard clears the flag on every way out, including the refusal of bad hours just below.
    const auto done = qScopeGuard([] { g_running = false; });
    if (hours < 1 || hours > kMaxHours)
        return type == AgingNormal ? QStringLiteral("常温老化时间设置有误") : QStringLiteral("高温老化时间设置有误");
    // The per-status lists of the frame check start empty with every run
    // and again with every file, so hours of frames do not pile up there.
    m_algoApi->init();
    startSample(type);

    const qint64 steps = qint64(hours) * kStepsPerHour;
    int index = 0;
    QString result;
    for (qint64 step = 1; step <= steps; ++step) {
        SampleRawData frame;
        // A pass without a frame, or with fewer than four pressures, still uses up a step, so the
        // run length counts passes and not frames.
        if (!m_algoApi->getRawData(frame) || frame.pressureList.size() <= 3) {
            ProductionBoard::pause(20);
            continue;
        }
        if (type == AgingNormal) {
            // An empty code means no error. The check comes before the card check, so an error
            // code wins when both occur in one pass.
            m_errorCode = m_algoApi->checkError(frame);
            if (!m_errorCode.isEmpty()) {
                LOG_INFO("main", QStringLiteral("ErrorCode:%1").arg(m_errorCode));
                result = m_errorCode;
                break;
            }
        }
        if (ProductionBoard::cardOut()) {
            result = pulledText();
            break;
        }
        if (step > kFileSteps - 1 && step % kFileSteps == 0) {
            saveRawData(type, index);
            ++index;
            m_algoApi->init();
        }
        ProductionBoard::pause(20);
    }
    // Sampling is stopped before the last save, and an early end passes here too, so the frames
    // leading up to an error are kept.
    stopSample(type);
    saveRawData(type, index);
    return result;
}

void Aging::startSample(AgingType type)
{
    ElecFrame* elec = ProductionBoard::frame();
    // Frames left from earlier sampling are dropped, so they do not enter the first file.
    elec->clearDataQueue();
    if (type == AgingNormal)
        elec->elecTestStartCmd(255);
    else
        elec->elecCheckCardCmd();
    ProductionBoard::pause(100);
}

void Aging::stopSample(AgingType type)
{
    ElecFrame* elec = ProductionBoard::frame();
    elec->elecSampleStopCmd();
    ProductionBoard::pause(500);
    if (type == AgingNormal)
        elec->elecTestStopCmd(255);
}

void Aging::saveRawData(AgingType type, int index)
{
    LOG_INFO("main", QStringLiteral("saveRawData index:%1").arg(index));
    const QString serial = Config::readIniPara(QStringLiteral("DeviceOption"), QStringLiteral("SNcode"), QString(),
                                               AppPaths::settingsFile());
    const QString folder = AppPaths::appPath(QStringLiteral("selfCheckFile/Production/"));
    QDir().mkpath(folder);
    // The time in the name is that of saving, not of the first frame.
    const QString path = folder + fileName(type, index, serial, QDateTime::currentDateTime());
    ElecFrame* elec = ProductionBoard::frame();
    if (!CsvFile::getInstance()->saveRawCsvInThread(path, elec->getAllChRawList(), true))
        LOG_INFO("main", QStringLiteral("saveRawData %1 not written").arg(path));
    // The queue is emptied even when the file was not written.
    elec->clearDataQueue();
}
