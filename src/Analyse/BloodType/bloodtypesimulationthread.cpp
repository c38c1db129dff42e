/*
 * Re-analyses a list of saved tests one after the other on a worker thread. Start waits briefly
 * for an earlier run, copies the tasks and the output folder into members and launches run, which
 * checks each task, loads its two photographs, reads the project, runs the detector and saves the
 * annotated picture. Each task begun is reported through Progress and collected in m_results,
 * which Finished sends at the end. The lists carry no lock: Start writes them only while no run is
 * going, and the atomic m_stop is what Stop and the destructor change during one.
 */
#include "Analyse/BloodType/bloodimage.h"
#include "Analyse/BloodType/bloodtypesimulationthread.h"

#include "Analyse/BloodType/bloodcheckconfig.h"
#include "Analyse/BloodType/bloodlog.h"
#include "Analyse/BloodType/bloodtypesimulationsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>

#include <opencv2/imgproc.hpp>

#include <exception>

namespace {

constexpr unsigned long kRunningWaitMs = 500;

double secondsOf(const QElapsedTimer& clock) { return double(clock.elapsed()) / 1000.0; }

} // namespace

BloodTypeSimulationThread::BloodTypeSimulationThread(QObject* parent) : WorkerThread(QStringLiteral("blood typing simulation"), parent)
{
    // The signals are emitted on the worker thread, and a queued connection can only copy
    // arguments whose types are registered by name.
    qRegisterMetaType<BloodTypeSimulationResult>("BloodTypeSimulationResult");
    qRegisterMetaType<QList<BloodTypeSimulationResult>>("QList<BloodTypeSimulationResult>");
}

BloodTypeSimulationThread::~BloodTypeSimulationThread()
{
    // The flag goes up before the wait, so the wait lasts no longer than the task in hand.
    // Destroying a QThread that is still running would abort the program.
    m_stop = 1;
    wait();
}

bool BloodTypeSimulationThread::Start(const QList<BloodTypeSimulationData>& tasks, const QString& outputFolder)
{
    // Blocks the caller for a moment so that a run just stopped can wind up. Past this check no
    // worker is running, so the members below can be replaced.
    if (isRunning() && !wait(kRunningWaitMs)) {
        BLOOD_LOG(QStringLiteral("BloodTypeSimulationThread already running"));
        return false;
    }
    m_tasks = tasks;
    m_outputFolder = outputFolder;
    m_results.clear();
    // Must be cleared before start(), or a stop left from the last run would end the new one
    // before its first task.
    m_stop = 0;
    start();
    return true;
}

void BloodTypeSimulationThread::Stop() { m_stop = 1; }

QImage BloodTypeSimulationThread::loadImage(const QString& path, QString& error) const
{
    QImageReader reader(path);
    // The format is taken from the file's bytes, so a picture with the wrong suffix still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // The error text is written only on failure; callers must judge by the null image, not by the
    // text.
    if (image.isNull())
        error = QStringLiteral("文件不存在或格式不支持");
    return image;
}

bool BloodTypeSimulationThread::parseProject(const QImage& image, EBloodTypeProject& project, QString& error) const
{
    const QString code = BloodTypeSimulationSupport::DecodeDataMatrix(image);
    if (code.isEmpty()) {
        error = QStringLiteral("compare.png 二维码识别失败");
        return false;
    }
    // ParseProject needs somewhere to put the production date; only the project is passed on.
    QDate made;
    if (!BloodTypeSimulationSupport::ParseProject(code, project, made)) {
        error = QStringLiteral("compare.png 二维码不是血型卡: ") + code;
        return false;
    }
    return true;
}

cv::Mat BloodTypeSimulationThread::toBgr(const QImage& image) const
{
    return bloodBgrFromImage(image);
}

EBloodTypeResult BloodTypeSimulationThread::mapBloodResult(const BloodResult& result, EBloodTypeProject project) const
{
    // The leading :: selects the free function. Without it the call would find this member again
    // and recurse without end.
    return ::mapBloodResult(result, project);
}

void BloodTypeSimulationThread::saveAnnotatedImage(const cv::Mat& annotated, const QString& taskId) const
{
    if (annotated.empty() || m_outputFolder.isEmpty())
        return;
    const QString folder = m_outputFolder + QLatin1Char('/') + taskId;
    // QImage::save creates no folders, so the task's folder has to exist first. Failures here are
    // only logged and leave the task's result as it is.
    if (!QDir().mkpath(folder)) {
        BLOOD_LOG(QStringLiteral("Task %1 annotated dir create failed: %2").arg(taskId, folder));
        return;
    }
    const QString path = folder + QStringLiteral("/annotated.png");
    // A link left in the output folder must not carry the file elsewhere.
    if (!BloodTypeSimulationSupport::TaskPathProblem(m_outputFolder, taskId + QStringLiteral("/annotated.png"))
             .isEmpty()) {
        BLOOD_LOG(QStringLiteral("Task %1 annotated save failed: %2").arg(taskId, path));
        return;
    }
    const QImage image = bloodImageFromBgr(annotated);
    if (!image.save(path))
        BLOOD_LOG(QStringLiteral("Task %1 annotated save failed: %2").arg(taskId, path));
}

