#pragma once

#include <QWidget>

// The first-start window. The wizard's pages (language, Wi-Fi, date and
// time) are not part of this build: the window only shows its title, stores
// nothing and leaves the first-start state as it is.
class StartMainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StartMainWidget(QWidget* parent = nullptr);
};
