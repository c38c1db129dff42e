#pragma once

// What the review-list tests share: storing reports, showing a list page
// and waiting for its deferred fill, reading its rows, and answering the
// shared message boxes.

#include <QImage>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariant>

class QLabel;
class ResultTableWidget;
class TestReport;

namespace review {

long store(const QSharedPointer<TestReport>& r);

// Shows the page with the parameter and waits until its table is filled and
// the record set counted.
bool showPage(ResultTableWidget* page, const QVariant& param);

QString cellText(ResultTableWidget* page, int row, int col);
// The sample IDs of the filled rows, top to bottom.
QStringList shownPids(ResultTableWidget* page);
// The selected data row, -1 for none.
int selectedRow(ResultTableWidget* page);
// A tap on a cell, as the operator makes it.
void tapCell(ResultTableWidget* page, int row, int col);

// What a message box showed before the test closed it.
struct SeenBox
{
    bool shown = false;
    QString text;
    QImage icon;
};
// Closes the shared message box with OK once it shows (repeatedly, until
// the object goes).
class BoxCloser
{
public:
    BoxCloser();
    ~BoxCloser();
    QList<SeenBox> seen;
    // The looks taken so far, box or not: a box that was up at a look is in
    // seen.
    int looks = 0;

private:
    class QTimer* m_timer;
};
// Presses a button ("pushButton_OK", "pushButton_Cancel") of the shared
// question box once it shows; the question's text lands in *text.
void answerQuestion(const char* buttonName, QString* text);

QImage picture(const char* path);

// English as the program shows it once the texts of these pages are merged
// into the translations: the English UI plus the few new texts.
class EnglishTexts : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
void switchToEnglish(EnglishTexts* extra);
void switchToChinese(EnglishTexts* extra);

} // namespace review
