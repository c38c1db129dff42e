/*
 * Runs the waits of a production step and stores its outcome. A wait may outlast the page that
 * asked for it, so the page travels as a QPointer and is looked at again after a sleep, before
 * anything of it is touched. runCardCheck starts the shared check thread and polls the page's
 * state through waitCardCheck; the page's own slot fills that state.
 */
#include "Widget/Setting/Production/productionstep.h"

#include "Config/Config.h"
#include "ElecBox/boardtiming.h"
#include "SingletonThreads/Camera/qrcodesingleton.h"
#include "SingletonThreads/Card/checkcardthread.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Setting/Production/statusbutton.h"
#include "log/Log.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPushButton>

namespace ProductionStep {

QString frameStyle()
{
    return QStringLiteral("border: 1px solid #666666;\nborder-radius: 10px;\nfont-size: 28px;\nfont-weight: 400;\n"
                          "color: #4D4D4D;");
}

StatusButton* stepRow(QWidget* parent, const char* name, int width, int height)
{
    auto* r = new StatusButton(parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setMinimumSize(width, height);
    return r;
}

void warn(const QString& text)
{
    DialogSingleton::getInstance()->showOkDlg(text, BaseDialog::WarningType, true, true);
}

QString readCardCode(QPointer<QWidget> page)
{
    QRCodeSingleton* camera = QRCodeSingleton::getInstance();
    camera->startScan();
    QString code;
    // Four reads have three sleeps between them, so a missing code costs about 3000 ms; the last
    // read breaks out before a fourth sleep.
    for (int read = 0; read < 4; ++read) {
        code = camera->lastCode;
        if (!code.isEmpty() || read == 3)
            break;
        Config::msSleep(1000);
        if (!page)
            return QString();
    }
    LOG_INFO("main", QStringLiteral("Led card code:") + code);
    return code;
}

int ledTarget(const QString& code)
{
    // The first four characters decide: "BIZY0123" gives 1400, and a code shorter than four
    // characters gives 0.
    const QString start = code.left(4);
    if (start == QLatin1String("1991") || start == QLatin1String("BIZZ"))
        return 2800;
    if (start == QLatin1String("BIZY"))
        return 1400;
    return 0;
}

int waitCardCheck(QPointer<QWidget> page, const std::function<int()>& state)
{
    for (int round = 0; round < kCardCheckLimitMs / 100; ++round) {
        if (!page)
            return -1;
        const int s = state();
        if (s != 0)
            return s;
        BoardTiming::sleep(100);
    }
    if (!page)
        return -1;
    // A result that came during the last of the 600 rounds (60000 / 100) is still taken here.
    const int s = state();
    return s != 0 ? s : -1;
}

bool save(const ProductionStatus& status, StatusButton* row, int shown)
{
    if (StatusSave::getInstance()->saveProStatus(status)) {
        row->setStatus(shown);
        return true;
    }
    const QString failed = QStringLiteral("保存失败");
    LOG_INFO("main", failed + QStringLiteral(": ") + StatusSave::statusFile());
    row->setValue(failed);
    return false;
}

int runCardCheck(QWidget* page, bool& own, int& state)
{
    const QPointer<QWidget> alive(page);
    own = false;
    // own is false while queued results are delivered, so the page's slot drops them. state is
    // cleared after that, and own is set before the start so that a quick result counts.
    QCoreApplication::sendPostedEvents(page, QEvent::MetaCall);
    state = 0;
    own = true;
    if (!CheckCardThread::getInstance()->startCheck(CheckCardThread::TestCard)) {
        own = false;
        LOG_INFO("main", QStringLiteral("card check not started"));
        return 2;
    }
    // state belongs to the page: read only while the page lives.
    const int result = waitCardCheck(alive, [alive, &state] { return alive ? state : 0; });
    // own and state went with the page, so neither is written here.
    if (!alive)
        return -1;
    if (result < 0) {
        // With own cleared first, the slot ignores a result that arrives after the limit.
        own = false;
        CheckCardThread::getInstance()->stopCheck();
        LOG_INFO("main", QStringLiteral("card check timed out"));
        return 2;
    }
    return result;
}

} // namespace ProductionStep
