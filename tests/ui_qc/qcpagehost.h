#pragma once

// What the QC run tests share: a host that switches pages as the main
// window does (recording every request with its parameter and the heater
// commands sent before it), the shared boxes, and the QC run record as the
// QC settings page leaves it.

#include "../ui_samplepages/samplepagehost.h"

#include "Widget/Dialog/informationdialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qctest {

using samplepages::board;
using samplepages::heaterMode;
using samplepages::okBox;
using samplepages::okBoxText;

struct Request
{
    int page;
    QVariant param;
    int heaterSent; // heater commands sent before the request
};

class PageHost : public QWidget
{
public:
    PageHost()
    {
        resize(800, 1280);
        DialogSingleton::getInstance()->init(this);
        QObject::connect(board(), &ElecFrame::sendDataSig, this, [this](QByteArray frame, bool) {
            if (const int mode = heaterMode(frame))
                heaterModes.append(mode);
        }, Qt::DirectConnection);
    }

    void add(int id, BaseWidget* page)
    {
        m_pages.insert(id, page);
        page->hide();
        QObject::connect(page, &BaseWidget::sigSwithPage, this, [this](int target, QVariant param) {
            requests.append({target, param, int(heaterModes.size())});
            switchTo(target, param);
        });
    }

    void switchTo(int target, const QVariant& param = QVariant())
    {
        if (target == current)
            return;
        DialogSingleton::getInstance()->hideDlg();
        if (BaseWidget* old = m_pages.value(current))
            old->hide();
        current = target;
        if (BaseWidget* next = m_pages.value(current)) {
            next->pageParam = param;
            next->show();
        }
    }

    void reset()
    {
        switchTo(-1);
        requests.clear();
        heaterModes.clear();
    }

    QList<int> pages() const
    {
        QList<int> out;
        for (const Request& r : requests)
            out << r.page;
        return out;
    }

    int current = -1;
    QList<Request> requests;
    QList<int> heaterModes; // 1 start, 2 end
private:
    QMap<int, BaseWidget*> m_pages;
};

// Runs the event loop until done() or the time is up, without the sleeps
// of QTest::qWait: the fast ticks of a scaled clock come as they fall due.
inline bool spinUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    QTimer beat; // keeps the loop waking up
    beat.start(1);
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The board reports a heater state to the QC heating page.
inline void heaterReport(const QString& status, const QString& temp = QStringLiteral("37.50"))
{
    samplepages::heaterReport(status, temp, QCHeatWidget);
}

// Reads and closes every message box, answers every question.
class Boxes : public QObject
{
public:
    explicit Boxes(bool answerOk = true) : m_answerOk(answerOk)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (OKInformationDialog* ok = okBox(); ok && ok->isVisible()) {
                messages << ok->message();
                DialogSingleton::getInstance()->hideDlg();
            }
            auto* q = qobject_cast<InformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg));
            if (q && q->isVisible()) {
                questions << q->message();
                if (auto* b = q->findChild<QAbstractButton*>(m_answerOk ? "pushButton_OK" : "pushButton_Cancel"))
                    b->click();
            }
        });
        m_poll.start(5);
    }
    QStringList messages;
    QStringList questions;

private:
    bool m_answerOk;
    QTimer m_poll;
};

// The QC run record after the card check and the QC settings page.
inline void qcRun(const QString& items, const QString& group)
{
    TestVarSingleton* s = TestVarSingleton::getInstance();
    s->testMode = 1;
    QCTestVar& q = s->qcVar;
    q.init();
    q.qcProject = items;
    q.qcItemName = group;
    q.qcLotNumber = QStringLiteral("QC2607A");
    q.qcLevel = 1;
    q.cardLot = QStringLiteral("1041XX0001");
    q.cardCode = QStringLiteral("100101");
    q.qcRanges = QStringLiteral("10~40;10~40;");
}

} // namespace qctest
