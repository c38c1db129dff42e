#pragma once

#include "Widget/basewidget.h"

#include <QSharedPointer>

class IconButton;
class QCReport;
class QGridLayout;
class QLabel;
class TableFrame;

// The widgets of the QC report view, built in code. The two pages that show
// a stored QC run differ only in a few places and in their form's
// translation context.
class Ui_QCReportView
{
public:
    struct Look
    {
        const char* pageName;  // object name of the page
        const char* buttonName;
        QRect titleRect;
        QRect headerRect;
    };

    QLabel* label_11 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* label_qualityControlProject = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_qualityControlLotNumber = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_qualityControlCardLotNumber = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_qualityControlDetectTime = nullptr;
    TableFrame* table_qc = nullptr;
    IconButton* button = nullptr;

    void setupUi(QWidget* page, const Look& look);
    // The form texts, translated by the page in its own context.
    void setTexts(const QString& title, const QStringList& captions);
};

// A stored QC run as a header block and a result table of up to four
// sub-items. The verdict column shows the stored per-item verdicts; nothing
// is judged again here.
class QCReportView : public BaseWidget
{
    Q_OBJECT

public:
    ~QCReportView() override;

    void showTestInfo(QSharedPointer<QCReport> report);
    void showTableInfo(QSharedPointer<QCReport> report);
    void updateInfoTextAlignment();

    const Ui_QCReportView& form() const { return *ui; }

protected:
    QCReportView(QWidget* parent, const Ui_QCReportView::Look& look);

    // Sets up the button and builds the table with this third caption.
    void initView(const QString& buttonNormal, const QString& buttonClick, const QString& buttonGrey,
                  const QString& caption, const QString& rangeCaption);
    // The stored run with this id; an empty record when it cannot be read.
    static QSharedPointer<QCReport> fetchReport(int id);

    void changeEvent(QEvent* event) override;

    Ui_QCReportView* ui = nullptr;
};
