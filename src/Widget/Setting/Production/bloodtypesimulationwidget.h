#pragma once

#include "Analyse/BloodType/bloodtypesimulationdata.h"
#include "Widget/basewidget.h"

#include <QList>
#include <QString>

class BloodTypeSimulationThread;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

class Ui_BloodTypeSimulationWidget
{
public:
    QLabel* label_title = nullptr;
    QLabel* label_instructions = nullptr;
    QLabel* label_udisk_path = nullptr;
    QProgressBar* progressBar_simulation = nullptr;
    QLabel* label_status = nullptr;
    QTextEdit* textEdit_result = nullptr;
    QPushButton* pushButton_start = nullptr;
    QPushButton* pushButton_stop = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The blood-typing simulation page: every folder under "BloodType" on the
// USB stick that holds a "compare.png" and a "finish.png" is re-analysed;
// progress task by task, a summary and a results CSV at the stick's root.
// Its texts are not translated; left-to-right in every language.
class BloodTypeSimulationWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit BloodTypeSimulationWidget(QWidget* parent = nullptr);
    ~BloodTypeSimulationWidget() override;

    const Ui_BloodTypeSimulationWidget& form() const { return *ui; }

    // One CSV field: a formula defused, then quoted when it holds a comma,
    // a double quotation mark or a line feed (quotes doubled).
    static QString escapeCsvField(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_pushButton_start_clicked();
    void on_pushButton_stop_clicked();
    void onSimulationProgress(int current, int total, const BloodTypeSimulationResult& result);
    void onSimulationFinished(const QList<BloodTypeSimulationResult>& results);

private:
    void updateUdiskPath();
    bool scanBloodTypeFolder(QString& err);
    void appendResult(const BloodTypeSimulationResult& result);
    bool exportResultsToCsv(const QList<BloodTypeSimulationResult>& results, QString& path, QString& err);
    void appendLine(const QString& line);
    void appendSkipped();

    Ui_BloodTypeSimulationWidget* ui;
    BloodTypeSimulationThread* simThread = nullptr;
    QList<BloodTypeSimulationData> taskList;
    // Folders the last scan passed over, each with why: shown in the text box.
    QStringList skippedFolders;
    QString runStamp;
    QString udiskPath;
    bool isRunning = false;
};
