// libFuzzer target: the main-board receive path (bytes -> frames -> parser).
#include "fuzzcheck.h"
#include "receivepath.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <cstdint>

namespace {

// Low enough that the sample reports of one input (up to 102 frames of 80
// bytes) pass it. The lists are never cleared here, as nothing clears them
// while a board keeps reporting outside a run.
constexpr int kSampleLimit = 64;

// The smallest frame the reassembly cuts: a length of 6 and the CRC.
constexpr int kSmallestFrame = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzApplication("fuzz_elec_receive");
    static ElecUart* uart = [] {
        ElecFrame::setSampleLimit(kSampleLimit);
        return new ElecUart;
    }();

    uart->m_recvBuffer.clear();
    uart->m_recQueue.clear();
    if (size == 0)
        return 0;
    // The first byte picks the size of the reads, so frames get split.
    const int chunk = int(data[0] % 97) + 1;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const int n = int(size - 1);
    receivepath::feedMain(*uart, bytes, n, chunk);
    check(uart->m_recvBuffer.size() <= receivepath::kMaxBuffered);

    // The same bytes read again and again with no tick to parse them: read
    // often enough that frames of the smallest size would overflow the
    // receive queue's cap.
    uart->m_recvBuffer.clear();
    if (n > 0) {
        const QByteArray read = QByteArray::fromRawData(bytes, n).repeated(4096 / n + 1);
        const int reads = (ElecUart::kMaxRecQueue + 1) * kSmallestFrame / read.size() + 1;
        for (int i = 0; i < reads; ++i) {
            uart->cutFrames(read);
            check(uart->m_recvBuffer.size() <= receivepath::kMaxBuffered);
        }
    }
    check(uart->m_recQueue.size() <= ElecUart::kMaxRecQueue);
    uart->m_recQueue.clear();

    ElecFrame& frame = uart->m_elecFrame;
    check(frame.getAllChRawList().size() <= kSampleLimit);
    QMutexLocker lock(&frame.m_dataMutex);
    check(frame.m_dataQueue.size() <= kSampleLimit);
    lock.unlock();
    QCoreApplication::processEvents();
    return 0;
}
