#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

// A result text such as an item name, a comparison sign and a value, always
// painted left to right: the name first, then the sign with the value.
class ResultLabel : public QLabel
{
public:
    explicit ResultLabel(QWidget* parent = nullptr);

    void setText(QString text);
    QString resultText() const { return m_text; }
    void setFontSize(int px);
    QFont ownFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
};
