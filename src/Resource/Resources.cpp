#include "Resource/Resources.h"

#include <QtGlobal>

// Each .qrc added to a library is listed here by its base name.
static void initAll()
{
    Q_INIT_RESOURCE(tq_shell);
    Q_INIT_RESOURCE(tq_animations);
    Q_INIT_RESOURCE(tq_icons_frame);
    Q_INIT_RESOURCE(tq_fonts);
    Q_INIT_RESOURCE(tq_translations);
    Q_INIT_RESOURCE(tq_pinyindict);
    Q_INIT_RESOURCE(tq_images);
}

void initTQResources()
{
    static const bool done = [] { initAll(); return true; }();
    Q_UNUSED(done)
}
