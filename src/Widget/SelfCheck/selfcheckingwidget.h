#pragma once

#include "Widget/basewidget.h"

#include <QMap>
#include <QString>
#include <QStringList>

class IconButton;
class QLabel;
class QMovie;

// The self-check page (page 27): runs the self-check card check of the
// worker, shows the five module rows and stores the outcome as an
// insert-card check. A card pulled while the run lasts leads to the error
// page with "E015".
//
// Only the run this visit started completes it: the result of a run left
// by a cancel, or one that was already going when the page came up, is
// dropped, and the page then starts its own run.
class SelfCheckingWidget : public BaseWidget
{
    Q_OBJECT

public:
    enum SelfCheckStatus
    {
        Passed = 0,
        Failed = 1,
        Checking = 2,
    };

    explicit SelfCheckingWidget(QWidget* parent = nullptr);
    ~SelfCheckingWidget() override;

    void setLabelPixmap(QLabel* label, SelfCheckStatus status);
    // The state last applied to an icon label; -1 for none.
    static int labelStatus(const QLabel* label);

    QMap<QString, QString> codeTexts() const { return errCodeTextMap; }
    // This visit's run was started, or waits for the worker, and its result
    // has not come.
    bool runGoesOn() const { return m_runActive || m_pendingStart; }
    QMovie* movie() const { return m_movie; }

public slots:
    void slotSelfCheckEnd(QStringList errCodeList);
    void slotPullCard();
    void startSelfCheck();

private slots:
    void on_pushButton_back_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void retranslateUi();
    void checkStartFault();
    QLabel* addRow(int row, const char* iconName);

    QLabel* m_title = nullptr;
    QList<QLabel*> m_captions;
    QLabel* label_insertCard = nullptr;
    QLabel* label_camera = nullptr;
    QLabel* label_heat = nullptr;
    QLabel* label_light = nullptr;
    QLabel* label_airtightness = nullptr;
    IconButton* m_back = nullptr;
    QMovie* m_movie = nullptr;
    QMap<QString, QString> errCodeTextMap;
    // This visit's run was started and its result has not come yet.
    bool m_runActive = false;
    // The worker was busy with another run; this visit's starts when it ends.
    bool m_pendingStart = false;
};
