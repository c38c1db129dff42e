#pragma once

#include <QMap>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGridLayout;

// The form of the language grid, built in code.
class Ui_SelectLanWidget
{
public:
    QGridLayout* gridLayout_lan = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};

// One tick box per offered interface language, four columns wide. The
// offered languages are read once, when the grid is built; the owner sets
// and reads the ticks.
class SelectLanWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SelectLanWidget(QWidget* parent = nullptr);
    ~SelectLanWidget() override;

    void buildLanCheckBoxes();
    // The tick-box look on every box; owners call it again after restyling
    // the check boxes of their own page.
    void initUI();
    void setCheckBoxStyle(QCheckBox* box);

    void setSelectLans(QStringList codes);
    // Ticked codes in the order of the offered list, not of the grid.
    QStringList getSelectLans();

    void setLanSelect(QCheckBox* box, const QStringList& codes);
    void getLanStr(QCheckBox* box, QStringList& codes);

    const Ui_SelectLanWidget& form() const { return *ui; }
    // The box of a language code; null when the grid has none.
    QCheckBox* box(const QString& code) const { return m_boxes.value(code); }

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_SelectLanWidget* ui = nullptr;
    QMap<QString, QCheckBox*> m_boxes;
};
