#pragma once

#include <QLineEdit>

// The editable cell of the reference-range table: announces the end of an
// edit when it loses focus.
class RangeLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit RangeLineEdit(QWidget* parent = nullptr);

signals:
    void editFinshed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
