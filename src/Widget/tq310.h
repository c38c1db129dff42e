#pragma once

#include "Widget/basewidget.h"

#include <QMap>
#include <QString>
#include <QDateTime>
#include <QTimer>
#include <QVariant>
#include <QWidget>

class Ui_TQ310;

// The main window after start-up: a frameless 800 x 1280 window with the
// status band (status icons, clock), the navigation bar (Test, Review,
// Settings) and the page stack. Pages ask for each other with sigSwithPage;
// the window hands the target its parameter and makes it current, keeps the
// navigation bar in step, reacts to card insertion and removal, reminds the
// operator to pull a finished card and shows the dust-filter reminder.
//
// Created by the boot screen with itself as parent; not shown until the boot
// screen shows it. GUI thread only.
class TQ310 : public QWidget
{
    Q_OBJECT

public:
    explicit TQ310(QWidget* parent = nullptr);
    ~TQ310() override;

    // Shows the dust-filter dialog once when the reminder is due.
    void showDustFilterReminder();

    // Files a page under its number (the window becomes its parent).
    void addStackWidget(int number, BaseWidget* page);
    BaseWidget* page(int number) const { return m_pages.value(number); }
    // The number of the current page; 0 when it is not filed.
    int getStackCurWidget() const;

    Ui_TQ310* form() const { return ui; }

    // The period of the remove-card reminder (300000 ms).
    void setRemoveCardReminderInterval(int ms);
    bool isRemoveCardReminderActive() const { return m_removeCardTimer.isActive(); }
    bool isBlocked() const { return m_dustReminderDue || m_dustDialogShowing; }
    bool isDustReminderDue() const { return m_dustReminderDue; }

    bool initFinished = false;

    static constexpr int kRemoveCardReminderMs = 300000;

    // The clock's text for a moment of local time.
    static QString clockText(const QDateTime& now);

public slots:
    void slotSwithPage(int page, QVariant param);
    void slotInsertCard();
    void slotPullCard();
    void slotRefreshBarIcon();

private slots:
    void on_stackedWidget_currentChanged(int index);
    void slotRemoveCardReminderTimeout();
    void slotRemoveCardReminderOkClicked();
    void slotClockTick();
    void on_radioButton_Detect_toggled(bool checked);
    void on_radioButton_Review_toggled(bool checked);
    void on_radioButton_Setting_toggled(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initWidget();
    void initPage();
    void showStartPageInBar();
    void updateNavigationStyle();
    void startRemoveCardReminder();
    void stopRemoveCardReminder();
    void putAsideNewCard();
    // A run of the testing, QC testing or self-check page, or an ageing
    // run, goes on.
    bool runInProgress() const;
    // A switch of the window's own (navigation bar, fault icon, card
    // insertion); it ends the heating of a card that is given up.
    void leaveFor(int target, const QVariant& param);

    Ui_TQ310* ui = nullptr;
    QString m_detectStyle;
    QString m_reviewStyle;
    QString m_settingStyle;
    // Keyed by the number as it travels: a number without a page is no
    // BaseWidget::WidgetPage, and must not be made one.
    QMap<int, BaseWidget*> m_pages;
    bool m_dustReminderDue = false;
    bool m_dustDialogShowing = false;
    bool m_removeCardBoxShown = false;
    bool m_removeCardAcknowledged = false;
    QTimer m_clockTimer;
    QTimer m_removeCardTimer;
};
