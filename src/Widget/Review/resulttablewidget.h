#pragma once

#include "Widget/RedefineWidget/RedefWidget/tablepaging.h"
#include "Widget/basewidget.h"

#include <QList>
#include <QSharedPointer>

class IconButton;
class QHBoxLayout;
class QLabel;
class TableFrame;
class TestReport;

// The widgets of the paged result table, built in code.
class Ui_ResultTableWidget
{
public:
    TableFrame* table_result = nullptr;
    IconButton* pushButton_Previous = nullptr;
    QLabel* label_Page = nullptr;
    IconButton* pushButton_Next = nullptr;
    QWidget* layoutWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    IconButton* pushButton_btn1 = nullptr;
    IconButton* pushButton_btn2 = nullptr;
    IconButton* pushButton_btn3 = nullptr;
    IconButton* pushButton_btn4 = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The base of the two lists of stored patient results: ten rows a page
// (sample ID, test, result, time), paging, and four action buttons whose
// meaning the derived page gives. The derived page counts its record set
// and hands out one page of it; the base renders it and keeps the selection.
// Each row's record id sits on its first cell as the property "id".
class ResultTableWidget : public BaseWidget
{
    Q_OBJECT

public:
    static constexpr int kRowsPerPage = 10;

    explicit ResultTableWidget(QWidget* parent = nullptr);
    ~ResultTableWidget() override;

    void clearTable();
    void setBtnEnable1(bool enable);
    void setBtnEnable2(bool enable);
    void showPageNumber();
    void setPageButtonStatus();
    // The cells of the selected row; empty when none is selected.
    QList<QLabel*> getCurRowLabels();
    void updateButtonLayoutDirection();
    void initBtn1();
    void initBtn2();

    const Ui_ResultTableWidget& form() const { return *ui; }
    int curPage() const { return m_curPage; }
    int pageCount() const { return m_pageCount; }
    int curRow() const { return m_curRow; }

public slots:
    virtual void on_pushButton_btn1_clicked() = 0;
    virtual void on_pushButton_btn2_clicked() = 0;
    virtual void on_pushButton_btn3_clicked() = 0;
    virtual void on_pushButton_btn4_clicked() = 0;

    void on_pushButton_Previous_clicked();
    void on_pushButton_Next_clicked();
    void slotClickCell(int row, int col);
    void slotShowTableInfo();

protected:
    // Recounts the record set: m_pageCount, m_curPage back in range, the
    // action buttons' state.
    virtual void getAllPage() = 0;
    // The records of one page (0-based), at most ten, in display order.
    virtual QList<QSharedPointer<TestReport>> getPageResults(int page) = 0;

    void changeEvent(QEvent* event) override;

    // What both lists do with the selected row. origin goes to the detail
    // pages: 0 the review list, 1 the query results.
    void deleteSelected();
    void openSelectedDetails(int origin);
    void uploadSelected();
    // m_pageCount for a record count; m_curPage back to 0 past the end.
    void setPageCount(long count);

    Ui_ResultTableWidget* ui = nullptr;
    int m_curPage = 0;
    int m_pageCount = 0;
    int m_curRow = 0;
    tablepaging::RefillGate m_refill;

private slots:
    void slotSendEnd(bool ok, QString message);

private:
    void initFace();
    void refreshOnce();
    void setButtons(const QStringList& icons, const QStringList& captions);
    void showRow(int row, const TestReport& report);
    void showSubResults(QLabel* cell, const QStringList& names, const QStringList& values);
    QString errorLinesRightToLeft(const QString& text, const QLabel* cell) const;
};
