#pragma once

#include <QWidget>

// A page of the first-start wizard (being built).
class StartLanSetting : public QWidget
{
    Q_OBJECT

public:
    explicit StartLanSetting(QWidget* parent = nullptr);

signals:
    void sigPageSw(int page);
};
