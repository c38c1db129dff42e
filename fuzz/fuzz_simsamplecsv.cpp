// The simulated-sample file reader: any bytes as a file after its header
// line, and each line as a data line.

#include "Util/Production/simsamplecsv.h"

#include <QByteArray>
#include <QTextStream>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    {
        QTextStream stream(&bytes);
        int count = 0;
        QString err;
        SimSampleCsv::validateText(stream, count, err);
    }
    {
        QTextStream stream(&bytes);
        DownSampleData sample;
        QString err;
        for (int i = 0; i < 64 && SimSampleCsv::readNextSample(stream, sample, err); ++i) {
        }
    }
    for (const QByteArray& line : bytes.split('\n')) {
        DownSampleData sample;
        SimSampleCsv::parseSimulationSampleLine(QString::fromUtf8(line), sample);
    }
    return 0;
}
