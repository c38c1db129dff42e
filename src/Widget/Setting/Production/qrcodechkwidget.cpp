#include "Widget/Setting/Production/qrcodechkwidget.h"

QrcodeChkWidget::QrcodeChkWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QrcodeChkWidget"));
    resize(800, 931);
}
