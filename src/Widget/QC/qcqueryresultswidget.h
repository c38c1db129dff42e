#pragma once

#include "Widget/QC/qcreporttablewidget.h"

#include "Database/qx/QxSqlQuery.h"

#include <QStringList>

// Page 23, the QC query results: the listed QC runs that match the
// conditions of the QC query page, newest first, with details and delete.
class QCqueryResultsWidget : public QCReportTableWidget
{
    Q_OBJECT

public:
    explicit QCqueryResultsWidget(QWidget* parent = nullptr);

    // The query for the current conditions, `suffix` appended, every value
    // bound.
    qx::QxSqlQuery createQueryCondition(QString suffix);

    // [project text, start date text, end date text]; dates in the UI date
    // format, each possibly empty.
    QStringList m_queryConditions;

    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_delete = nullptr;

public slots:
    void on_pushButton_back_clicked();

protected:
    void getAllPage() override;
    QList<QSharedPointer<QCReport>> getPageResults(int page) override;
    int detailOrigin() const override { return 1; }
    int errorDetailOrigin() const override { return 3; }
    void showEvent(QShowEvent* event) override;

private:
    void initFace();
    bool hasConditions() const { return m_queryConditions.size() == 3; }
};
