#pragma once

#include "Widget/basewidget.h"

#include <QTimer>

class QLabel;
class QMovie;

// Page 0, the home position of a patient test: asks for a test card and,
// while shown, looks once a second whether the board already reports one
// (a card that was in before the page showed); a new card leads to the
// card-check page. A card the check refused or accepted (status 2 or 3)
// does not start another check.
class InsertCardWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit InsertCardWidget(QWidget* parent = nullptr);
    ~InsertCardWidget() override;

    QMovie* movie() const { return m_movie; }
    const QTimer& pollTimer() const { return m_timer; }

    // Poll period before scaling.
    static constexpr int kPollMs = 1000;

public slots:
    void slotGetCardState();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel* label_shouGif = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label = nullptr;
    QMovie* m_movie = nullptr;
    QTimer m_timer;
};
