#include "Widget/Setting/Production/bloodtypesimulationwidget.h"

BloodTypeSimulationWidget::BloodTypeSimulationWidget(QWidget* parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BloodTypeSimulationWidget"));
    resize(800, 931);
}
