#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>

// One measurement frame of the main control board, decoded from the 69-byte
// payload of a sample report. A plain record copied by value.
struct SampleRawData
{
    int status = 0;                          // frame status code; 5 while a test samples
    QList<QPair<int, double> > pressureList; // channels 1..5: (frame index, pressure in Pa)
    QList<int> pwmList;                      // pump drive values 1..5
    QList<int> ledList;                      // LED (optical channel) values 1..11
    QList<int> statusList;                   // per-channel status bytes 1..5
    QList<double> pumpVolList;               // pump voltage values 1..5
    double heatTemp = 0.0;                   // heater temperature, degC
    int envTemp = 0;                         // ambient temperature byte as sent
    int airPressure = 0;                     // air-pressure word as sent
    double ds18b20Temp = 0.0;                // DS18B20 sensor temperature, degC
};

Q_DECLARE_METATYPE(SampleRawData)
