#pragma once

#include <QWidget>

// A page of the first-start wizard (being built).
class StartNetworkWiget : public QWidget
{
    Q_OBJECT

public:
    explicit StartNetworkWiget(QWidget* parent = nullptr);

signals:
    void sigPageSw(int page);
};
