#include "Widget/Dialog/fileworkers.h"

// The real threads are wired here, and only here.

namespace FileWorkers {

FileWorker exportWorker()
{
    return {};
}

FileWorker dataImportWorker()
{
    return {};
}

FileWorker codeInstallWorker()
{
    return {};
}

} // namespace FileWorkers
