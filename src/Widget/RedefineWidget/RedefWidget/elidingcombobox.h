#pragma once

#include <QComboBox>

// A combo box whose chosen item, when longer than the box, ends in "…" at
// its end in reading order instead of being cut off at the arrow.
class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // The chosen item's text as the box draws it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textField() const;
};
