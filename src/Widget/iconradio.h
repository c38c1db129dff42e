#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QRadioButton;

// A picture that behaves as a radio button: the picture fills the widget,
// the caption sits in its lower half and a hidden QRadioButton carries the
// checked state. A press anywhere checks it.
class IconRadio : public QWidget
{
    Q_OBJECT

public:
    explicit IconRadio(QWidget* parent = nullptr);

    void setTextAndRadioIcon(QString text, QString checkedIcon, QString uncheckedIcon);
    QRadioButton* getRadio() const { return m_radio; }
    QLabel* getLabel() const { return m_caption; }
    QLabel* pictureLabel() const { return m_picture; }
    QString getItemName() const;
    QString getItemShortName() const;

private slots:
    void on_radioButton_toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initUI();

    QString m_checkedIcon;
    QString m_uncheckedIcon;
    QLabel* m_picture = nullptr;
    QLabel* m_caption = nullptr;
    QRadioButton* m_radio = nullptr;
};
