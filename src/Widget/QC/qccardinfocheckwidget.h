#pragma once

#include "Widget/Detect/cardinfocheckwidget.h"

// The QC card-check page (page 56): the patient card check with the QC
// rules. A blood-typing card is refused, an expired card is refused without
// a question (its end date itself is still good), and the card goes into
// the QC run record; a good card leads to the QC settings page. A pull goes
// back to the QC home page.
class QCCardInfoCheckWidget : public CardInfoCheckWidget
{
    Q_OBJECT

public:
    explicit QCCardInfoCheckWidget(QWidget* parent = nullptr);
    ~QCCardInfoCheckWidget() override;

    void saveTestInfo(TestCardQRcodeInfo info) override;
    bool decodeString(QString code) override;

public slots:
    void slotPullCard() override;
};
