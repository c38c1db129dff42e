#pragma once

#include <QLineEdit>

// A line edit that, while disabled, shows a long value shortened with an
// ellipsis at the chosen end, drawing the pieces itself so the ellipsis
// stays at that end in either reading direction.
class ElidedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ElidedLineEdit(QWidget* parent = nullptr);

    void SetElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return m_mode; }

    // The text area: the contents rectangle less the text margins and 2 px
    // on each side.
    QRect textArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode = Qt::ElideRight;
};
