#pragma once

#include "Widget/SelfCheck/selfchecklistform.h"
#include "Widget/basewidget.h"

#include <QList>
#include <QSharedPointer>

class DeviceSelfCheckReport;

// The stored self-check runs (page 26), newest first, eight to a page, with
// their kind, time and result; a failed run's detail button only logs its
// key. Its self-check button starts a self-check card run.
class SelfCheckResultWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit SelfCheckResultWidget(QWidget* parent = nullptr);
    ~SelfCheckResultWidget() override;

    void getAllPage();
    QList<QSharedPointer<DeviceSelfCheckReport>> getPageResults(int page);
    void showPageNumber();
    void setPageButtonStatus();

    int curPage() const { return m_curPage; }
    int pageCount() const { return m_pageCount; }
    const selfchecklist::Form& form() const { return *ui; }

public slots:
    void slotShowTableInfo();
    void showResultDetails();

private slots:
    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();
    void on_pushButton_back_clicked();
    void on_pushButton_instrumentSelfCheck_clicked();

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
