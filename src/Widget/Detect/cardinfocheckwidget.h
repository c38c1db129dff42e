#pragma once

#include "Util/QRCode/testcardqrcodeinfo.h"
#include "Widget/basewidget.h"

#include <QDate>
#include <QTimer>

#include <functional>

class CircularProgessBar;
class QLabel;

// Page 1: reads the inserted card's code, vets it (parse, configuration id,
// card kind, a newer stored code of the same lot, expiry), records the card
// in the test in progress and has the card-check worker test the card. A
// good card leads to sample entry (or, in a QC run, the QC information
// page); a refusal stays on screen until the card is pulled. The QC
// card-check page derives from it and shares the camera and worker signals,
// so everything but the worker stop on a pull acts only while visible.
class CardInfoCheckWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit CardInfoCheckWidget(QWidget* parent = nullptr);
    ~CardInfoCheckWidget() override;

    CircularProgessBar* progressRing() const { return CircularProgess_checkCard; }
    const QTimer& ringTimer() const { return m_timer; }

    // Today's date for the expiry check; tests set their own (an empty
    // function restores the system date).
    static void setClock(std::function<QDate()> today);
    static QDate currentDate();

    // Ring tick before scaling, and the steps that make 100 %.
    static constexpr int kRingTickMs = 200;
    static constexpr int kRingSteps = 75;

    virtual bool checkCardType(TestCardQRcodeInfo info);
    virtual void saveTestInfo(TestCardQRcodeInfo info);
    virtual bool decodeString(QString code);

public slots:
    virtual void slotPullCard();
    void slotRecvCode(QString code);
    void slotScanCodeFail();
    void slotCheckCardEnd(QString stateInfo);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void initCameraDev();
    // Virtual so that a test page can stand in for the camera.
    virtual void startScanCode();
    void setCircleProgressBar(int step);
    void showDlg(QString text, bool btnVisible);
    // A newer stored code of the card's lot, when there is one, replaces
    // info (vetted as the card's own); false after a refusal was shown.
    bool takeNewerStoredCode(TestCardQRcodeInfo& info);
    QString parseErrorText() const;

private:
    // The showing a slot began in (m_pass, counted up on every show) still
    // goes on: after a nested wait (the ring's pause, a question) the card
    // may have been pulled, the page left or shown anew for another card.
    bool stillShowing(int pass) const;
    void setupUi();
    void retranslateUi();

    QLabel* label_10 = nullptr;
    CircularProgessBar* CircularProgess_checkCard = nullptr;
    QTimer m_timer;
    int m_step = 0;
    int m_pass = 0;
};
