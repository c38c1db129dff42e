#pragma once

#include "Widget/SelfCheck/selfchecklistform.h"
#include "Widget/basewidget.h"

#include <QList>
#include <QSharedPointer>

class FaultInfoTable;

// The fault list (page 28): the unsolved faults, newest first, eight to a
// page. Back returns to the page it was opened from (the self-check pages
// and the error page lead to daily maintenance instead); the solve button
// offers a reboot when only boot faults are open, else starts a self-check
// card run.
class SelfCheckFaultWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit SelfCheckFaultWidget(QWidget* parent = nullptr);
    ~SelfCheckFaultWidget() override;

    void getAllPage();
    QList<QSharedPointer<FaultInfoTable>> getPageResults(int page);
    void showPageNumber();
    void setPageButtonStatus();

    int curPage() const { return m_curPage; }
    int pageCount() const { return m_pageCount; }
    const selfchecklist::Form& form() const { return *ui; }

public slots:
    void slotShowTableInfo();

private slots:
    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();
    void on_pushButton_back_clicked();
    void on_pushButton_solve_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initFace();
    void retranslateUi();

    selfchecklist::Form* ui = nullptr;
    int m_curPage = 0;
    int m_pageCount = 0;
};
