#pragma once

#include <QLabel>
#include <QString>

// Renders a text into a transparent picture, aligned to the trailing edge;
// the clock of the main window's status band.
class RedefLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RedefLabel(QWidget* parent = nullptr);

    void drawText(QString text);
};
