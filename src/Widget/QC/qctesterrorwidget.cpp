/*
 * Passes the parent on to TestErrorWidget and inherits its behaviour unchanged.
 */
#include "Widget/QC/qctesterrorwidget.h"

QCTestErrorWidget::QCTestErrorWidget(QWidget* parent) : TestErrorWidget(parent) {}

QCTestErrorWidget::~QCTestErrorWidget() = default;
