#pragma once

#include <QLineEdit>

class QMouseEvent;

// A line edit that holds a date. It has no state of its own: the page base
// recognises it by its class and opens the shared date picker on a press.
class DateLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
