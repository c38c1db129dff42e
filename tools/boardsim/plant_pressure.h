#pragma once

#include <QMutex>
#include <QStringList>

struct SampleRawData;
class ProductionPlant;

// The five pressure sensors at rest and the ambient temperature byte.
// Each channel reads its zero error minus the offset in use (ids 32-36).
// The wire carries about 1.05 Pa per count, so a channel's readings are
// spread over neighbouring counts (error diffusion, started afresh whenever
// what the channel should read changes): any ten frames after such a change
// average within 0.06 Pa of the value.
//
// Control words (after "plant pressure"):
//   zero <ch> <Pa>             zero error of channel ch (0-4), default 0
//   zeros <p0> <p1> <p2> <p3> <p4>   all five at once
//   env <degC>                 ambient temperature byte of every frame (default 25)
class PlantPressure
{
public:
    // Words after "plant pressure"; false when not understood.
    bool command(const QStringList& words);
    void fill(SampleRawData& frame, const ProductionPlant& plant);
    void reset();

private:
    QMutex m_mutex;
    double m_zero[5] = {0, 0, 0, 0, 0};
    double m_target[5] = {0, 0, 0, 0, 0};
    double m_carry[5] = {0, 0, 0, 0, 0};
    int m_env = 25;
};
