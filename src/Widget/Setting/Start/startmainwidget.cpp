#include "Widget/Setting/Start/startmainwidget.h"

#include "log/Log.h"

#include <QLabel>
#include <QVBoxLayout>

StartMainWidget::StartMainWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StartMainWidget"));
    resize(800, 1280);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr("首次启动"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    LOG_INFO("main", QStringLiteral("first-start window shown; its setting pages are not part of this build"));
}
