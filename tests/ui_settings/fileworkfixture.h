#pragma once

// What the export and import tests share: a stand-in for the file threads
// that plays a script of signals from a thread of its own, as the real
// threads do, and a reading of the shared message box's icon.

#include "QuietStatusSources.h"
#include "SingletonThreads/StatusBar/statusbarthread.h"
#include "SingletonThreads/wifi/wifiinfo.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/fileworkers.h"
#include "Widget/Dialog/okinformationdialog.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QThread>

#include <functional>
#include <memory>

namespace filework {

// Signals of the export, data-import and card-code threads under their
// names; each start runs the script on the thread.
class FakeFileThread : public QThread
{
    Q_OBJECT

public:
    std::function<void(FakeFileThread*)> script;
    int starts = 0;
    // The moment the last end signal went out.
    QElapsedTimer endSent;
    ExportChoice choice;
    int prepared = 0;

    FileWorker worker()
    {
        FileWorker w;
        w.object = this;
        w.start = [this] {
            ++starts;
            start();
        };
        w.prepare = [this](const ExportChoice& c) {
            choice = c;
            ++prepared;
        };
        return w;
    }

    // Script pieces.
    void exportRun(int range, QList<int> steps, int end)
    {
        emit sigBarRange(range);
        for (int s : steps)
            emit sigExporting(s);
        if (end >= 0) {
            endSent.start();
            emit sigExportEnd(end);
        }
    }
    void importRun(int range, QList<int> steps, int type, const QString& msg)
    {
        emit sigBarRange(range);
        for (int s : steps)
            emit sigImporting(s);
        endSent.start();
        emit sigImportMsg(type, msg);
    }

signals:
    void sigBarRange(int range);
    void sigExporting(int index);
    void sigExportEnd(int type);
    void sigImporting(int index);
    void sigImportMsg(int type, QString msg);

protected:
    void run() override
    {
        if (script)
            script(this);
    }
};

// The status band's stick folder, which the real threads read before every
// copied file, refreshed at once and without the network's sources.
inline void refreshStickFolder()
{
    StatusBarThread* bar = StatusBarThread::getInstance();
    bar->stopThread();
    bar->setSources(std::unique_ptr<StatusBarThread::Sources>(new tqtest::QuietStatusSources));
    bar->setUdiskWait(200);
    bar->refresh();
}

inline OKInformationDialog* okBox()
{
    return qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
}

// "ok", "warning" or "?" for the icon the shared box shows now, told apart
// by the pictures a box of its own shows for each kind.
inline QString okBoxIcon()
{
    OKInformationDialog probe;
    auto picture = [](OKInformationDialog* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("label_icon"));
        return label ? label->pixmap(Qt::ReturnByValue).toImage() : QImage();
    };
    probe.setIconType(BaseDialog::OkType);
    const QImage ok = picture(&probe);
    probe.setIconType(BaseDialog::WarningType);
    const QImage warning = picture(&probe);
    const QImage now = picture(okBox());
    if (!now.isNull() && now == ok && ok != warning)
        return QStringLiteral("ok");
    if (!now.isNull() && now == warning && ok != warning)
        return QStringLiteral("warning");
    return QStringLiteral("?");
}

inline bool okBoxButtonShown()
{
    OKInformationDialog* box = okBox();
    auto* b = box ? box->findChild<QWidget*>(QStringLiteral("pushButton_OK")) : nullptr;
    return b && !b->isHidden();
}

} // namespace filework
