// libFuzzer target: the LED board receive path (bytes -> frames -> parser).
#include "fuzzcheck.h"
#include "receivepath.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

// Feeds one input to a LedUart kept across runs, so its buffer and queue are emptied first. The
// first byte sets the read size, 1 to 97, and the run aborts if more stays buffered or queued than
// allowed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication("fuzz_led_receive");
    static LedUart* uart = new LedUart;

    uart->m_recvBuffer.clear();
    uart->m_recQueue.clear();
    if (size == 0)
        return 0;
    const int chunk = int(data[0] % 97) + 1;
    receivepath::feedLed(*uart, reinterpret_cast<const char*>(data) + 1, int(size - 1), chunk);
    if (uart->m_recvBuffer.size() > receivepath::kMaxBuffered || uart->m_recQueue.size() > LedUart::kMaxRecQueue)
        abort();
    QCoreApplication::processEvents();
    return 0;
}
