#pragma once

#include "Widget/basewidget.h"

#include "Widget/SelfCheck/selfcheckinsertcarddialog.h"

#include <QPointer>

class IconButton;
class QLabel;
class QMovie;


// Asks for the self-check card (page 41). An inserted card's code is scanned
// once; only the self-check card leads on to the self-check page. A failed
// scan asks whether to run without the code. A pulled card or a confirmed
// cancel returns to daily maintenance.
class SelfCheckInsertCardWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit SelfCheckInsertCardWidget(QWidget* parent = nullptr);
    ~SelfCheckInsertCardWidget() override;

    SelfCheckInsertCardDialog* scanFailDialog() const { return m_dialog; }
    QMovie* movie() const { return m_movie; }

public slots:
    void slotInsertCard();
    void slotPullCard();
    void slotRecvCode(QString code);
    void slotScanCodeFail();

private slots:
    void on_pushButton_cancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initFace();
    void retranslateUi();
    void scanCode();
    void decodeString(QString code);
    void hideAllDlg();

    QLabel* m_prompt = nullptr;
    QLabel* m_gif = nullptr;
    IconButton* m_cancel = nullptr;
    QPointer<SelfCheckInsertCardDialog> m_dialog;
    QMovie* m_movie = nullptr;
};
