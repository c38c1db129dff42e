#pragma once

// What the sample pages' tests share, and the settings and QC page tests
// with them: a host that switches pages as the main window does, the heater
// commands the pages sent, a test in progress as the card-check page leaves
// it, the heater reports of the board, and the shared boxes as a tap meets
// them.

#include "ElecBox/elecframe.h"
#include "ElecBox/electhreadctrl.h"
#include "Global/testvarsingleton.h"
#include "Widget/Dialog/dialogsingleton.h"
#include "Widget/Dialog/informationdialog.h"
#include "Widget/Dialog/okinformationdialog.h"
#include "Widget/RedefineWidget/RedefWidget/ipwidget.h"
#include "Widget/basewidget.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <functional>
#include <QWidget>

namespace samplepages {

inline ElecFrame* board() { return &ElecThreadCtrl::getInstance()->m_elecUart.m_elecFrame; }

// Switches pages as TQ310::slotSwithPage does: a switch to the page shown
// changes nothing; otherwise the shared boxes hide, the old page hides and
// the new one (when the host has it) shows. Every request is recorded with
// the heater commands sent before it.
class PageHost : public QWidget
{
public:
    PageHost()
    {
        resize(800, 1280);
        DialogSingleton::getInstance()->init(this);
    }

    void add(int id, BaseWidget* page)
    {
        m_pages.insert(id, page);
        page->hide();
        QObject::connect(page, &BaseWidget::sigSwithPage, this, [this](int target, QVariant) {
            requests.append(target);
            heaterAtRequest.append(heaterModes.size());
            switchTo(target);
        });
    }

    // A switch the test makes (not recorded as a request).
    void switchTo(int target)
    {
        if (target == current)
            return;
        DialogSingleton::getInstance()->hideDlg();
        if (BaseWidget* old = m_pages.value(current))
            old->hide();
        current = target;
        if (BaseWidget* next = m_pages.value(current))
            next->show();
    }

    void hideAll()
    {
        DialogSingleton::getInstance()->hideDlg();
        for (BaseWidget* p : qAsConst(m_pages))
            p->hide();
        current = -1;
        requests.clear();
        heaterAtRequest.clear();
        heaterModes.clear();
    }

    int current = -1;
    // The pages' requests, in order.
    QList<int> requests;
    // Heating command modes sent (1 start, 2 end), and how many of them had
    // gone out when each request came.
    QList<int> heaterModes;
    QList<int> heaterAtRequest;

private:
    QMap<int, BaseWidget*> m_pages;
};

// The mode of a heating command (0xCD0D) to 37.50 degC (1 start, 2 end),
// -1 for one to another target, 0 for any other frame.
inline int heaterMode(const QByteArray& frame)
{
    if (frame.size() < 10 || quint8(frame.at(4)) != 0xCD || quint8(frame.at(5)) != 0x0D)
        return 0;
    const int target = (quint8(frame.at(8)) << 8) | quint8(frame.at(9));
    return target == 3750 ? int(quint8(frame.at(7))) : -1;
}

// Records the heating commands the frame layer sends.
inline void watchHeater(PageHost* host)
{
    QObject::connect(board(), &ElecFrame::sendDataSig, host, [host](QByteArray frame, bool) {
        if (const int mode = heaterMode(frame))
            host->heaterModes.append(mode);
    }, Qt::DirectConnection);
}

// The board reports a heater state to the receiver `op`, from a thread of
// its own as the link does.
inline void heaterReport(const QString& status, const QString& temp = QStringLiteral("37.50"),
                         WidgetOPType op = SampleHeatWidget)
{
    QThread* t = QThread::create([status, temp, op] { board()->CallFuntion(op, WidgetParam{status, temp}); });
    t->start();
    t->wait();
    delete t;
}

// Types one character after the other, as the on-screen keyboard does.
inline void typeText(QLineEdit* edit, const QString& text)
{
    for (QChar c : text)
        edit->insert(QString(c));
}

inline OKInformationDialog* okBox()
{
    return qobject_cast<OKInformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::OkDlg));
}

inline QString okBoxText()
{
    OKInformationDialog* ok = okBox();
    return ok && ok->isVisible() ? ok->message() : QString();
}

inline void pressOk()
{
    OKInformationDialog* ok = okBox();
    QVERIFY(ok && ok->isVisible());
    for (QAbstractButton* b : ok->findChildren<QAbstractButton*>())
        if (b->isVisible()) {
            b->click();
            return;
        }
    QFAIL("no visible button on the message box");
}

// Runs fn once from inside the loop of the message box when it shows: a
// modal box holds the caller (and every QTRY) until it closes.
inline void onOkBox(std::function<void()> fn)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, fn] {
        if (okBoxText().isEmpty())
            return;
        poll->stop();
        poll->deleteLater();
        fn();
    });
    poll->start();
}

// Clicks the button; the text of the message box it raised, if any, whose
// button is pressed once it shows.
inline QString clickReadingOkBox(QAbstractButton* button)
{
    QString seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (okBoxText().isEmpty())
            return;
        poll.stop();
        seen = okBoxText();
        pressOk();
    });
    poll.start();
    button->click();
    QCoreApplication::processEvents();
    return seen;
}

// Clicks the button and answers the question it raised, if one comes (OK or
// Cancel); the question.
inline QString clickAnsweringQuestion(QAbstractButton* button, bool answer)
{
    QString seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<InformationDialog*>(DialogSingleton::getInstance()->getDialog(DialogSingleton::InfoDlg));
        if (!dlg || !dlg->isVisible())
            return;
        poll.stop();
        seen = dlg->message();
        auto* b = dlg->findChild<QAbstractButton*>(answer ? "pushButton_OK" : "pushButton_Cancel");
        QVERIFY(b);
        b->click();
    });
    poll.start();
    button->click();
    QCoreApplication::processEvents();
    return seen;
}

// Fills the four fields of an address entry from "a.b.c.d", empty parts
// left empty.
inline void enterAddress(IpWidget* entry, const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    QCOMPARE(parts.size(), 4);
    for (int i = 0; i < 4; ++i)
        entry->octet(i + 1)->setText(parts.at(i));
}

// A coagulation card read and accepted by the card check.
inline void coagulationCard(const QString& items, const QString& sampleType)
{
    SampleTestVar& v = TestVarSingleton::getInstance()->sampleVar;
    v = SampleTestVar();
    v.pid = QStringLiteral("0007");
    v.itemName = items;
    v.sampleType = sampleType;
    v.cardType = 1;
    v.cardLot = QStringLiteral("DA0112");
    v.animalName = QStringLiteral("Lucky");
    TestVarSingleton::getInstance()->cardStatus = 3;
}

inline void bloodTypingCard(EBloodTypeProject project)
{
    SampleTestVar& v = TestVarSingleton::getInstance()->sampleVar;
    v = SampleTestVar();
    v.pid = QStringLiteral("0008");
    v.itemName = QStringLiteral("DEA 1");
    v.sampleType = QStringLiteral("抗凝全血");
    v.cardType = 2;
    v.cardInfo.bloodTypeProject = project;
    v.cardLot = QStringLiteral("BT0201");
    TestVarSingleton::getInstance()->cardStatus = 3;
}

} // namespace samplepages
