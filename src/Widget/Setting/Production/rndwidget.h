#pragma once

#include "Analyse/Sample/algorithmapiimpl.h"
#include "Util/Production/DownSampleData.h"
#include "Widget/basewidget.h"

#include <QFile>
#include <QTextStream>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The form of the R&D page, built in code.
class Ui_RNDWidget
{
public:
    QGroupBox* groupBox_3 = nullptr;
    QCheckBox* checkBox_closeCamera = nullptr;
    QCheckBox* checkBox_showVer = nullptr;
    QCheckBox* checkBox_showDst = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_calc = nullptr;
    QPushButton* pushButton_calc_csv = nullptr;
    QPushButton* pushButton_simulation_sample = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_7 = nullptr;
    QLineEdit* lineEdit_QRCode = nullptr;
    QPushButton* pushButton_clear = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* lineEdit_CH_1 = nullptr;
    QLineEdit* lineEdit_CH_2 = nullptr;
    QLineEdit* lineEdit_CH_3 = nullptr;
    QLineEdit* lineEdit_CH_4 = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* comboBox_animal = nullptr;
    QLabel* label_6 = nullptr;
    QLineEdit* lineEdit_itemName = nullptr;
    QLabel* label_result = nullptr;
    QLabel* label_slider = nullptr;
    QPushButton* pushButton_calc_ch = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// The R&D page (page 48 and the "研发功能" tab): the re-run of stored raw
// data through the coagulation algorithm, the simulated sample stream to the
// main board, the result calculator and three process-wide switches.
class RNDWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit RNDWidget(QWidget* parent = nullptr);
    ~RNDWidget() override;

    const Ui_RNDWidget& form() const { return *ui; }
    // Whether a simulated sample stream is going (tests).
    bool simulationRunning() const { return simTimer.isActive(); }

    // The re-run of every raw-data file below "CalcCsv" of the stick.
    void calcCsvFile();
    // One card check of the inserted card; true when it passed.
    bool checkCard();

private slots:
    void on_pushButton_calc_csv_clicked();
    void on_pushButton_calc_ch_clicked();
    void on_pushButton_clear_clicked();
    void on_pushButton_simulation_sample_clicked();
    void onSimulationSampleTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A run in progress owns the sample queue: the R&D tools that empty it
    // refuse while one goes. Shows why and gives true when refused.
    bool refusedWhileTesting();
    // The stick folder (ending in "/") and one of its folders, empty when
    // the stick is missing or the folder is a link (nothing follows links
    // out of the stick).
    static QString stickFolder(const QString& stick, const QString& name);
    void writeChangedFlags();

    bool prepareSimulationSampleData(QString& err);
    bool validateSimulationSampleFile(const QString& path, int& count, QString& err);
    bool openSimulationSampleFile(QString& err);
    void closeSimulationSampleFile();
    bool readNextSimulationSampleData(DownSampleData& sample, QString& err);
    void stopSimulationSample(bool sendStop);
    void finishSimulationSample();
    bool saveSimulationSampleRawData(QString& err);
    void showSimProgress();

    Ui_RNDWidget* ui = nullptr;
    AlgorithmApiImpl algoApi;
    // The switches' boxes as last written (or as built): hiding writes only
    // the flags whose box changed since, so another instance of the page
    // never undoes what this one did not touch.
    bool m_flagBoxes[3] = {false, false, false};

    QTimer simTimer;
    QFile simFile;
    QTextStream simStream;
    QString simFilePath;
    int simTotalCount = 0;
    int simSentCount = 0;
    // Counts streams, so a save that waits for a stream that was stopped
    // (and a new one started) never saves the new one's frames.
    int m_simRun = 0;
    // A re-run of this page drives the algorithm thread.
    bool m_calcRunning = false;
};
