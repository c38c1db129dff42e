#pragma once

#include <QString>

class IpWidget;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class WarningLabel;

// The address and port rows that the LIS and data-hub settings forms share:
// a caption with its "*" marker, the IPv4 entry and its red warning line,
// then the port caption, field, range hint and warning line, in one grid.
// The forms keep the object names, so their slots bind by name.
struct ServerAddressRows
{
    QWidget* layoutWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    WarningLabel* label_IP_point = nullptr;
    IpWidget* widget_ip = nullptr;
    QLabel* labelIP_warning = nullptr;
    WarningLabel* label_Port_point = nullptr;
    QLineEdit* lineEdit_port = nullptr;
    QLabel* label_4 = nullptr; // the range hint
    QLabel* labelPort_warning = nullptr;

    // The grid at the given top, 721 px wide, warning lines hidden.
    void setupAddressRows(QWidget* page, int top);
    // Warning lines under the start of their field, captions in the
    // application's direction.
    void alignAddressRows();

    // The entries as a link takes them. An empty address or port shows its
    // warning line and gives false; otherwise both warning lines go and a
    // malformed address, or a port portValid refuses, adds its line to
    // *problems (empty when both are right).
    bool checkAddressRows(bool (*portValid)(int port), QString* problems);

    // Decimal; a text that does not convert (the empty one too) gives 0.
    static int portNumber(const QString& text);
};
