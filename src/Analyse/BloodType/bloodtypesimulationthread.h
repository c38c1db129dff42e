#pragma once

#include "Analyse/BloodType/bloodresult.h"
#include "Analyse/BloodType/bloodtypesimulationdata.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QThread>

#include "Config/WorkerThread.h"

#include <opencv2/core.hpp>

#include <atomic>

// Re-runs the blood-typing analysis on saved photographs (the R&D
// simulation page): each task's compare.png and finish.png are analysed as a
// live test would be, the card's project read from the code in compare.png
// (a cat card when there is none), and the annotated image written to
// output folder + "/" + task id. One result per task; no failure ends the run.
class BloodTypeSimulationThread : public WorkerThread
{
    Q_OBJECT
public:
    explicit BloodTypeSimulationThread(QObject* parent = nullptr);
    ~BloodTypeSimulationThread() override;

    // False when an earlier run is still going 500 ms later.
    bool Start(const QList<BloodTypeSimulationData>& tasks, const QString& outputFolder);
    // The run ends before the next task.
    void Stop();

signals:
    void Progress(int current, int total, BloodTypeSimulationResult result);
    void Finished(QList<BloodTypeSimulationResult> results);

protected:
    void run() override;

private:
    QImage loadImage(const QString& path, QString& error) const;
    bool parseProject(const QImage& image, EBloodTypeProject& project, QString& error) const;
    cv::Mat toBgr(const QImage& image) const;
    EBloodTypeResult mapBloodResult(const BloodResult& result, EBloodTypeProject project) const;
    void saveAnnotatedImage(const cv::Mat& annotated, const QString& taskId) const;

    QList<BloodTypeSimulationData> m_tasks;
    QList<BloodTypeSimulationResult> m_results;
    QString m_outputFolder;
    std::atomic<int> m_stop {0};
};
