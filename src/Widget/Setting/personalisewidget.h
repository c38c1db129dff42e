#pragma once

#include "Database/Decimals.h"
#include "Widget/basewidget.h"

#include <QList>
#include <QRegExp>
#include <QSharedPointer>

class IconButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class ReferenceRangeTable;
class TableFrame;

// The form of the preferences page, built in code.
class Ui_PersonaliseWidget
{
public:
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* comboBox = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* lineEdit_prefixLength = nullptr;
    QRadioButton* radioButton_Next = nullptr;
    QRadioButton* radioButton_Previous = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    QWidget* layoutWidget1 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_7 = nullptr;
    QRadioButton* radioButton_gL = nullptr;
    QRadioButton* radioButton_mgdL = nullptr;
    QButtonGroup* buttonGroup_2 = nullptr;
    QLabel* label_6 = nullptr;
    TableFrame* table_range = nullptr;
    IconButton* pushButton_Up = nullptr;
    QLabel* label_Page = nullptr;
    IconButton* pushButton_Down = nullptr;
    QCheckBox* checkBox_remind = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* comboBox_add = nullptr;
    IconButton* pushButton_back = nullptr;
    IconButton* pushButton_OK = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

// Page 33: the operator's preferences. How sample IDs are numbered, the
// add-sample reminder, the FIB unit, and the reference ranges, edited four
// rows a page. Edits stay in the controls until Save; every show reloads
// them from the settings file and the database.
class PersonaliseWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit PersonaliseWidget(QWidget* parent = nullptr);
    ~PersonaliseWidget() override;

    const Ui_PersonaliseWidget& form() const { return *ui; }
    bool changed() const { return m_changed; }
    bool pidChanged() const { return m_pidChanged; }
    int curPage() const { return m_curPage; }
    int pageCount() const { return m_pageCount; }
    QButtonGroup* startUpGroup() const { return m_startUpGroup; }
    // How often the range table was filled.
    int fills() const { return m_fills; }

private slots:
    void on_pushButton_back_clicked();
    void on_pushButton_OK_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_lineEdit_prefixLength_textChanged(const QString& text);
    void on_radioButton_Next_toggled(bool checked);
    void on_radioButton_Previous_toggled(bool checked);
    void on_checkBox_remind_toggled(bool checked);
    void on_comboBox_add_currentIndexChanged(int index);
    void on_radioButton_gL_toggled(bool checked);
    void on_radioButton_mgdL_toggled(bool checked);
    void on_pushButton_Up_clicked();
    void on_pushButton_Down_clicked();

    void slotShowTableInfo();
    void slotEditFinished();
    void slot_table_lineEdit_textChanged(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initFace();
    void initTable();
    void setButtonCaptions();
    void initPidNumber();
    void freshUnitBtn();
    void updatePrefixInputAlignment();
    // False at the first setting that does not reach the file (the later
    // ones are then not written); the pending sample ID changes only after
    // every write.
    bool saveToConfigFile();

    void getAllPage();
    QList<QSharedPointer<ReferenceRangeTable>> getPageRanges(int page);
    void showPageNumber();
    void setPageButtonStatus();
    void initLineEdit(QLineEdit* edit, const QString& colour);
    float fibValueToShow(const QString& item, float value) const;
    // The stored g/L of a value shown in the page's unit.
    float fibValueToDb(const QString& item, float value) const;
    Decimals shownDecimals(const QString& item, Decimals decPrecision) const;
    QRegExp rangeInputRegExp(const QString& item) const;
    // False when the ranges could not be stored.
    bool saveRefRangeToDb();

    Ui_PersonaliseWidget* ui = nullptr;
    bool m_changed = false;
    bool m_pidChanged = false;
    int m_curPage = 0;
    int m_pageCount = 0;
    int m_fills = 0;
    QButtonGroup* m_startUpGroup = nullptr;
};