void BloodTypeSimulationThread::run()
{
    const int total = m_tasks.size();
    BLOOD_LOG(QStringLiteral("BloodTypeSimulationThread started, %1 tasks").arg(total));
    const QString invalidText = BloodTypeSimulationSupport::ResultText(BloodResultInvalid);

    int begun = 0;
    for (int i = 0; i < total; ++i) {
        // Checked between tasks only: a detection under way is completed and reported.
        if (m_stop) {
            BLOOD_LOG(QStringLiteral("BloodTypeSimulationThread stopped by user"));
            break;
        }
        // Counts tasks taken up, failed ones included, so a run of 10 stopped before the fourth
        // logs 3/10.
        ++begun;
        const BloodTypeSimulationData& task = m_tasks.at(i);
        BloodTypeSimulationResult result;
        result.taskId = task.taskId;
        QElapsedTimer clock;
        clock.start();

        // Records and reports a task that ends early. Callers must continue straight afterwards,
        // or the same task would get a second result.
        auto fail = [&](const QString& error) {
            result.error = error;
            result.resultText = invalidText;
            result.seconds = secondsOf(clock);
            m_results.append(result);
            emit Progress(i + 1, total, result);
        };

        if (!task.valid) {
            fail(task.error);
            continue;
        }
        // The task id names a folder below the output folder and nothing else.
        const QString pathProblem = BloodTypeSimulationSupport::TaskPathProblem(m_outputFolder, task.taskId);
        if (!pathProblem.isEmpty()) {
            BLOOD_LOG(QStringLiteral("Task %1 refused: %2").arg(task.taskId, pathProblem));
            fail(QStringLiteral("任务路径无效"));
            continue;
        }

        // An exception leaving run would end the whole program. OpenCV reports errors by throwing,
        // so each task has its own try and the next one still gets its turn.
        try {
            QString loadError;
            const QImage compare = loadImage(task.comparePath, loadError);
            if (compare.isNull()) {
                // fail comes before the log line because it fills the result.error that the line
                // prints.
                fail(QStringLiteral("compare.png 加载失败: ") + loadError);
                BLOOD_LOG(QStringLiteral("Task %1 failed: %2").arg(task.taskId, result.error));
                continue;
            }

            EBloodTypeProject project = BloodProjectNone;
            QString parseError;
            if (!parseProject(compare, project, parseError)) {
                // An unreadable code does not fail the task. The flag tells the receiver that the
                // project was assumed, and the project is set again because ParseProject resets it
                // to 0 on failure.
                result.codeReadFailed = true;
                project = BloodProjectCat;
                BLOOD_LOG(QStringLiteral("Task %1 QR code failed (%2), fallback project to cat")
                              .arg(task.taskId, parseError));
            }

            const QImage finish = loadImage(task.finishPath, loadError);
            if (finish.isNull()) {
                fail(QStringLiteral("结束图加载失败: ") + loadError);
                BLOOD_LOG(QStringLiteral("Task %1 failed: %2").arg(task.taskId, result.error));
                continue;
            }

            const cv::Mat compareMat = toBgr(compare);
            const cv::Mat finishMat = toBgr(finish);
            if (compareMat.empty() || finishMat.empty()) {
                fail(QStringLiteral("图像转换失败"));
                BLOOD_LOG(QStringLiteral("Task %1 failed: image conversion failed").arg(task.taskId));
                continue;
            }

            // The finish picture goes first and the compare picture second. The detector object is
            // built anew for each task.
            const BloodResult analysis = BloodCheckConfig(DetectorConfig()).detect(finishMat, compareMat);
            const EBloodTypeResult verdict = mapBloodResult(analysis, project);
            result.result = verdict;
            result.resultText = BloodTypeSimulationSupport::ResultText(verdict);
            // The verdict is kept in result.result even when one of these three conditions fails,
            // so receivers have to look at success as well.
            result.success = analysis.valid && analysis.locatorValid && verdict != BloodResultInvalid;
            if (!result.success) {
                result.error = QString::fromUtf8(analysis.reason.c_str());
                if (result.error.isEmpty())
                    result.error = QStringLiteral("算法判定为无效结果");
            }

            // Saved for failed verdicts too, as the picture can help to show why; success is
            // already settled and a failed save does not change it.
            saveAnnotatedImage(analysis.annotated, task.taskId);

            result.seconds = secondsOf(clock);
            BLOOD_LOG(QStringLiteral("Task %1 completed: %2, project: %3%4, time: %5s")
                          .arg(task.taskId, result.success ? QStringLiteral("success") : QStringLiteral("failed"),
                               project == BloodProjectDog ? QStringLiteral("dog") : QStringLiteral("cat"),
                               result.codeReadFailed ? QStringLiteral(" (二维码识别失败)") : QString())
                          .arg(result.seconds, 0, 'f', 1));
            m_results.append(result);
            emit Progress(i + 1, total, result);
        } catch (const std::exception& e) {
            // The exception may come after the verdict was stored, for example while saving, so
            // success is withdrawn and the text is rebuilt from whatever result.result holds by
            // then.
            result.success = false;
            result.error = QStringLiteral("算法执行异常: ") + QString::fromUtf8(e.what());
            result.resultText = BloodTypeSimulationSupport::ResultText(EBloodTypeResult(result.result));
            result.seconds = secondsOf(clock);
            BLOOD_LOG(QStringLiteral("Task %1 exception: %2").arg(task.taskId, result.error));
            m_results.append(result);
            emit Progress(i + 1, total, result);
        } catch (...) {
            result.success = false;
            result.error = QStringLiteral("算法执行未知异常");
            result.resultText = BloodTypeSimulationSupport::ResultText(EBloodTypeResult(result.result));
            result.seconds = secondsOf(clock);
            BLOOD_LOG(QStringLiteral("Task %1 unknown exception").arg(task.taskId));
            m_results.append(result);
            emit Progress(i + 1, total, result);
        }
    }

    // Sent after a stop as well, with the results so far. The thread is still running at this
    // moment, so a Start made in answer may need its short wait.
    emit Finished(m_results);
    BLOOD_LOG(QStringLiteral("BloodTypeSimulationThread finished, processed %1/%2 tasks").arg(begun).arg(total));
}
