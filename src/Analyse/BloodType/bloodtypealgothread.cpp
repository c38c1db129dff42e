#include "Analyse/BloodType/bloodtypealgothread.h"

#include "log/Log.h"

void BloodTypeAlgoThread::DeleteOlderImages()
{
    LOG_INFO("main", QStringLiteral("blood-typing photographs: nothing to prune in this build"));
}
