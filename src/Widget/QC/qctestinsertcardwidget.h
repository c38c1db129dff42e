#pragma once

#include "Widget/basewidget.h"

class IconButton;
class QLabel;
class QMovie;

// The QC insert-card page (page 36): asks for a test card and moves on to
// the QC card check on a new insertion only; a card already in the slot must
// be pulled and inserted again.
class QCTestInsertCardWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit QCTestInsertCardWidget(QWidget* parent = nullptr);
    ~QCTestInsertCardWidget() override;

    QMovie* movie() const { return m_movie; }

public slots:
    void slotInsertCard();
    void on_pushButton_cancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupUi();
    void retranslateUi();

    QLabel* label_shouGif = nullptr;
    QLabel* label_10 = nullptr;
    IconButton* pushButton_cancel = nullptr;
    QMovie* m_movie = nullptr;
};
