#pragma once

#include "Util/Production/aging.h"
#include "Widget/basewidget.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QHBoxLayout;
class StatusButton;

class Ui_AgingWidget
{
public:
    QLabel* label_status = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    StatusButton* widget_normal_aging = nullptr;
    QLineEdit* lineEdit_normal = nullptr;
    QLabel* label_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    StatusButton* widget_high_aging = nullptr;
    QLineEdit* lineEdit_high = nullptr;
    QLabel* label = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The ageing tab: normal- and high-temperature ageing runs of whole hours
// with a card in the slot, a countdown while one runs and the outcome in
// the production record.
class AgingWidget : public BaseWidget
{
    Q_OBJECT

public:
    // How long a normal-temperature start waits for its card check (scaled
    // by BoardTiming) before it gives up.
    static constexpr unsigned kCardCheckLimitMs = 60000;

    explicit AgingWidget(QWidget* parent = nullptr);
    ~AgingWidget() override;

    const Ui_AgingWidget& form() const { return *ui; }
    int remainSeconds() const { return m_remainSeconds; }

public slots:
    void slotNormalAging();
    void slotHighAging();
    void slotCheckCardEnd(QString stateInfo);
    void onAgingTimeout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool chekcCard(AgingType type);
    void agingRunning(AgingType type);
    QString agingThread(AgingType type, int hours);
    void agingResult(AgingType type, const QString& error);
    void initStatus();
    StatusButton* row(AgingType type) const;
    static QString runName(AgingType type);

    Ui_AgingWidget* ui = nullptr;
    AgingType m_agingType = AgingNormal;
    int m_remainSeconds = 0;
    int m_checkCardState = 0;
    bool m_waitingCard = false;  // a card check this page started is running
    bool m_running = false;
};
