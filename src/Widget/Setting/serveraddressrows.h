#pragma once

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
};
