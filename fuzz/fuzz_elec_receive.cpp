// libFuzzer target: the main-board receive path (bytes -> frames -> parser).
#include "fuzzcheck.h"
#include "receivepath.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication("fuzz_elec_receive");
    static ElecUart* uart = new ElecUart;

    uart->m_recvBuffer.clear();
    uart->m_recQueue.clear();
    if (size == 0)
        return 0;
    // The first byte picks the size of the reads, so frames get split.
    const int chunk = int(data[0] % 97) + 1;
    receivepath::feedMain(*uart, reinterpret_cast<const char*>(data) + 1, int(size - 1), chunk);
    if (uart->m_recvBuffer.size() > receivepath::kMaxBuffered || uart->m_recQueue.size() > ElecUart::kMaxRecQueue)
        abort();
    uart->m_elecFrame.clearDataQueue();
    QCoreApplication::processEvents();
    return 0;
}
