#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// A small cell content: a 16-px icon at the top trailing corner above a
// centred text.
class ItemWidget : public QWidget
{
    Q_OBJECT

public:
    ItemWidget(QWidget* parent = nullptr, QString text = QString(), QString iconPath = QString());

    void setLabelText(QString text);
    void setTextFont(QFont font);
    void setLabelIcon(QString path);
    void setIconVisable(bool visible);

    QLabel* textLabel() const { return m_text; }
    QLabel* iconLabel() const { return m_icon; }

private:
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};
