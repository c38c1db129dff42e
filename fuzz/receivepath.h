#pragma once

// The receive paths of both board links without a port: bytes are cut into
// frames and every frame is parsed, as the link threads do tick by tick.
// Shared by the fuzz targets, the garbage-replay test and the benchmark.

#include "ElecBox/elecuart.h"
#include "LedBox/leduart.h"

#include <QByteArray>

namespace receivepath {

// Feeds bytes to the main-board worker in reads of `chunk` bytes, parsing
// every frame cut. Returns the number of frames parsed.
inline int feedMain(ElecUart& uart, const char* data, int size, int chunk = 4096)
{
    int parsed = 0;
    for (int off = 0; off < size; off += chunk) {
        uart.cutFrames(QByteArray::fromRawData(data + off, qMin(chunk, size - off)));
        while (uart.parseOneFrame())
            ++parsed;
        // The answers and commands the parser queued would be written by
        // the send tick; here they are dropped.
        uart.m_sendList.clear();
    }
    return parsed;
}

inline int feedLed(LedUart& uart, const char* data, int size, int chunk = 4096)
{
    int parsed = 0;
    for (int off = 0; off < size; off += chunk) {
        uart.cutFrames(QByteArray::fromRawData(data + off, qMin(chunk, size - off)));
        while (!uart.m_recQueue.isEmpty()) {
            uart.handleRecTimerout();
            ++parsed;
        }
        uart.m_sendList.clear();
    }
    return parsed;
}

// Upper bound of what a worker may keep between reads: one frame of the
// longest length and the unparsed rest of one read.
constexpr int kMaxBuffered = 2052 + 4096;

} // namespace receivepath
